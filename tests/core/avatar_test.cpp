// The ReadAvatar reader.
#include "core_fixture.h"

namespace {

using namespace std::string_literals;

TextPicture Read(std::string_view Text, int Width = 16) {
    const std::vector<uint8_t> Art = ExactBytes(Text);
    return ReadAvatar(Art, Width);
}

using Drawing = TextDrawing;

class AvatarDrawing : public testing::TestWithParam<Drawing> {};

TEST_P(AvatarDrawing, DrawsTheRowsAndAttributes) {
    ExpectDrawing(Read(GetParam().Text), GetParam());
}

const std::string L = "\x0C"; // ^L, clear screen
const std::string Y = "\x19"; // ^Y, repeat
const std::string V = "\x16"; // ^V, command

INSTANTIATE_TEST_SUITE_P(
    Text, AvatarDrawing,
    testing::Values(
        Drawing{"StartAttribute", "ab", {"ab"}, {"0303"}},
        Drawing{"CrLfTabAndWrap",
                "ab\r\nc\td\r\nabcdefghijklmnopq",
                {"ab", "c........d", "abcdefghijklmnop", "q"},
                {"0303", "03................03", "03030303030303030303030303030303", "03"}},
        Drawing{"ClosingLineFeedAddsNoRow", "ab\r\n", {"ab"}, {"0303"}},
        Drawing{"EndOfFileMark",
                "ab\x1A"
                "cd",
                {"ab"},
                {"0303"}},
        Drawing{"ControlBytesDrawn", "\0\x1B\x10\xFF"s, {"\0\x1B\x10\xFF"s}, {"03030303"}}),
    [](const auto& Info) { return Info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Commands, AvatarDrawing,
    testing::Values(
        Drawing{"ClearStartsAgain", "ab\r\n" + V + "\x01\x1E" + "cd\r\n" + L + "e", {"e"}, {"03"}},
        Drawing{"ClearAtEnd", "ab\r\ncd" + L, {}, {}},
        Drawing{"ClearBlanksRowsLeftUndrawn",
                "ab\r\ncd" + L + V + "\x08\x02\x01" + "x",
                {"", "x"},
                {"", "03"}},
        Drawing{"Repeat", "a" + Y + "b\x03" + "c", {"abbbc"}, {"0303030303"}},
        Drawing{"RepeatNone", "a" + Y + "b\x00"s + "c", {"ac"}, {"0303"}},
        Drawing{"RepeatWraps",
                Y + "-\x12",
                {"----------------", "--"},
                {"03030303030303030303030303030303", "0303"}},
        Drawing{"RepeatDrawsControlBytes", Y + "\n\x02" + Y + V + "\x01", {"\n\n\x16"}, {"030303"}},
        Drawing{"Attribute", V + "\x01\x1E" + "a" + V + "\x01\x8F" + "b", {"ab"}, {"1e8f"}},
        Drawing{"AttributeSixteen", V + "\x01\x10\xDB", {"\xDB"}, {"10"}},
        Drawing{"Blink", V + "\x01\x1E" + V + "\x02" + "a", {"a"}, {"9e"}},
        Drawing{"UpDownLeftRight",
                "ab\r\ncd" + V + "\x03" + "X" + V + "\x04" + V + "\x04" + "Y" + V + "\x05" + V +
                    "\x05" + "Z" + V + "\x06" + "W",
                {"abX", "cd", "..ZYW"},
                {"030303", "0303", "....030303"}},
        Drawing{"MovesStopAtEdges",
                V + "\x03" + V + "\x05" + "a" + V + "\x08\x01\x10" + V + "\x06" + "b",
                {"a..............b"},
                {"03............................03"}},
        Drawing{"ClearToEndOfRow",
                "abcd\r" + V + "\x01\x70" + "a" + V + "\x07" + "b",
                {"ab              "},
                {"70707070707070707070707070707070"}},
        Drawing{"GotoRowAndColumn",
                "a" + V + "\x08\x03\x02" + "b",
                {"a", "", ".b"},
                {"03", "", "..03"}},
        Drawing{"GotoZeroIsOne", "abc" + V + "\x08\x00\x00"s + "X", {"Xbc"}, {"030303"}},
        Drawing{"GotoPastWidthIsLastColumn",
                V + "\x08\x01\xFF" + "ab",
                {"...............a", "b"},
                {"..............................03", "03"}},
        Drawing{"GotoAloneAddsNoRow", "a" + V + "\x08\x05\x01", {"a"}, {"03"}},
        Drawing{"AreaCommandsSkippedSettingTheAttribute",
                V + "\x0C\x1E\x02\x02" + "a" + V + "\x0D\x4F*\x02\x02" + "b",
                {"ab"},
                {"1e4f"}},
        Drawing{"PlusCommandsSkipped",
                V + "\x09" + "a" + V + "\x0A\x01\x01\x01\x05\x05" + "b" + V + "\x0B" +
                    "\x01\x01\x01\x05\x05" + "c" + V + "\x0E" + "d" + V + "\x19\x02xy\x03" + "e",
                {"abcde"},
                {"0303030303"}},
        Drawing{"UnknownCommandDropsItsByte", "a" + V + "\x20" + "bc", {"abc"}, {"030303"}}),
    [](const auto& Info) { return Info.param.Name; });

// A command that the end of the file cuts off is dropped; what came before is drawn.
INSTANTIATE_TEST_SUITE_P(CutOff, AvatarDrawing,
                         testing::Values(Drawing{"Command", "ab" + V, {"ab"}, {"0303"}},
                                         Drawing{"Attribute", "ab" + V + "\x01", {"ab"}, {"0303"}},
                                         Drawing{"Goto", "ab" + V + "\x08\x02", {"ab"}, {"0303"}},
                                         Drawing{"Repeat", "ab" + Y + "c", {"ab"}, {"0303"}},
                                         Drawing{
                                             "Pattern", "ab" + V + "\x19\x05xy", {"ab"}, {"0303"}}),
                         [](const auto& Info) { return Info.param.Name; });

TEST(Avatar, RepeatsUpTo255Times) {
    const TextPicture Picture = Read("a" + Y + "x\xFF" + "b");
    EXPECT_EQ(Picture.Height, 17); // 1 + 255 + 1 cells, 16 a row
    EXPECT_EQ(DrawnRows(Picture)[15], "xxxxxxxxxxxxxxxx");
    EXPECT_EQ(DrawnRows(Picture)[16], "b");
}

TEST(Avatar, WidthIsEightyWhenNoneIsGiven) {
    EXPECT_EQ(Read("a", 0).Width, 80);
    EXPECT_THROW(Read("a", MaxPictureColumns + 1), FormatError);
}

// Moves down stop at the last row a picture can have; a line feed there ends the reading.
TEST(Avatar, StaysWithinTheRowLimit) {
    const int Rows = int(MaxPictureCells / MaxPictureColumns); // 4096 columns: 4096 rows
    std::string Text;
    for (int Row = 0; Row < Rows + 5; ++Row)
        Text += V + "\x04";
    const TextPicture Moved = Read(Text + "a\nb", MaxPictureColumns);
    EXPECT_EQ(Moved.Height, Rows);
    EXPECT_EQ(Moved.At(Rows - 1, 0), (Cell{'a', 3}));
    EXPECT_EQ(Moved.At(Rows - 1, 1), Cell{});
}

} // namespace
