/*
 * Turns typed search text into a LibraryQuery, and that into a full-text MATCH expression.
 * ParseQuery walks the text with one position, which ReadQuoted and ReadRun move on, and files
 * each term under words, phrases, a field or the years, trimmed and capped. FtsMatch works from
 * the query alone and quotes each term it keeps. Years, fonts and formats are not part of its
 * expression, so its caller has to match them separately.
 */
#include "query.h"
#include "filenames.h"

#include <algorithm>
#include <cstdint>

namespace {

// Tests six ASCII characters only, so no byte of a longer UTF-8 character counts as whitespace;
// std::isspace depends on the locale and must not be given a negative char.
bool IsSpace(char C) {
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}

std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && IsSpace(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsSpace(S.back()))
        S.remove_suffix(1);
    return S;
}

// The term cut to MaxQueryTermBytes, back to the start of the UTF-8 character the cut falls in;
// bytes that are not UTF-8 are cut anywhere.
std::string Capped(std::string_view Term) {
    if (Term.size() > MaxQueryTermBytes) {
        size_t Cut = MaxQueryTermBytes;
        // A UTF-8 character has at most three continuation bytes, so three steps back suffice.
        // With é in bytes 255 and 256, Term[256] is a continuation byte and the cut moves to 255,
        // leaving é out whole.
        for (int Back = 0; Back < 3 && (uint8_t(Term[Cut]) & 0xC0) == 0x80; ++Back)
            --Cut;
        Term = Trimmed(Term.substr(0, Cut));
    }
    return std::string(Term);
}

// From the opening quote at Pos to the closing one or the end of the text; Pos is left past it.
std::string_view ReadQuoted(std::string_view Text, size_t& Pos) {
    const size_t Start = Pos + 1;
    const size_t Close = Text.find('"', Start);
    const size_t End = Close == std::string_view::npos ? Text.size() : Close;
    Pos = Close == std::string_view::npos ? Text.size() : Close + 1;
    return Text.substr(Start, End - Start);
}

// From Pos to the next whitespace or the end of the text; Pos is left there.
std::string_view ReadRun(std::string_view Text, size_t& Pos) {
    const size_t Start = Pos;
    // A quote inside the run is not special: say"hi there" gives say"hi and then there".
    while (Pos < Text.size() && !IsSpace(Text[Pos]))
        ++Pos;
    return Text.substr(Start, Pos - Start);
}

enum class Field { None, Author, Group, Font, Format, Title, Year };

// Only the typed side is folded, so Name must be lower case already.
bool SameName(std::string_view Typed, std::string_view Name) {
    return LowerCaseAscii(std::string(Typed)) == Name;
}

Field FieldNamed(std::string_view Name) {
    static constexpr std::pair<std::string_view, Field> Names[] = {
        {"author", Field::Author}, {"group", Field::Group}, {"font", Field::Font},
        {"format", Field::Format}, {"title", Field::Title}, {"year", Field::Year}};
    for (const auto& [Known, F] : Names)
        if (SameName(Name, Known)) return F;
    return Field::None;
}

std::optional<int> FourDigits(std::string_view S) {
    if (S.size() != 4) return std::nullopt;
    int Value = 0;
    for (const char C : S) {
        if (C < '0' || C > '9') return std::nullopt;
        Value = Value * 10 + (C - '0');
    }
    return Value;
}

// 1996, or 1995-1997 in either order.
std::optional<std::pair<int, int>> ReadYears(std::string_view Value) {
    if (const auto Year = FourDigits(Value)) return std::pair(*Year, *Year);
    // Nine characters are two years of four digits with the hyphen at index 4.
    if (Value.size() != 9 || Value[4] != '-') return std::nullopt;
    const auto From = FourDigits(Value.substr(0, 4));
    const auto To = FourDigits(Value.substr(5));
    if (!From || !To) return std::nullopt;
    return std::pair(std::min(*From, *To), std::max(*From, *To));
}

std::vector<std::string>& ListOf(LibraryQuery& Query, Field F) {
    switch (F) {
    case Field::Author: return Query.Authors;
    case Field::Group: return Query.Groups;
    case Field::Font: return Query.Fonts;
    case Field::Format: return Query.Formats;
    case Field::Title: return Query.Titles;
    default: return Query.Words;
    }
}

// Whether the tokenizer finds anything in the term: an ASCII letter or digit, or any other
// character (unicode61 takes most of them as parts of words).
bool HasTokenCharacter(std::string_view Term) {
    for (const char C : Term) {
        const auto B = uint8_t(C);
        if (B >= 0x80 || (B >= '0' && B <= '9') || (B >= 'a' && B <= 'z') || (B >= 'A' && B <= 'Z'))
            return true;
    }
    return false;
}

// A quote inside the term is doubled, as FTS5 strings require: say"hi becomes "say""hi".
void AppendQuoted(std::string& Out, std::string_view Term) {
    Out += '"';
    for (const char C : Term) {
        if (C == '"') Out += '"';
        Out += C;
    }
    Out += '"';
}

} // namespace

// A query that is not Empty can still give no MATCH expression, as the word -- does.
bool LibraryQuery::Empty() const {
    return Words.empty() && Phrases.empty() && Authors.empty() && Groups.empty() && Fonts.empty() &&
           Formats.empty() && Titles.empty() && !Years;
}

LibraryQuery ParseQuery(std::string_view Typed) {
    // SQLite's FTS5 reads a quoted term only up to a NUL: each is read as a space.
    std::string Spaced(Typed);
    std::replace(Spaced.begin(), Spaced.end(), '\0', ' ');
    // The views taken below point into Spaced; Capped copies what goes into the query.
    const std::string_view Text = Spaced;
    LibraryQuery Query;
    size_t Terms = 0;
    size_t Pos = 0;
    while (Terms < MaxQueryTerms) {
        while (Pos < Text.size() && IsSpace(Text[Pos]))
            ++Pos;
        if (Pos >= Text.size()) break;
        if (Text[Pos] == '"') {
            const std::string_view Phrase = Trimmed(ReadQuoted(Text, Pos));
            if (!Phrase.empty()) {
                Query.Phrases.push_back(Capped(Phrase));
                ++Terms;
            }
            continue;
        }
        const size_t Start = Pos;
        const std::string_view Run = ReadRun(Text, Pos);
        // Only the first colon splits: title:a:b looks for a:b in the titles.
        const size_t Colon = Run.find(':');
        const Field F =
            Colon == std::string_view::npos ? Field::None : FieldNamed(Run.substr(0, Colon));
        if (F == Field::None) {
            Query.Words.push_back(Capped(Run));
            ++Terms;
            continue;
        }
        std::string_view Value = Run.substr(Colon + 1);
        if (!Value.empty() && Value.front() == '"') {
            // The run ended at the first space, so the value is read again from its quote: for
            // group:"two words" the run is group:"two, Colon is 5 and Pos goes back to Start + 6.
            Pos = Start + Colon + 1;
            Value = ReadQuoted(Text, Pos);
        }
        Value = Trimmed(Value);
        if (Value.empty()) continue;
        ++Terms;
        if (F != Field::Year) {
            ListOf(Query, F).push_back(Capped(Value));
        } else if (const auto Years = ReadYears(Value)) {
            Query.Years = Years;
        } else {
            // The field's name is kept too: year:96 becomes the word year:96.
            Query.Words.push_back(Capped(Trimmed(Text.substr(Start, Pos - Start))));
        }
    }
    return Query;
}

std::string FtsMatch(const LibraryQuery& Query) {
    std::string Out;
    const auto Add = [&](std::string_view Term, bool Prefix, std::string_view Column = {}) {
        // Leaving before AND is written keeps the expression whole when a term is dropped.
        if (!HasTokenCharacter(Term)) return;
        if (!Out.empty()) Out += " AND ";
        if (!Column.empty()) {
            Out += Column;
            Out += " : ";
        }
        AppendQuoted(Out, Term);
        // The star has to stand outside the quotes, where FTS5 reads it as the prefix mark; the
        // word lord with the author ja gives "lord"* AND author : "ja"*.
        if (Prefix) Out += '*';
    };
    for (const std::string& Word : Query.Words)
        Add(Word, true);
    for (const std::string& Phrase : Query.Phrases)
        Add(Phrase, false);
    for (const std::string& Author : Query.Authors)
        Add(Author, true, "author");
    for (const std::string& Group : Query.Groups)
        Add(Group, true, "grp");
    for (const std::string& Title : Query.Titles)
        Add(Title, true, "title");
    return Out;
}
