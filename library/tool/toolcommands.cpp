/*
 * Carries out the commands main has parsed. Each one gets its result from the library, builds the
 * text or JSON form of it and writes that to standard output, while progress and the note about
 * results left out go to standard error. JSON is put together from strings: JsonObject makes
 * objects, JsonArray joins finished items, and JsonString quotes whatever is plain text.
 */
#include "toolcommands.h"

#include "jsontext.h"
#include "librarydb.h"
#include "scanner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// Writes by length, so a "%" or a zero byte in a name goes out as it is.
void Print(const std::string& Text) {
    std::fwrite(Text.data(), 1, Text.size(), stdout);
}

// Puts one space between the words, so the arguments year:1996 and blue become the query
// "year:1996 blue". Quotes taken off by the shell are not put back.
std::string Joined(const std::vector<std::string>& Words) {
    std::string Text;
    for (const auto& Word : Words)
        Text += (Text.empty() ? "" : " ") + Word;
    return Text;
}

// A JSON object written field by field.
class JsonObject {
public:
    JsonObject& Add(const char* Name, const std::string& Value) {
        return Raw(Name, JsonString(Value));
    }
    JsonObject& Add(const char* Name, int64_t Value) { return Raw(Name, std::to_string(Value)); }
    // Json must already be JSON, such as a number, true or a finished array; plain text has to
    // come through Add, which quotes it.
    JsonObject& Raw(const char* Name, const std::string& Json) {
        // Out starts as "{", so a length above 1 means that a field is already there and a comma
        // is needed.
        Out += Out.size() > 1 ? "," : "";
        Out += JsonString(Name);
        Out += ':';
        Out += Json;
        return *this;
    }
    // The closing brace goes on a copy, so Out stays open for more fields.
    std::string Text() const { return Out + '}'; }

private:
    std::string Out = "{";
};

// Fields without a value are written too, as "" or 0, so each result has the same keys.
std::string HitJson(const LibraryHit& Hit) {
    return JsonObject()
        .Add("location", ShownPlace(Hit))
        .Add("file", Hit.Path)
        .Add("entry", Hit.Entry)
        .Add("name", Hit.Name)
        .Add("kind", Hit.Kind)
        .Add("format", Hit.Format)
        .Add("title", Hit.Title)
        .Add("author", Hit.Author)
        .Add("group", Hit.Group)
        .Add("date", Hit.Date)
        .Add("year", Hit.Year)
        .Add("width", Hit.Width)
        .Add("rows", Hit.Rows)
        .Add("font", Hit.Font)
        .Text();
}

// A JSON array of the texts, one a line.
std::string JsonArray(const std::vector<std::string>& Items) {
    std::string Out = "[";
    for (const std::string& Item : Items) {
        // The same test as in JsonObject: only the opening bracket means no comma yet. Two items
        // come out on lines of their own between the brackets; no items give "[]".
        Out += Out.size() > 1 ? ",\n" : "\n";
        Out += Item;
    }
    Out += Items.empty() ? "]" : "\n]";
    return Out;
}

// Tabs and line ends inside a field would break the line into wrong columns.
std::string Cell(std::string Text) {
    for (char& C : Text)
        if (C == '\t' || C == '\n' || C == '\r') C = ' ';
    return Text;
}

void PrintHits(const LibraryResults& Results, bool Json) {
    if (Json) {
        std::vector<std::string> Hits;
        for (const LibraryHit& Hit : Results.Hits)
            Hits.push_back(HitJson(Hit));
        Print(JsonObject().Add("total", Results.Total).Raw("results", JsonArray(Hits)).Text() +
              "\n");
        return;
    }
    for (const LibraryHit& Hit : Results.Hits)
        Print(Cell(ShownPlace(Hit)) + "\t" + Cell(Hit.Title) + "\t" + Cell(Hit.Author) + "\t" +
              Cell(Hit.Group) + "\t" + Cell(Hit.Date) + "\n");
    // True when the limit cut the list. The JSON form needs no such note, as its "total" can be
    // compared with the number of results.
    if (int64_t(Results.Hits.size()) < Results.Total)
        std::fprintf(stderr, "quillomarde-library: %zu of %lld results shown\n",
                     Results.Hits.size(), static_cast<long long>(Results.Total));
}

// Builds both forms in one pass and prints one. Pieces without a key show as "(none)" in the text
// but keep the key "" in the JSON.
void PrintCounts(const std::vector<GroupCount>& Counts, bool Json) {
    std::vector<std::string> Items;
    std::string Out;
    for (const GroupCount& Group : Counts) {
        Items.push_back(JsonObject().Add("key", Group.Key).Add("count", Group.Count).Text());
        Out += Cell(Group.Key.empty() ? "(none)" : Group.Key);
        Out += '\t';
        Out += std::to_string(Group.Count);
        Out += '\n';
    }
    Print(Json ? JsonArray(Items) + "\n" : Out);
}

// On a terminal, "1234/5678 files" on standard error, a few times a second.
std::function<void(const AddProgress&)> ProgressLine() {
    // An empty function means no progress; RunAdd tests for it again before clearing the line.
    if (!isatty(STDERR_FILENO)) return nullptr;
    // Last starts at the clock's zero point, so the first call normally prints at once. The lambda
    // is mutable because it keeps the time of the last print in itself.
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
    // A pointer to main's flag, so a signal that arrives during the adding is seen there.
    Adding.Cancel = &Cancel;
    Adding.Progress = ProgressLine();
    const auto Started = std::chrono::steady_clock::now();
    const AddReport Report = AddToLibrary(Library, Options.Arguments, Adding);
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
    // Goes back to the start of the progress line and erases it, so that the report does not land
    // on its remains.
    if (Adding.Progress) std::fputs("\r\033[K", stderr);
    if (Options.Json) {
        std::vector<std::string> Problems;
        // Quoted here because JsonArray and Raw insert their items unchanged.
        for (const std::string& Problem : Report.Problems)
            Problems.push_back(JsonString(Problem));
        Print(JsonObject()
                  .Add("files", int64_t(Report.Files))
                  .Add("read", int64_t(Report.Read))
                  .Add("unchanged", int64_t(Report.Unchanged))
                  .Add("removed", int64_t(Report.Removed))
                  .Add("pieces", int64_t(Report.Pieces))
                  .Raw("cancelled", Report.Cancelled ? "true" : "false")
                  .Raw("seconds", std::to_string(Seconds))
                  .Raw("problems", JsonArray(Problems))
                  .Text() +
              "\n");
    } else {
        for (const auto& Problem : Report.Problems)
            std::fprintf(stderr, "quillomarde-library: %s\n", Problem.c_str());
        std::printf("%s%zu files: %zu read (%zu pieces), %zu unchanged, %zu removed, in %.2f s\n",
                    Report.Cancelled ? "Cancelled; " : "", Report.Files, Report.Read, Report.Pieces,
                    Report.Unchanged, Report.Removed, Seconds);
    }
    // 130 is the shell's convention for a program ended by SIGINT: 128 + 2. A cancelled add still
    // prints its report first.
    return Report.Cancelled ? 130 : 0;
}

int RunSearch(LibraryDb& Library, const ToolOptions& Options) {
    const LibraryQuery Query = ParseQuery(Joined(Options.Arguments));
    // Grouped searches print counts alone, so the limit plays no part in them.
    if (Options.Grouping != LibraryGrouping::None) {
        PrintCounts(CountByGroup(Library, Query, Options.Grouping), Options.Json);
        return 0;
    }
    // No limit becomes the largest int64_t and not the largest size_t, so that the value still
    // fits a signed 64-bit integer, the kind Statement::Bind takes.
    const size_t Limit = Options.Limit ? Options.Limit : std::numeric_limits<int64_t>::max();
    PrintHits(SearchLibrary(Library, Query, Limit, Options.Grouping), Options.Json);
    return 0;
}

int RunStats(LibraryDb& Library, const ToolOptions& Options) {
    const LibraryStats S = StatsOf(Library);
    // One table gives the names and the order for both forms, so a figure added here appears in
    // both.
    const std::pair<const char*, int64_t> Rows[] = {
        {"files", S.Files},          {"packs", S.Packs},
        {"pieces", S.Pieces},        {"art", S.Art},
        {"pictures", S.Pictures},    {"with_sauce", S.WithSauce},
        {"authors", S.Authors},      {"groups", S.Groups},
        {"first_year", S.FirstYear}, {"last_year", S.LastYear},
        {"problems", S.Problems},    {"bytes", S.Bytes}};
    JsonObject Json;
    Json.Add("library", Library.Path());
    std::string Out = "library\t";
    Out += Library.Path();
    Out += '\n';
    for (const auto& [Name, Value] : Rows) {
        Json.Add(Name, Value);
        Out += Name;
        Out += '\t';
        Out += std::to_string(Value);
        Out += '\n';
    }
    Print(Options.Json ? Json.Text() + "\n" : Out);
    return 0;
}
