// Searches of a library as the search field runs them: each query's first 1 000 results (what is
// shown at once) and then its count, best and worst of a few runs of each, grouped or not.
//
//   bench_librarysearch LIBRARY [QUERY...]
#include "librarydb.h"
#include "search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const Queries[] = {
    "d",
    "dark",
    "dark moon",
    "\"dark moon\"",
    "author:lord",
    "group:acid",
    "year:1996",
    "year:1996 dragon",
    "font:\"IBM VGA\"",
    "format:ansi",
    "ag-007",
    "zzzz",
    "author:\"steel\" year:1990-1995 fire",
};

double Milliseconds(const std::function<void()>& Run) {
    const auto Start = std::chrono::steady_clock::now();
    Run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start)
        .count();
}

void Measure(LibraryDb& Db, const std::string& Text, LibraryGrouping Grouping, const char* How) {
    const LibraryQuery Query = ParseQuery(Text);
    std::vector<double> Rows, Counts;
    int64_t Total = 0;
    for (int Run = 0; Run < 5; ++Run) {
        Rows.push_back(Milliseconds([&] { FindPieces(Db, Query, 1000, Grouping); }));
        Counts.push_back(Milliseconds([&] { Total = CountPieces(Db, Query); }));
    }
    std::sort(Rows.begin(), Rows.end());
    std::sort(Counts.begin(), Counts.end());
    std::printf("%-38s %-9s %7lld found  rows %6.2f ms best %6.2f worst  count %6.2f ms best "
                "%6.2f worst\n",
                Text.c_str(), How, static_cast<long long>(Total), Rows.front(), Rows.back(),
                Counts.front(), Counts.back());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: bench_librarysearch LIBRARY [QUERY...]\n", stderr);
        return 2;
    }
    LibraryDb Db(argv[1]);
    std::printf("%lld pieces\n", static_cast<long long>(StatsOf(Db).Pieces));
    std::vector<std::string> Texts(argv + 2, argv + argc);
    if (Texts.empty()) Texts.assign(std::begin(Queries), std::end(Queries));
    for (const auto& Text : Texts)
        Measure(Db, Text, LibraryGrouping::None, "");
    for (const auto& Text : {"dark", "year:1996"}) {
        Measure(Db, Text, LibraryGrouping::Year, "by year");
        Measure(Db, Text, LibraryGrouping::Author, "by author");
    }
    return 0;
}
