#include "toolcommands.h"

#include "jsontext.h"
#include "librarydb.h"
#include "scanner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

void Print(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
}

std::string Joined(const std::vector<std::string>& Words) {
    std::string Text;
    for (const auto& Word : Words)
        Text += (Text.empty() ? "" : " ") + Word;
    return Text;
}

std::string Field(const char* Name, const std::string& Value) {
    return JsonString(Name) + ":" + JsonString(Value);
}

std::string Field(const char* Name, int64_t Value) {
    return JsonString(Name) + ":" + std::to_string(Value);
}

std::string HitJson(const LibraryHit& Hit) {
    return "{" + Field("location", ShownPlace(Hit)) + "," + Field("file", Hit.Path) + "," +
           Field("entry", Hit.Entry) + "," + Field("name", Hit.Name) + "," +
           Field("kind", Hit.Kind) + "," + Field("format", Hit.Format) + "," +
           Field("title", Hit.Title) + "," + Field("author", Hit.Author) + "," +
           Field("group", Hit.Group) + "," + Field("date", Hit.Date) + "," +
           Field("year", Hit.Year) + "," + Field("width", Hit.Width) + "," +
           Field("rows", Hit.Rows) + "," + Field("font", Hit.Font) + "}";
}

// Tabs and line ends inside a field would break the line into wrong columns.
std::string Cell(std::string Text) {
    for (char& C : Text)
        if (C == '\t' || C == '\n' || C == '\r') C = ' ';
    return Text;
}

void PrintHits(const LibraryResults& Results, bool Json) {
    if (Json) {
        std::string Out = "{" + Field("total", Results.Total) + ",\"results\":[";
        for (size_t I = 0; I < Results.Hits.size(); ++I)
            Out += (I ? ",\n" : "\n") + HitJson(Results.Hits[I]);
        Print(Out + "\n]}\n");
        return;
    }
    for (const LibraryHit& Hit : Results.Hits)
        Print(Cell(ShownPlace(Hit)) + "\t" + Cell(Hit.Title) + "\t" + Cell(Hit.Author) + "\t" +
              Cell(Hit.Group) + "\t" + Cell(Hit.Date) + "\n");
    if (int64_t(Results.Hits.size()) < Results.Total)
        std::fprintf(stderr, "quillomarde-library: %zu of %lld results shown\n",
                     Results.Hits.size(), static_cast<long long>(Results.Total));
}

void PrintCounts(const std::vector<GroupCount>& Counts, bool Json) {
    std::string Out = Json ? "[" : "";
    for (size_t I = 0; I < Counts.size(); ++I) {
        if (Json)
            Out += std::string(I ? ",\n" : "\n") + "{" + Field("key", Counts[I].Key) + "," +
                   Field("count", Counts[I].Count) + "}";
        else
            Out += Cell(Counts[I].Key.empty() ? "(none)" : Counts[I].Key) + "\t" +
                   std::to_string(Counts[I].Count) + "\n";
    }
    Print(Json ? Out + "\n]\n" : Out);
}

// On a terminal, "1234/5678 files" on standard error, a few times a second.
std::function<void(const AddProgress&)> ProgressLine() {
    if (!isatty(STDERR_FILENO)) return nullptr;
    return [Last = std::chrono::steady_clock::time_point()](const AddProgress& P) mutable {
        const auto Now = std::chrono::steady_clock::now();
        if (Now - Last < std::chrono::milliseconds(200)) return;
        Last = Now;
        std::fprintf(stderr, "\r%zu/%zu files", P.Done, P.Total);
    };
}

} // namespace

int RunAdd(LibraryDb& Library, const ToolOptions& Options, const std::atomic<bool>& Cancel) {
    AddOptions Adding;
    Adding.Cancel = &Cancel;
    Adding.Progress = ProgressLine();
    const auto Started = std::chrono::steady_clock::now();
    const AddReport Report = AddToLibrary(Library, Options.Arguments, Adding);
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    if (Adding.Progress) std::fputs("\r\033[K", stderr);
    if (Options.Json) {
        std::string Out = "{" + Field("files", int64_t(Report.Files)) + "," +
                          Field("read", int64_t(Report.Read)) + "," +
                          Field("unchanged", int64_t(Report.Unchanged)) + "," +
                          Field("removed", int64_t(Report.Removed)) + "," +
                          Field("pieces", int64_t(Report.Pieces)) + "," +
                          "\"cancelled\":" + (Report.Cancelled ? "true" : "false") + "," +
                          "\"seconds\":" + std::to_string(Seconds) + ",\"problems\":[";
        for (size_t I = 0; I < Report.Problems.size(); ++I)
            Out += (I ? "," : "") + JsonString(Report.Problems[I]);
        Print(Out + "]}\n");
    } else {
        for (const auto& Problem : Report.Problems)
            std::fprintf(stderr, "quillomarde-library: %s\n", Problem.c_str());
        std::printf("%s%zu files: %zu read (%zu pieces), %zu unchanged, %zu removed, in %.2f s\n",
                    Report.Cancelled ? "Cancelled; " : "", Report.Files, Report.Read, Report.Pieces,
                    Report.Unchanged, Report.Removed, Seconds);
    }
    return Report.Cancelled ? 130 : 0;
}

int RunSearch(LibraryDb& Library, const ToolOptions& Options) {
    const LibraryQuery Query = ParseQuery(Joined(Options.Arguments));
    if (Options.Grouping != LibraryGrouping::None) {
        PrintCounts(CountByGroup(Library, Query, Options.Grouping), Options.Json);
        return 0;
    }
    const size_t Limit = Options.Limit ? Options.Limit : std::numeric_limits<int64_t>::max();
    PrintHits(SearchLibrary(Library, Query, Limit, Options.Grouping), Options.Json);
    return 0;
}

int RunStats(LibraryDb& Library, const ToolOptions& Options) {
    const LibraryStats S = StatsOf(Library);
    const std::pair<const char*, int64_t> Rows[] = {
        {"files", S.Files},          {"packs", S.Packs},
        {"pieces", S.Pieces},        {"art", S.Art},
        {"pictures", S.Pictures},    {"with_sauce", S.WithSauce},
        {"authors", S.Authors},      {"groups", S.Groups},
        {"first_year", S.FirstYear}, {"last_year", S.LastYear},
        {"problems", S.Problems},    {"bytes", S.Bytes}};
    std::string Out =
        Options.Json ? "{" + Field("library", Library.Path()) : "library\t" + Library.Path() + "\n";
    for (const auto& [Name, Value] : Rows)
        Out += Options.Json ? "," + Field(Name, Value)
                            : std::string(Name) + "\t" + std::to_string(Value) + "\n";
    Print(Options.Json ? Out + "}\n" : Out);
    return 0;
}
