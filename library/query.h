// The search field of the collection library: what the user typed, read into words, phrases, SAUCE
// fields and years, and the FTS5 expression that looks for the words and phrases.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A search reads at most this many terms, each cut to this many bytes (on a UTF-8 character's
// boundary), so that what it asks of the database stays in proportion whatever is pasted in.
inline constexpr size_t MaxQueryTerms = 64;
inline constexpr size_t MaxQueryTermBytes = 256;

// What the user typed in the search field, read into what to look for.
struct LibraryQuery {
    std::vector<std::string> Words;   // each matched as the start of a word, in any text field
    std::vector<std::string> Phrases; // "quoted words", matched as a phrase
    // The values of author:, group:, font:, format: and title:.
    std::vector<std::string> Authors, Groups, Fonts, Formats, Titles;
    std::optional<std::pair<int, int>> Years; // year:1996 or year:1995-1997 (inclusive)
    bool Empty() const;
    bool operator==(const LibraryQuery&) const = default;
};

// Whitespace separates terms (a NUL is read as a space); "..." is a phrase (an unclosed quote runs
// to the end); field:value and field:"two words" for author, group, font, format, title and year,
// the names in any case. year: takes 1996 or 1995-1997 (either way round); any other year, and any
// unknown field:value, is a plain word. Empty values are dropped; the rest is kept as typed,
// trimmed. The last year: given counts.
LibraryQuery ParseQuery(std::string_view Text);

// The FTS5 MATCH expression for the words and phrases, then the authors, groups and titles, joined
// with AND: every term quoted, so that no character of the user's text is FTS5 syntax, words as
// prefixes ("lord"*), a field's value as a phrase whose last word is a prefix, in its column
// (author : "lord ja"*; the group's column is grp). Terms with no letter or digit are left out,
// the tokenizer finding nothing in them. "" when none is left.
std::string FtsMatch(const LibraryQuery& Query);
