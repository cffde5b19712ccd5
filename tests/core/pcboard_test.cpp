// The ReadPcBoard reader.
#include "core_fixture.h"

namespace {

using namespace std::string_literals;

TextPicture Read(std::string_view Text, int Width = 16) {
    const std::vector<uint8_t> Art = ExactBytes(Text);
    return ReadPcBoard(Art, Width);
}

using Drawing = TextDrawing;

class PcBoardDrawing : public testing::TestWithParam<Drawing> {};

TEST_P(PcBoardDrawing, DrawsTheRowsAndAttributes) {
    ExpectDrawing(Read(GetParam().Text), GetParam());
}

// Text as in ANSI art.
INSTANTIATE_TEST_SUITE_P(
    Text, PcBoardDrawing,
    testing::Values(
        Drawing{"Empty", "", {}, {}}, Drawing{"CrLf", "ab\r\ncd", {"ab", "cd"}, {"0707", "0707"}},
        Drawing{"LfAlone", "ab\ncd", {"ab", "cd"}, {"0707", "0707"}},
        Drawing{"CrOverwrites", "abc\rX", {"Xbc"}, {"070707"}},
        Drawing{"TabMovesEight", "a\tb", {"a........b"}, {"07................07"}},
        Drawing{"TabStopsAtLastColumn",
                "abcdefghij\tZ",
                {"abcdefghij.....Z"},
                {"07070707070707070707..........07"}},
        Drawing{"WrapsAtWidth",
                "abcdefghijklmnopqr",
                {"abcdefghijklmnop", "qr"},
                {"07070707070707070707070707070707", "0707"}},
        Drawing{"FullRowAtEndAddsNoRow",
                "abcdefghijklmnop",
                {"abcdefghijklmnop"},
                {"07070707070707070707070707070707"}},
        Drawing{"ClosingLineFeedAddsNoRow", "ab\r\n", {"ab"}, {"0707"}},
        Drawing{"ByteAfterLineFeedCounts", "ab\r\n\r\n", {"ab", ""}, {"0707", ""}},
        Drawing{"EndOfFileMark",
                "ab\x1A"
                "cd",
                {"ab"},
                {"0707"}},
        Drawing{
            "ControlBytesDrawn", "\0\x0C\x1B\x08\xFF"s, {"\0\x0C\x1B\x08\xFF"s}, {"0707070707"}}),
    [](const auto& Info) { return Info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Codes, PcBoardDrawing,
    testing::Values(
        Drawing{"Colour", "@X1EAB@X4Fcd", {"ABcd"}, {"1e1e4f4f"}},
        Drawing{"ColourLowerCaseDigits", "@X1eA@Xc0B", {"AB"}, {"1ec0"}},
        Drawing{"ColourKeepsBit7", "@X8FA", {"A"}, {"8f"}},
        Drawing{"ColourAcrossRows", "@X2Aa\r\nb", {"a", "b"}, {"2a", "2a"}},
        Drawing{"SaveAndRestore", "@X1EA@X00@X4FB@XFFC", {"ABC"}, {"1e4f1e"}},
        Drawing{"RestoreWithoutSave", "@X4FA@XFFB", {"AB"}, {"4f07"}},
        Drawing{
            "ClsStartsAgainInTheSameColour", "ab\r\ncd\r\n@X1Eef@CLS@\ng", {"", "g"}, {"", "1e"}},
        Drawing{"ClsAtEnd", "ab\r\ncd@CLS@", {}, {}},
        Drawing{"PosAdvances", "ab@POS:5@c", {"ab..c"}, {"0707....07"}},
        Drawing{"PosNeverMovesBack", "abcd@POS:2@e", {"abcde"}, {"0707070707"}},
        Drawing{"PosPastWidthGoesToLastColumn",
                "a@POS:99@bc",
                {"a..............b", "c"},
                {"07............................07", "07"}},
        Drawing{"ClrEol",
                "@X1Eabcd\r@X70a@CLREOL@b",
                {"ab              "},
                {"70707070707070707070707070707070"}},
        Drawing{
            "SilentMacrosDropped", "a@PAUSE@b@MORE@c@BEEP@d@DELAY:10@e", {"abcde"}, {"0707070707"}},
        Drawing{"OtherMacrosDrawn", "@USER@", {"@USER@"}, {"070707070707"}},
        Drawing{"AtInText", "a@b", {"a@b"}, {"070707"}},
        Drawing{"ColourWithoutHexDigits", "@XZ1a", {"@XZ1a"}, {"0707070707"}},
        Drawing{"PosWithoutDigits", "@POS:@", {"@POS:@"}, {"070707070707"}},
        Drawing{
            "PosWithTooManyDigits", "@POS:12345@", {"@POS:12345@"}, {"0707070707070707070707"}}),
    [](const auto& Info) { return Info.param.Name; });

// A code that the end of the file cuts off is dropped; what came before is drawn.
INSTANTIATE_TEST_SUITE_P(CutOff, PcBoardDrawing,
                         testing::Values(Drawing{"AtAloneIsText", "ab@", {"ab@"}, {"070707"}},
                                         Drawing{"ColourDigit", "ab@X1", {"ab"}, {"0707"}},
                                         Drawing{"Cls", "ab@CL", {"ab"}, {"0707"}},
                                         Drawing{"Pos", "ab@POS:12", {"ab"}, {"0707"}},
                                         Drawing{"Macro", "ab@PAU", {"ab"}, {"0707"}},
                                         Drawing{"NotACode", "ab@U", {"ab@U"}, {"07070707"}}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(PcBoard, WidthIsEightyWhenNoneIsGivenAndWithinTheLimits) {
    EXPECT_EQ(Read("a", 0).Width, 80);
    EXPECT_EQ(Read("a", MaxPictureColumns).Width, MaxPictureColumns);
    for (int Width : {-1, MaxPictureColumns + 1})
        EXPECT_THROW(Read("a", Width), FormatError) << Width;
}

// Reading stops at the last row a picture can have: a line feed there, or a wrap off its last cell.
TEST(PcBoard, StopsAtTheRowLimit) {
    const TextPicture Fed = Read(std::string(MaxPictureRows + 10, '\n') + "x", 80);
    EXPECT_EQ(Fed.Height, MaxPictureRows);
    EXPECT_EQ(Fed.At(MaxPictureRows - 1, 0), Cell{});

    // 4096 columns: 4096 rows make the 16 M cells.
    const int Rows = int(MaxPictureCells / MaxPictureColumns);
    const TextPicture Wrapped =
        Read(std::string(Rows - 1, '\n') + std::string(MaxPictureColumns, 'a') + "bc", 4096);
    EXPECT_EQ(Wrapped.Height, Rows);
    EXPECT_EQ(Wrapped.At(Rows - 1, 0), (Cell{'a', 7}));
    EXPECT_EQ(Wrapped.At(Rows - 1, MaxPictureColumns - 1), (Cell{'a', 7}));
}

} // namespace
