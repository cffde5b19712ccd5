// The search field's reader on any text: the caps hold, every term is trimmed and not empty, the
// FTS5 expression is quoted terms (some in a column) joined by " AND ", in which the words,
// phrases, authors, groups and titles read back exactly, and an empty library runs the search
// without an error. Free of Qt: it links the library's Qt-free part alone.
#include "fuzzassert.h"
#include "librarydb.h"
#include "query.h"
#include "search.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsSpace(char C) {
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}

void CheckTerms(const std::vector<std::string>& Terms, size_t& Count) {
    for (const std::string& T : Terms) {
        FUZZ_CHECK(!T.empty() && T.size() <= MaxQueryTermBytes);
        FUZZ_CHECK(!IsSpace(T.front()) && !IsSpace(T.back()));
    }
    Count += Terms.size();
}

struct MatchTerm {
    std::string Column; // "" for every column
    std::string Text;
    bool Prefix;
};

// The terms of an FTS5 expression made only of quoted strings, each perhaps a prefix, joined by
// " AND "; aborts on anything else.
std::vector<MatchTerm> ReadMatch(const std::string& Match) {
    std::vector<MatchTerm> Terms;
    size_t Pos = 0;
    while (Pos < Match.size()) {
        if (!Terms.empty()) {
            FUZZ_CHECK(Match.compare(Pos, 5, " AND ") == 0);
            Pos += 5;
        }
        MatchTerm Term{"", "", false};
        for (const char* Column : {"author", "grp", "title"}) {
            const std::string Filter = std::string(Column) + " : ";
            if (Match.compare(Pos, Filter.size(), Filter) == 0) {
                Term.Column = Column;
                Pos += Filter.size();
            }
        }
        FUZZ_CHECK(Pos < Match.size() && Match[Pos] == '"');
        ++Pos;
        for (;;) {
            FUZZ_CHECK(Pos < Match.size()); // the quote is closed
            if (Match[Pos] == '"') {
                if (Pos + 1 < Match.size() && Match[Pos + 1] == '"') {
                    Term.Text += '"';
                    Pos += 2;
                    continue;
                }
                ++Pos;
                break;
            }
            Term.Text += Match[Pos++];
        }
        if (Pos < Match.size() && Match[Pos] == '*') {
            Term.Prefix = true;
            ++Pos;
        }
        Terms.push_back(std::move(Term));
    }
    return Terms;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const LibraryQuery Query = ParseQuery(Text);

    size_t Count = Query.Years ? 1 : 0;
    for (const auto* Terms : {&Query.Words, &Query.Phrases, &Query.Authors, &Query.Groups,
                              &Query.Fonts, &Query.Formats, &Query.Titles})
        CheckTerms(*Terms, Count);
    FUZZ_CHECK(Count <= MaxQueryTerms);
    FUZZ_CHECK(Query.Empty() == (Count == 0));
    if (Query.Years) {
        const auto [From, To] = *Query.Years;
        FUZZ_CHECK(From >= 0 && From <= To && To <= 9999);
    }

    // Every word a prefix and every phrase not, in that order, each read back as it was; those the
    // expression leaves out have no letter or digit.
    const std::string Match = FtsMatch(Query);
    const std::vector<MatchTerm> Read = ReadMatch(Match);
    size_t Next = 0;
    const auto Follow = [&](const std::vector<std::string>& Terms, bool Prefix,
                            const char* Column = "") {
        for (const std::string& T : Terms) {
            if (Next < Read.size() && Read[Next].Text == T && Read[Next].Prefix == Prefix &&
                Read[Next].Column == Column) {
                ++Next;
                continue;
            }
            for (const char C : T)
                FUZZ_CHECK(uint8_t(C) < 0x80 && !std::isalnum(uint8_t(C)));
        }
    };
    Follow(Query.Words, true);
    Follow(Query.Phrases, false);
    Follow(Query.Authors, true, "author");
    Follow(Query.Groups, true, "grp");
    Follow(Query.Titles, true, "title");
    FUZZ_CHECK(Next == Read.size());
    FUZZ_CHECK(Match.size() <= Count * (2 * MaxQueryTermBytes + 18));

    // SQLite takes the expression and every value bound with it.
    static LibraryDb Library(":memory:");
    try {
        SearchLibrary(Library, Query, 10, LibraryGrouping::Year);
        CountByGroup(Library, Query, LibraryGrouping::Author);
    } catch (const SqlError& E) {
        std::fprintf(stderr, "the search failed: %s\n", E.what());
        std::abort();
    }
    return 0;
}
