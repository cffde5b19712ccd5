// What the library reads of a piece: its words, its SAUCE fields, and the pieces of a pack.
#include "artfile.h"
#include "library_fixture.h"
#include "piecereading.h"

#include <gtest/gtest.h>

using namespace LibraryTest;
using TestPacks::MakeZip;

namespace {

struct WordsCase {
    const char* Name;
    std::string Art;
    std::string Words;
};

const WordsCase WordCases[] = {
    {"PlainText", "Hello, world! It's 1996.", "Hello world It 1996"},
    {"ColoursInsideAWordJoinIt", "HEL\x1b[1;33mLO there", "HELLO there"},
    {"CursorMovesSeparate", "ONE\x1b[3CTWO\x1b[2;1HTHREE", "ONE TWO THREE"},
    {"BlocksAndLinesSeparate",
     "ab\xdb\xdb"
     "cd\xb0\xc4\xc4"
     "ef\r\nGH",
     "ab cd ef GH"},
    {"Cp437LettersAreLetters",
     "caf\x82 \xe1"
     "eta na\xa4"
     "a",
     "café ßeta naña"},
    {"PcBoardColourCodesLeftOut", "@X0FPC@X1eBoard", "PCBoard"},
    {"SingleLettersDropped", "a b cc d", "cc"},
    {"EndOfFileEndsTheArt",
     "before\x1a"
     "after",
     "before"},
    {"UnfinishedEscapeEndsQuietly", "word\x1b[12;3", "word"},
    // A TAB and the glyph it stands for in editors' art both stand between words.
    {"ByteNineSeparates", "LABEL\tname", "LABEL name"},
};

class ArtWordsCases : public testing::TestWithParam<WordsCase> {};

TEST_P(ArtWordsCases, Read) {
    EXPECT_EQ(ArtWords(GetParam().Art), GetParam().Words);
}

INSTANTIATE_TEST_SUITE_P(Library, ArtWordsCases, testing::ValuesIn(WordCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ArtWords, CapEndsAtAWordsEnd) {
    std::string Art;
    for (int I = 0; I < 1000; ++I)
        Art += "word" + std::to_string(I) + " ";
    const std::string Words = ArtWords(Art, 100);
    EXPECT_LE(Words.size(), 100u);
    EXPECT_EQ(Words.substr(0, 12), "word0 word1 ");
    EXPECT_NE(Words.back(), ' ');
    EXPECT_EQ(Words.find("word19"), std::string::npos); // "word18" would overrun the cap
}

TEST(ReadArtPiece, SauceFieldsAsText) {
    Sauce S{"Dark \x8Eon", "Lord Jazz", "ACiD Productions", "19960412", "IBM VGA"};
    S.Flags = 0x01 | 0x04; // iCE colours, 9-pixel letters
    S.Comments = {"first line", "second"};
    S.Width = 160;
    const std::string Bytes = WithSauce("\x1b[0mHello world", S);
    MemoryBytes Memory({reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()});
    const PieceRecord Piece = ReadArtPiece("dark.ans", Memory);
    EXPECT_EQ(Piece.Kind, "art");
    EXPECT_EQ(Piece.Format, "ANSI");
    EXPECT_EQ(Piece.Sauce.Title, "Dark Äon");
    EXPECT_EQ(Piece.Sauce.Author, "Lord Jazz");
    EXPECT_EQ(Piece.Sauce.Group, "ACiD Productions");
    EXPECT_EQ(Piece.Sauce.Year, 1996);
    EXPECT_EQ(Piece.Sauce.Font, "IBM VGA");
    EXPECT_EQ(Piece.Sauce.LetterWidth, 9);
    EXPECT_TRUE(Piece.Sauce.IceColours);
    EXPECT_EQ(Piece.Sauce.Width, 160);
    EXPECT_EQ(Piece.Sauce.Comments, "first line\nsecond");
    EXPECT_EQ(Piece.ArtText, "Hello world"); // the comments and the record are not art
}

// A font name is code page 437 too: what is kept is UTF-8, like every other field.
TEST(ReadArtPiece, FontNameAsText) {
    const std::string Bytes = WithSauce("x", {"", "", "", "", "Caf\x82 VGA"});
    MemoryBytes Memory({reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()});
    EXPECT_EQ(ReadArtPiece("x.ans", Memory).Sauce.Font, "Café VGA");
}

TEST(ReadArtPiece, NoSauceNoYear) {
    const std::string Bytes = "just text, 19961231";
    MemoryBytes Memory({reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size()});
    const PieceRecord Piece = ReadArtPiece("x.txt", Memory);
    EXPECT_FALSE(Piece.Sauce.Present);
    EXPECT_EQ(Piece.Sauce.Year, 0);
    EXPECT_EQ(Piece.ArtText, "just text 19961231");
}

// A pack with its FILE_ID.DIZ, a folder, a picture, a file of no kind, and a pack inside it
// holding a pack: every piece is found with its path through the levels.
TEST(ReadSource, PacksInsidePacks) {
    TempFolder Dir;
    const auto Inner = MakeZip({{"deep/in.ans", WithSauce("deep", {"Deep", "Inner Artist"})}});
    const auto Middle = MakeZip({{"inner.zip", Text(Inner)}, {"mid.asc", "middle"}});
    const auto Outer = MakeZip({{"FILE_ID.DIZ", "The \x8E pack"},
                                {"sub/", "", true},
                                {"sub/a.ans", WithSauce("a", {"A title"})},
                                {"pic.png", "not really a png"},
                                {"readme.exe", "MZ"},
                                {"sub/middle.zip", Text(Middle)}});
    Write(Dir / "outer.zip", Text(Outer));
    const SourceRecord Source = ReadSource((Dir / "outer.zip").string(), 1, 2);
    EXPECT_TRUE(Source.IsPack);
    EXPECT_TRUE(Source.Problems.empty());
    EXPECT_EQ(Source.Diz, "The Ä pack");
    std::vector<std::string> Entries;
    for (const auto& Piece : Source.Pieces)
        Entries.push_back(Piece.Kind + " " + Piece.Entry);
    EXPECT_EQ(Entries,
              (std::vector<std::string>{"art FILE_ID.DIZ", "art sub/a.ans", "picture pic.png",
                                        "art sub/middle.zip\ninner.zip\ndeep/in.ans",
                                        "art sub/middle.zip\nmid.asc"}));
    EXPECT_EQ(Source.Pieces[3].Sauce.Author, "Inner Artist");
    EXPECT_EQ(Source.Pieces[3].Name, "in.ans");
    EXPECT_EQ(Source.Pieces[3].Names, "outer.zip sub/middle.zip inner.zip deep/in.ans");
}

TEST(ReadSource, PacksThatCannotBeReadAreProblems) {
    TempFolder Dir;
    auto Damaged = MakeZip({{"first.ans", "first"}, {"second.ans", TestPacks::Noise(4000, 7)}});
    Damaged.resize(Damaged.size() / 2); // the second entry's data cut, the directory gone
    const auto WithBadInner = MakeZip({{"ok.ans", "ok"}, {"bad.zip", TestPacks::Noise(300, 3)}});
    Write(Dir / "noise.zip", TestPacks::Noise(300, 1));
    Write(Dir / "damaged.zip", Text(Damaged));
    Write(Dir / "outer.zip", Text(WithBadInner));

    Write(Dir / "header-only.zip", std::string("PK\x03\x04garbage"));
    // Each problem names the pack once, at the start, as the user finds it.
    const auto NamedOnce = [](const SourceRecord& Source, const std::string& Place) {
        ASSERT_EQ(Source.Problems.size(), 1u);
        EXPECT_EQ(Source.Problems[0].rfind(Place, 0), 0u) << Source.Problems[0];
        EXPECT_NE(std::string(" :").find(Source.Problems[0][Place.size()]), std::string::npos);
        EXPECT_EQ(Source.Problems[0].find(Place, 1), std::string::npos) << Source.Problems[0];
    };

    const SourceRecord Noise = ReadSource((Dir / "noise.zip").string(), 0, 0);
    NamedOnce(Noise, (Dir / "noise.zip").string());
    EXPECT_TRUE(Noise.Pieces.empty());

    const SourceRecord HeaderOnly = ReadSource((Dir / "header-only.zip").string(), 0, 0);
    NamedOnce(HeaderOnly, (Dir / "header-only.zip").string());

    const SourceRecord Cut = ReadSource((Dir / "damaged.zip").string(), 0, 0);
    NamedOnce(Cut, (Dir / "damaged.zip").string());
    ASSERT_EQ(Cut.Pieces.size(), 1u);
    EXPECT_EQ(Cut.Pieces[0].Entry, "first.ans");

    const SourceRecord Inner = ReadSource((Dir / "outer.zip").string(), 0, 0);
    NamedOnce(Inner, (Dir / "outer.zip").string() + " \u203A bad.zip");
    ASSERT_EQ(Inner.Pieces.size(), 1u);
}

TEST(ReadSource, AFileOnDisk) {
    TempFolder Dir;
    Write(Dir / "Piece.XB", "XBIN\x1a");
    Write(Dir / "photo.jpg", "jpeg");
    const SourceRecord Art = ReadSource((Dir / "Piece.XB").string(), 5, 9);
    ASSERT_EQ(Art.Pieces.size(), 1u);
    EXPECT_EQ(Art.Pieces[0].Entry, "");
    EXPECT_EQ(Art.Pieces[0].Names, "Piece.XB");
    EXPECT_EQ(Art.Pieces[0].Format, "XBin");
    const SourceRecord Picture = ReadSource((Dir / "photo.jpg").string(), 4, 9);
    ASSERT_EQ(Picture.Pieces.size(), 1u);
    EXPECT_EQ(Picture.Pieces[0].Kind, "picture");
    EXPECT_EQ(Picture.Pieces[0].Format, "JPG");
    EXPECT_EQ(Picture.Pieces[0].Size, 4);
}

} // namespace
