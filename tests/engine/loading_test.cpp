// Loading files: the width from SAUCE, refused kinds, blocks, the end mark, the row limit and the
// names that are not art files.
#include "../common/readrights.h"
#include "engine_fixture.h"
#include "fileerror.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a folder of its own, which lasts as long as the test, and a way to load bytes as
// a file.
class LoadTest : public EngineTest {
protected:
    TempFolder Folder;

    // Clears the canvas and resets the engine first, so a test can load several files in turn
    // without traces of the one before. The name ends in .ans, so the bytes go to the ANSI reader.
    bool Load(std::string_view Bytes) {
        Box.ClearCanvas();
        Box.Reset();
        return Box.LoadFromFile(Folder.Write("art.ans", Bytes));
    }
};

struct WidthCase {
    const char* Name;
    SauceRecordFields Sauce;
    bool Loaded;
    int Width;
};

class SauceWidth : public LoadTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(SauceWidth, DecidesWidthOrRefusal) {
    const WidthCase& C = GetParam();
    // 33 is none of the expected widths, so a width that loading failed to set would show.
    Box.FWidth = 33;
    EXPECT_EQ(Load(ArtWithSauce("AB", C.Sauce)), C.Loaded);
    EXPECT_EQ(Box.FWidth, C.Width);
    // A refused file must leave the first cell empty. The parentheses keep the macro from
    // splitting the braces at their comma.
    EXPECT_EQ(At(1, 1), C.Loaded ? (Cell{'A', 7}) : Cell{});
}

// TInfo1 counts as a width only for some kinds: FileType 6 and DataType 2 load at 80 although it
// says 40. Widths above 4096 are cut to 4096 instead of being refused, and a record with the wrong
// mark counts as none.
INSTANTIATE_TEST_SUITE_P(
    Loading, SauceWidth,
    testing::Values(WidthCase{"Ansi132", {.TInfo1 = 132}, true, 132},
                    WidthCase{"PlainText40", {.FileType = 0, .TInfo1 = 40}, true, 40},
                    WidthCase{"AnsiAnimation132", {.FileType = 2, .TInfo1 = 132}, true, 132},
                    WidthCase{"RipRefused", {.FileType = 3}, false, 80},
                    WidthCase{"OtherCharacterKind", {.FileType = 6, .TInfo1 = 40}, true, 80},
                    WidthCase{"BitmapKind", {.DataType = 2, .FileType = 2, .TInfo1 = 40}, true, 80},
                    WidthCase{"Width0", {.TInfo1 = 0}, true, 80},
                    WidthCase{"Width1", {.TInfo1 = 1}, true, 1},
                    WidthCase{"Width160", {.TInfo1 = 160}, true, 160},
                    WidthCase{"Width161", {.TInfo1 = 161}, true, 161},
                    WidthCase{"Width4096", {.TInfo1 = 4096}, true, 4096},
                    WidthCase{"Width4097", {.TInfo1 = 4097}, true, 4096},
                    WidthCase{"Width65535", {.TInfo1 = 65535}, true, 4096},
                    WidthCase{"NotSauce", {.TInfo1 = 40, .Id = "SAUCY"}, true, 80}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Editors store the glyph ○ as byte 9: in art with a SAUCE record it is a character in one cell;
// in files without one (text, NFOs, captures) a move 8 columns to the right.
TEST_F(LoadTest, ByteNineIsAGlyphInArtWithARecord) {
    // Bold red is attribute 4 + 8 = 12, and the t sequence adds an exact colour for byte 9. The
    // shade after it is black on black, attribute 0, so the two cells cannot be confused.
    const std::string Art = "\033[1;31m\033[1;255;81;81t\t\033[0;30m\xB0";
    struct Case {
        const char* Name;
        std::string File;
        int ShadeColumn;
    };
    // The shade's column tells how byte 9 was read: one cell puts it in column 2, a move of 8 from
    // column 1 in column 9. A valid record of any listed kind is enough; one with a damaged mark
    // is not.
    const Case Cases[] = {
        {"ANSI with a record", ArtWithSauce(Art), 2},
        {"ASCII with a record", ArtWithSauce(Art, {.FileType = 0}), 2},
        {"a record of another kind", ArtWithSauce(Art, {.DataType = 2}), 2},
        {"no record", Art, 9},
        {"a damaged record", ArtWithSauce(Art, {.Id = "SAUCY"}), 9},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ASSERT_TRUE(Load(C.File));
        EXPECT_EQ(At(1, C.ShadeColumn), (Cell{0xB0, 0}));
        EXPECT_EQ(At(1, 1), C.ShadeColumn == 2 ? (Cell{'\t', 12}) : Cell{});
        // The exact colour is stored only where byte 9 became a character; after a move, cell 1
        // was never written.
        EXPECT_EQ(Box.FImage[1].ColoursAt(1).Foreground != 0, C.ShadeColumn == 2);
    }
}

TEST_F(LoadTest, CharactersWrapAtTheSauceWidth) {
    ASSERT_TRUE(Load(ArtWithSauce(std::string(133, 'w'), {.TInfo1 = 132})));
    EXPECT_EQ(At(1, 132), (Cell{'w', 7}));
    EXPECT_EQ(At(2, 1), (Cell{'w', 7}));
    // The cursor stands after the one character that wrapped to row 2.
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(2, 2));
}

// A file and the part of it that must appear as art, so that SAUCE data drawn by mistake shows up
// as extra cells.
struct ArtEndCase {
    const char* Name;
    std::string File;
    std::string Shown; // the characters of row 1; nothing below it
};

// The mark and 64 bytes for each line, without line ends: two lines make 5 + 128 = 133 bytes.
std::string CommentBlock(int Lines) {
    return "COMNT" + std::string(size_t(64 * Lines), 'c');
}

class SauceNeverDrawn : public LoadTest, public testing::WithParamInterface<ArtEndCase> {};

TEST_P(SauceNeverDrawn, OnlyTheBytesBeforeTheSauceDataAreArt) {
    const ArtEndCase& C = GetParam();
    ASSERT_TRUE(Load(C.File));
    // Looking past the expected text is the point: a record drawn after "art" would begin in
    // column 4. Columns count from 1, the string from 0.
    for (int Column = 1; Column <= 160; ++Column) {
        const size_t I = size_t(Column - 1);
        const Cell Want = I < C.Shown.size() ? Cell{uint8_t(C.Shown[I]), 7} : Cell{};
        EXPECT_EQ(At(1, Column), Want) << "column " << Column;
    }
    // Stray bytes that wrapped or held a line feed would add a row.
    EXPECT_EQ(Box.FLastRow, 1);
}

// At 160 columns the longest art here, 69 characters, and much of any stray data stay on the row
// that is compared.
const SauceRecordFields Wide = {.TInfo1 = 160};
// "art12" and 64 letters are exactly as long as a block for one comment, but without its mark they
// remain art. A count of 255 would put the block 16325 bytes before the record, where the file has
// only 2, so the count is ignored and "ab" is still drawn.
INSTANTIATE_TEST_SUITE_P(
    Loading, SauceNeverDrawn,
    testing::Values(
        ArtEndCase{"RecordWithoutEndMark", "art" + SauceRecord(Wide), "art"},
        ArtEndCase{"CommentsWithoutEndMark",
                   "art" + CommentBlock(2) + SauceRecord({.TInfo1 = 160, .Comments = 2}), "art"},
        ArtEndCase{"ComntMissingTheLinesAreArt",
                   "art12" + std::string(64, 'c') + SauceRecord({.TInfo1 = 160, .Comments = 1}),
                   "art12" + std::string(64, 'c')},
        ArtEndCase{"CountPointsBeforeTheStart",
                   "ab" + SauceRecord({.TInfo1 = 160, .Comments = 255}), "ab"},
        ArtEndCase{"OnlyARecord", SauceRecord(Wide), ""},
        ArtEndCase{"EndMarkStillEndsEarlier",
                   "art\x1A"
                   "junk" +
                       CommentBlock(1) + SauceRecord({.TInfo1 = 160, .Comments = 1}),
                   "art"},
        ArtEndCase{"RecordOfAnotherKind", "art" + SauceRecord({.DataType = 2}), "art"},
        ArtEndCase{"NoRecordReadWhole", "ab" + SauceRecord({.Id = "SAUCY"}).substr(0, 60),
                   "ab" + SauceRecord({.Id = "SAUCY"}).substr(0, 60)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(LoadTest, WideArtWrapsAtItsWidthAndAddressesEveryColumn) {
    // 1 400 characters without a line end at 700 columns, then a move to row 3, column 650.
    ASSERT_TRUE(Load(ArtWithSauce(std::string(699, 'a') + "bc" + std::string(699, 'd') +
                                      "\033[3;650HX\033[1;700Hz",
                                  {.TInfo1 = 700})));
    EXPECT_EQ(Box.FImage.RowWidth(), 700);
    // The first pass put the b here, and the last move replaced it with z, so column 700 can be
    // both filled and addressed.
    EXPECT_EQ(At(1, 700), (Cell{'z', 7}));
    EXPECT_EQ(At(2, 1), (Cell{'c', 7}));
    EXPECT_EQ(At(2, 700), (Cell{'d', 7}));
    EXPECT_EQ(At(3, 650), (Cell{'X', 7}));
    EXPECT_EQ(Box.FLastRow, 3);
    Box.Reset(); // the next file starts with rows of 160 cells again
    EXPECT_EQ(Box.FImage.RowWidth(), MaxColumns);
}

TEST_F(LoadTest, SequenceSplitAcrossBlocksTakesEffectWhole) {
    // 10 000 bytes without a line feed, with a colour change straddling the first block's end.
    std::string Art(10000, '.');
    // Seven bytes replace seven, so the file keeps its length. The first 4096 bytes end after the
    // first three of them, and the parser must carry its state into the next block. 9993
    // characters remain: 124 full rows and 73 more.
    Art.replace(4093, 7, "\033[1;31m");
    ASSERT_TRUE(Load(Art));
    // Byte 4100 is the 4094th character stored (0-based 4093): row 52, column 14 at width 80.
    EXPECT_EQ(At(52, 13), (Cell{'.', 7}));
    // The colour changes exactly here, and the cell before keeps attribute 7. A sequence lost at
    // the border would leave its tail as text and shift this cell.
    EXPECT_EQ(At(52, 14), (Cell{'.', 12}));
    EXPECT_EQ(At(125, 73), (Cell{'.', 12})); // the last of 9993 characters
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(74, 125));
}

TEST_F(LoadTest, EndMarkFirstStoresNothing) {
    // The literal is split because A, B and C are hex digits and would join the escape.
    ASSERT_TRUE(Load("\x1A"
                     "ABC"));
    EXPECT_EQ(At(1, 1), Cell{});
    EXPECT_EQ(Box.FLastRow, 1);
}

TEST_F(LoadTest, EmptyFileLoads) {
    ASSERT_TRUE(Load(""));
    // Even an empty picture has row 1, and the length is one more because rows count from 1.
    EXPECT_EQ(Box.BufferLength(), 2);
    EXPECT_EQ(Box.FLastRow, 1);
}

// Each line holds its own number, so the last row shows which line reading stopped at.
TEST_F(LoadTest, ReadingStopsAtThe5000thLineFeed) {
    std::string Art;
    for (int Line = 1; Line <= 5200; ++Line)
        Art += std::to_string(Line) + "\r\n";
    ASSERT_TRUE(Load(Art));
    EXPECT_EQ(Box.FLastRow, 5000);
    EXPECT_EQ(Box.BufferLength(), 5001);
    EXPECT_EQ(At(5000, 1), (Cell{'5', 7}));
    EXPECT_EQ(At(5000, 4), (Cell{'0', 7}));
    // The carriage return took the cursor to column 1, and the 5000th line feed did not move it to
    // row 5001.
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(1, 5000));
}

// Calls LoadFromFile directly, because Load would reset the engine first. A missing file still
// sets the attribute and both canvas colours, but leaves the width as it was, unlike a refused RIP
// file, which ends at 80.
TEST_F(LoadTest, LoadingSetsTheDefaultAttributeFirst) {
    Box.SetAttr(0x4E);
    Box.FWidth = 33;
    EXPECT_FALSE(Box.LoadFromFile(Folder.Path("missing.ans")));
    EXPECT_EQ(Box.FAttr, 7);
    EXPECT_EQ(Box.Canvas.FontColor, QColor(192, 192, 192));
    EXPECT_EQ(Box.Canvas.BrushColor, QColor(0, 0, 0));
    EXPECT_EQ(Box.FWidth, 33);
}

TEST_F(LoadTest, NamesThatAreNotRegularFilesAreNotRead) {
    const std::string Fifo = Folder.Path("pipe.ans");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    const std::string Dangling = Folder.Path("dangling.ans");
    ASSERT_EQ(::symlink(Folder.Path("nowhere").c_str(), Dangling.c_str()), 0);
    // The empty name stands for the folder itself. The pipe has no writer, so an ordinary open for
    // reading would hang the test.
    for (const std::string& Name : {Fifo, Dangling, Folder.Path("")}) {
        EXPECT_FALSE(Box.LoadFromFile(Name)) << Name;
    }
}

// The check for a regular file has to look at the link's target, not at the link.
TEST_F(LoadTest, LinkToAFileIsFollowed) {
    const std::string Target = Folder.Write("real.ans", "Hi");
    const std::string Link = Folder.Path("link.ans");
    ASSERT_EQ(::symlink(Target.c_str(), Link.c_str()), 0);
    EXPECT_TRUE(Box.LoadFromFile(Link));
    EXPECT_EQ(At(1, 2), (Cell{'i', 7}));
}

TEST_F(LoadTest, UnreadableFileRaisesAnErrorNamingIt) {
    const std::string Name = Folder.Write("secret.ans", ArtWithSauce("x"));
    ASSERT_EQ(::chmod(Name.c_str(), 0), 0);
    // Others may enter the folder, so only the file's mode 0 can cause the error.
    ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0755), 0);
    WithoutReadRights Guard;
    // The exception is caught by hand because its text matters: it must hold the full path and the
    // system's reason. FAIL leaves the test if nothing was thrown.
    try {
        Box.LoadFromFile(Name);
        FAIL() << "no error raised";
    } catch (const FileError& Error) {
        EXPECT_NE(std::string(Error.what()).find(Name), std::string::npos) << Error.what();
        EXPECT_NE(std::string(Error.what()).find("Permission denied"), std::string::npos)
            << Error.what();
    }
}

} // namespace
