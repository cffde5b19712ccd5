// The search field read: words, phrases, fields and years from what the user types, and the FTS5
// expression in which nothing the user typed is FTS5 syntax; terms cut to the caps on a UTF-8
// character's boundary.
#include "query.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

void PrintTo(const LibraryQuery& Q, std::ostream* Out) {
    const auto List = [&](const char* Name, const std::vector<std::string>& Terms) {
        if (Terms.empty()) return;
        *Out << Name << "{";
        for (const std::string& T : Terms)
            *Out << "[" << T << "]";
        *Out << "} ";
    };
    List("Words", Q.Words);
    List("Phrases", Q.Phrases);
    List("Authors", Q.Authors);
    List("Groups", Q.Groups);
    List("Fonts", Q.Fonts);
    List("Formats", Q.Formats);
    List("Titles", Q.Titles);
    if (Q.Years) *Out << "Years{" << Q.Years->first << "-" << Q.Years->second << "}";
}

namespace {

LibraryQuery Words(std::vector<std::string> W) {
    LibraryQuery Q;
    Q.Words = std::move(W);
    return Q;
}

LibraryQuery Years(int From, int To) {
    LibraryQuery Q;
    Q.Years = std::pair(From, To);
    return Q;
}

struct QueryCase {
    const char* Name;
    std::string Text;
    LibraryQuery Wanted;
    std::string Match;
};

void PrintTo(const QueryCase& C, std::ostream* Out) {
    *Out << C.Name;
}

LibraryQuery Fields() {
    LibraryQuery Q;
    Q.Authors = {"Lord Jazz"};
    Q.Groups = {"ACiD"};
    Q.Fonts = {"IBM VGA"};
    Q.Formats = {"ansi"};
    Q.Titles = {"Dark  Side", "x:y"};
    return Q;
}

LibraryQuery Mixed() {
    LibraryQuery Q;
    Q.Words = {"acid", "1996"};
    Q.Phrases = {"dark lord", "of the"};
    Q.Groups = {"ice"};
    return Q;
}

LibraryQuery Unicode() {
    LibraryQuery Q;
    Q.Words = {"Übersicht", "日本"};
    Q.Phrases = {"ça va"};
    return Q;
}

const std::string Accents(200, 'a');

const QueryCase Cases[] = {
    {"Nothing", " \t\n ", {}, ""},
    {"WordsArePrefixes", "lord  of\tthe", Words({"lord", "of", "the"}),
     R"("lord"* AND "of"* AND "the"*)"},
    {"NulIsASpace", std::string("lo\0rd \"a\0b\"", 11),
     [] {
         LibraryQuery Q = Words({"lo", "rd"});
         Q.Phrases = {"a b"};
         return Q;
     }(),
     R"("lo"* AND "rd"* AND "a b")"},
    {"PhrasesAndWordsAndFields", R"( "dark lord" acid GROUP:ice  " of the "1996)", Mixed(),
     R"("acid"* AND "1996"* AND "dark lord" AND "of the" AND grp : "ice"*)"},
    {"UnclosedQuoteRunsToTheEnd", "\"  dark lord  ",
     [] {
         LibraryQuery Q;
         Q.Phrases = {"dark lord"};
         return Q;
     }(),
     R"("dark lord")"},
    {"EmptyPhrasesDropped", R"("" "  " ")", {}, ""},
    {"EveryFieldInAnyCase",
     R"(author:"Lord Jazz" Group:ACiD FONT:"IBM VGA" format:ansi title:"  Dark  Side " Title:x:y)",
     Fields(),
     R"(author : "Lord Jazz"* AND grp : "ACiD"* AND title : "Dark  Side"* AND )"
     R"(title : "x:y"*)"},
    {"EmptyValuesDropped", R"(author: group:"" font:"   " title:")", {}, ""},
    {"QuotedValueEndsAtItsQuote", R"(author:"a b"c)",
     [] {
         LibraryQuery Q;
         Q.Authors = {"a b"};
         Q.Words = {"c"};
         return Q;
     }(),
     R"("c"* AND author : "a b"*)"},
    {"Year", "year:1996", Years(1996, 1996), ""},
    {"YearRange", "YEAR:1995-1997", Years(1995, 1997), ""},
    {"YearRangeReversed", "year:\"1997-1995\"", Years(1995, 1997), ""},
    {"LastYearCounts", "year:1990 year:1991", Years(1991, 1991), ""},
    {"BadYearsAreWords", R"(year:96 year:19a6 year:1996- year:1995-1997-1999 year:"1996 x)",
     Words({"year:96", "year:19a6", "year:1996-", "year:1995-1997-1999", "year:\"1996 x"}),
     R"("year:96"* AND "year:19a6"* AND "year:1996-"* AND "year:1995-1997-1999"* AND )"
     R"("year:""1996 x"*)"},
    {"UnknownFieldsAreWords", "foo:bar :x authors:y", Words({"foo:bar", ":x", "authors:y"}),
     R"("foo:bar"* AND ":x"* AND "authors:y"*)"},
    {"OperatorsAreWords", "AND OR NOT NEAR(a b) x*",
     Words({"AND", "OR", "NOT", "NEAR(a", "b)", "x*"}),
     R"q("AND"* AND "OR"* AND "NOT"* AND "NEAR(a"* AND "b)"* AND "x*"*)q"},
    {"SyntaxInsideTerms", R"(^a -b (c) d:e say"hi "it's a ""x")",
     [] {
         LibraryQuery Q = Words({"^a", "-b", "(c)", "d:e", "say\"hi"});
         Q.Phrases = {"it's a", "x"};
         return Q;
     }(),
     R"q("^a"* AND "-b"* AND "(c)"* AND "d:e"* AND "say""hi"* AND "it's a" AND "x")q"},
    {"NoTokenCharactersLeftOut", R"(* ( ) - ^ : "-" ok)",
     [] {
         LibraryQuery Q = Words({"*", "(", ")", "-", "^", ":", "ok"});
         Q.Phrases = {"-"};
         return Q;
     }(),
     R"("ok"*)"},
    {"Utf8KeptAsTyped", "Übersicht \"ça va\" 日本", Unicode(),
     R"("Übersicht"* AND "日本"* AND "ça va")"},
};

class ParseQueryCases : public testing::TestWithParam<QueryCase> {};

TEST_P(ParseQueryCases, ReadsTheTextAndQuotesEveryTerm) {
    const LibraryQuery Query = ParseQuery(GetParam().Text);
    EXPECT_EQ(Query, GetParam().Wanted);
    EXPECT_EQ(Query.Empty(), GetParam().Wanted == LibraryQuery{});
    EXPECT_EQ(FtsMatch(Query), GetParam().Match);
}

INSTANTIATE_TEST_SUITE_P(Query, ParseQueryCases, testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Long terms are cut to the cap, never inside a UTF-8 character, and whitespace the cut leaves at
// the end of a phrase is trimmed.
TEST(ParseQueryCaps, TermsCutOnACharacterBoundary) {
    std::string Wide = "a";
    for (int I = 0; I < 200; ++I)
        Wide += "é"; // two bytes each: the cut falls inside one
    const std::string Spaced = std::string(255, 'b') + " c";
    const LibraryQuery Query =
        ParseQuery(std::string(300, 'x') + " " + Wide + " \"" + Spaced + "\" title:\"" + Wide);
    LibraryQuery Wanted =
        Words({std::string(MaxQueryTermBytes, 'x'), Wide.substr(0, MaxQueryTermBytes - 1)});
    Wanted.Phrases = {std::string(255, 'b')};
    Wanted.Titles = {Wide.substr(0, MaxQueryTermBytes - 1)};
    EXPECT_EQ(Query, Wanted);
}

// Past the cap on terms the rest of the text is not read; every year: read counts as one, and
// dropped empty values count for nothing.
TEST(ParseQueryCaps, TermsCappedInAnyMix) {
    std::string Text;
    for (int I = 0; I < 40; ++I)
        Text += "author: w" + std::to_string(I) + " \"p\" year:" + std::to_string(1900 + I) + " ";
    const LibraryQuery Query = ParseQuery(Text);
    // 21 whole rounds of three terms, and the word of the 22nd.
    EXPECT_EQ(Query.Words.size(), 22u);
    EXPECT_EQ(Query.Words.back(), "w21");
    EXPECT_EQ(Query.Phrases.size(), 21u);
    EXPECT_EQ(Query.Years, std::pair(1920, 1920));
    EXPECT_TRUE(Query.Authors.empty());
}

} // namespace
