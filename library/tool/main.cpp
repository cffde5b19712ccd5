// quillomarde-library: the collection library from the command line. Adds folders of art and packs,
// searches what they hold by SAUCE fields and words, and tells what the library holds.
#include "librarydb.h"
#include "librarylocation.h"
#include "sqlite.h"
#include "toolcommands.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

const char* const Usage =
    "Usage:\n"
    "  quillomarde-library [--library FILE] add [--json] FOLDER...\n"
    "  quillomarde-library [--library FILE] search [--json] [--limit N] [--group "
    "year|group|author] "
    "QUERY...\n"
    "  quillomarde-library [--library FILE] stats [--json]\n"
    "\n"
    "add      adds the folders (and every pack in them) to the library; again, it reads only what\n"
    "         changed and forgets what is gone\n"
    "search   one result a line: location, title, author, group, date (tab-separated);\n"
    "         words match as prefixes; \"a phrase\", author:, group:, title:, font:, format:,\n"
    "         year:1996 or year:1995-1997 narrow it; --group counts the results by year, group\n"
    "         or author\n"
    "stats    what the library holds\n"
    "\n"
    "The library is FILE, else the file set as \"library\" in the [main] section of the settings,\n"
    "else $XDG_DATA_HOME/quillomarde/library.sqlite.\n";

// Set by OnSignal and handed by reference to RunAdd, which passes it on to the adding.
std::atomic<bool> Cancel{false};

// Stores the flag and nothing more, since very little may be done inside a signal handler.
void OnSignal(int) {
    Cancel = true;
}

// Returns the exit status 2, so that main can report and leave in one statement.
int BadUsage(const std::string& Error) {
    std::fprintf(stderr, "quillomarde-library: %s\n\n%s", Error.c_str(), Usage);
    return 2;
}

// Names match in lower case only, and "artist" is taken as "author". Any other name gives no
// value, which main reports as bad usage.
std::optional<LibraryGrouping> GroupingNamed(const std::string& Name) {
    if (Name == "year") return LibraryGrouping::Year;
    if (Name == "group") return LibraryGrouping::Group;
    if (Name == "author" || Name == "artist") return LibraryGrouping::Author;
    return std::nullopt;
}

// Goes to standard error, so that standard output holds only the results, which a script may be
// parsing.
void Notify(const LibraryDb& Db) {
    if (!Db.Notice().empty())
        std::fprintf(stderr, "quillomarde-library: %s\n", Db.Notice().c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    // The user's locale, as the window runs in: libarchive gives the names of a pack's entries in
    // its character set, so that the library records them as the window finds them.
    std::setlocale(LC_ALL, "");
    std::string Command, Library;
    ToolOptions Options;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        // An option that needs a value but comes last fails this test and falls through to the
        // branches for unknown options and plain words.
        const bool HasValue = I + 1 < argc;
        if (Arg == "-h" || Arg == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (Arg == "--json") {
            Options.Json = true;
        } else if (Arg == "--library" && HasValue) {
            Library = argv[++I];
        } else if (Arg == "--limit" && HasValue) {
            char* End = nullptr;
            const long long Limit = std::strtoll(argv[++I], &End, 10);
            // "12x" leaves End at the "x" and is refused. An empty value leaves nothing at End but
            // reads as 0, so the second test refuses it.
            if (*End || Limit <= 0) return BadUsage("--limit takes a number above 0");
            Options.Limit = size_t(Limit);
        } else if (Arg == "--group" && HasValue) {
            const auto Grouping = GroupingNamed(argv[++I]);
            if (!Grouping) return BadUsage("--group takes year, group or author");
            Options.Grouping = *Grouping;
        } else if (Arg.size() > 1 && Arg[0] == '-' && Arg != "--" && Command != "search") {
            return BadUsage("unknown option " + Arg);
        } else if (Command.empty()) {
            Command = Arg;
        } else {
            Options.Arguments.push_back(Arg);
        }
    }
    if (Command != "add" && Command != "search" && Command != "stats")
        return BadUsage(Command.empty() ? "no command" : "unknown command " + Command);
    if (Command == "add" && Options.Arguments.empty()) return BadUsage("add takes folders");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    try {
        LibraryDb Db(Library.empty() ? LibraryLocation() : Library);
        // The inner try stands inside the life of Db, because StartAgain needs the object. Errors
        // from opening the library go straight to the outer handlers.
        try {
            // Only add pays for this check. Notify follows it, so that a notice present by then is
            // printed before the command runs.
            if (Command == "add") Db.CheckWhole();
            Notify(Db);
            if (Command == "add") return RunAdd(Db, Options, Cancel);
            if (Command == "search") return RunSearch(Db, Options);
            return RunStats(Db, Options);
        } catch (const SqlError& E) {
            // Damage found where a search read: the library is set aside, as when it is opened.
            if (!LibraryDb::IsDamage(E)) throw;
            // The command is not run again after this: control falls out of both try blocks to the
            // exit status 1.
            Db.StartAgain(std::string("it is damaged (") + E.what() + ")");
            Notify(Db);
        }
    } catch (const LibraryError& E) {
        std::fprintf(stderr, "quillomarde-library: %s\n", E.what());
    } catch (const SqlError& E) {
        std::fprintf(stderr, "quillomarde-library: the library: %s\n", E.what());
    }
    return 1;
}
