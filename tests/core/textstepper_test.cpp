// The PCBoard and Avatar readers read a step at a time, as playback reads them: the picture at any
// step is the read of the bytes so far, and any split of the art ends in the picture of the whole
// read.
#include "core_fixture.h"

#include <memory>
#include <random>

namespace {

using namespace std::string_literals;

enum class Format { PcBoard, Avatar };

TextPicture Read(Format Kind, ArtBytes Art, int Width) {
    return Kind == Format::PcBoard ? ReadPcBoard(Art, Width) : ReadAvatar(Art, Width);
}

std::unique_ptr<TextStepper> Step(Format Kind, ArtBytes Art, int Width) {
    return Kind == Format::PcBoard ? StepPcBoard(Art, Width) : StepAvatar(Art, Width);
}

// The read of the art's first Count bytes, from a buffer exactly as long.
TextPicture ReadPrefix(Format Kind, const std::vector<uint8_t>& Art, size_t Count, int Width) {
    const std::vector<uint8_t> Prefix(Art.begin(), Art.begin() + ptrdiff_t(Count));
    return Read(Kind, Prefix, Width);
}

void ExpectSamePicture(const TextPicture& Got, const TextPicture& Want) {
    EXPECT_EQ(Got.Width, Want.Width);
    EXPECT_EQ(Got.Height, Want.Height);
    EXPECT_EQ(DrawnRows(Got), DrawnRows(Want));
    EXPECT_EQ(DrawnAttrs(Got), DrawnAttrs(Want));
    EXPECT_TRUE(Got.Palette == Want.Palette);
    EXPECT_TRUE(Got.Font == Want.Font);
    EXPECT_EQ(Got.Blink, Want.Blink);
    EXPECT_TRUE(Got.Colours == Want.Colours);
}

const std::string L = "\x0C"; // Avatar ^L, clear screen
const std::string Y = "\x19"; // Avatar ^Y, repeat
const std::string V = "\x16"; // Avatar ^V, command

struct Sample {
    std::string Name;
    Format Kind;
    std::string Text;
};

void PrintTo(const Sample& S, std::ostream* Out) {
    *Out << S.Name;
}

constexpr int Width = 16;

class Stepping : public testing::TestWithParam<Sample> {};

// Every step stops between codes, and the picture there is what the read of the bytes so far
// gives; asking for it leaves the stepper as it was.
TEST_P(Stepping, ByteByByteIsTheReadOfTheBytesSoFar) {
    const Sample& S = GetParam();
    const std::vector<uint8_t> Art = ExactBytes(S.Text);
    const auto Stepper = Step(S.Kind, Art, Width);
    EXPECT_EQ(Stepper->Position(), 0u);
    ExpectSamePicture(Stepper->Picture(), ReadPrefix(S.Kind, Art, 0, Width));
    for (size_t Offset = 1;; ++Offset) {
        const bool More = Stepper->StepTo(Offset);
        const size_t Read = Stepper->Position();
        SCOPED_TRACE("after " + std::to_string(Read) + " bytes");
        ExpectSamePicture(Stepper->Picture(), ReadPrefix(S.Kind, Art, Read, Width));
        if (!More) break;
        ASSERT_GE(Read, Offset);
        ASSERT_LT(Read, Art.size());
    }
    ExpectSamePicture(Stepper->Picture(), Read(S.Kind, Art, Width));
    EXPECT_FALSE(Stepper->StepTo(Art.size()));
}

// Runs of characters split anywhere, offsets behind the position asked for again.
TEST_P(Stepping, RandomSplitsEndInTheWholeRead) {
    const Sample& S = GetParam();
    const std::vector<uint8_t> Art = ExactBytes(S.Text);
    const TextPicture Whole = Read(S.Kind, Art, Width);
    for (unsigned Seed = 1; Seed <= 20; ++Seed) {
        SCOPED_TRACE("seed " + std::to_string(Seed));
        std::mt19937 Random(Seed);
        const auto Stepper = Step(S.Kind, Art, Width);
        size_t Offset = 0;
        while (Stepper->StepTo(Offset))
            Offset += Random() % 8;
        ExpectSamePicture(Stepper->Picture(), Whole);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PcBoard, Stepping,
    testing::Values(Sample{"Codes", Format::PcBoard,
                           "ab@X1Ecd@X00@X4Fe@XFFf\r\ng\th@POS:14@i\r@X70@CLREOL@j@x2ak"},
                    Sample{"WrapsAndMacros", Format::PcBoard,
                           "abcdefghijklmnopqrs@PAUSE@t@USER@@DELAY:5@u@POS:12345@\r\n\r\n"},
                    Sample{"ClearLeavesRowsToBlank", Format::PcBoard,
                           "ab\r\ncd\r\nef@X1E@CLS@\r\n\r\n\r\n@X2Ax@CLS@"},
                    Sample{"RowsBelowTheGrid", Format::PcBoard,
                           "a" + std::string(100, '\n') + "b\n"},
                    Sample{"EndOfFileMark", Format::PcBoard,
                           "ab@X1Ec\r\n\x1A"
                           "de"},
                    Sample{"CutOffColour", Format::PcBoard, "ab@X1"},
                    Sample{"CutOffPos", Format::PcBoard, "ab\r\n@POS:1"},
                    Sample{"AtAtTheEnd", Format::PcBoard, "ab@"},
                    Sample{"NotCodes", Format::PcBoard, "a@U@XZ1@CLS@@CL@b@POS:@X1Ec"}),
    [](const auto& Info) { return Info.param.Name; });

INSTANTIATE_TEST_SUITE_P(
    Avatar, Stepping,
    testing::Values(
        Sample{"Commands", Format::Avatar,
               "ab" + V + "\x01\x1E" + "c" + V + "\x02" + "d\r\n" + V + "\x03" + "e" + V + "\x04" +
                   V + "\x05" + "f" + V + "\x06" + V + "\x07" + "g" + V + "\x08\x02\x0F" + "hij"},
        Sample{"ClearLeavesRowsToBlank", Format::Avatar,
               "ab\r\ncd\r\n" + V + "\x01\x1E" + "ef" + L + V + "\x08\x03\x02" + "x\r\n" + L},
        Sample{"RowsBelowTheGrid", Format::Avatar,
               "a" + V + "\x08\x64\x01" + "\r" + V + "\x08\x01\x05" + "b"},
        Sample{"Repeats", Format::Avatar,
               "a" + Y + "x\x20" + "b" + Y + "\n\x02" + Y + "y\x00"s + "c"},
        Sample{"PlusCommands", Format::Avatar,
               V + "\x0C\x1E\x02\x02" + "a" + V + "\x0D\x4F*\x02\x02" + "b" + V + "\x19\x02xy\x03" +
                   "c" + V + "\x0A\x01\x01\x01\x05\x05" + "d" + V + "\x20" + "e"},
        Sample{"EndOfFileMark", Format::Avatar, "ab" + Y + "c\x03" + "\x1A" + "de"},
        Sample{"CutOffRepeat", Format::Avatar, "ab" + Y + "c"},
        Sample{"CutOffGoto", Format::Avatar, "ab" + V + "\x08\x02"},
        Sample{"CutOffPattern", Format::Avatar, "ab" + V + "\x19\x05xy"},
        Sample{"CutOffCommand", Format::Avatar, "ab" + V}),
    [](const auto& Info) { return Info.param.Name; });

// Stepping a byte at a time stops after each character and each whole code; an "@" that starts no
// code is read with the bytes that show it, and a code the end cuts off is read to the end.
TEST(Stepping, StopsOnlyBetweenCodes) {
    struct Case {
        Format Kind;
        std::string Text;
        std::vector<size_t> Stops;
    };
    const Case Cases[] = {
        {Format::PcBoard, "a@X1Eb@CLS@@POS:3@c@Ud", {1, 5, 6, 11, 18, 19, 21, 22}},
        {Format::PcBoard, "a@POS:@X1Eb", {1, 10, 11}},
        {Format::PcBoard, "ab@X1", {1, 2, 5}},
        {Format::PcBoard, "ab@POS:1", {1, 2, 8}},
        {Format::Avatar,
         "a" + V + "\x01\x1E" + "b" + Y + "x\x03" + V + "\x08\x01\x01" + "c",
         {1, 4, 5, 8, 12, 13}},
        {Format::Avatar, "ab" + V + "\x08\x02", {1, 2, 5}},
        {Format::Avatar, "ab" + Y + "c", {1, 2, 4}},
    };
    for (const Case& C : Cases) {
        const std::vector<uint8_t> Art = ExactBytes(C.Text);
        const auto Stepper = Step(C.Kind, Art, Width);
        std::vector<size_t> Stops;
        for (size_t Offset = 1; Offset <= Art.size(); ++Offset) {
            Stepper->StepTo(Offset);
            if (Stops.empty() || Stops.back() != Stepper->Position())
                Stops.push_back(Stepper->Position());
        }
        EXPECT_EQ(Stops, C.Stops) << C.Text;
    }
}

TEST(Stepping, CursorIsWhereTheNextCharacterGoes) {
    const std::vector<uint8_t> PcBoard = ExactBytes("ab\r\ncd@POS:9@abcdefghij");
    const auto P = StepPcBoard(PcBoard, Width);
    P->StepTo(6);
    EXPECT_EQ(std::pair(P->CursorRow(), P->CursorColumn()), std::pair(1, 2));
    P->StepTo(7);
    EXPECT_EQ(std::pair(P->CursorRow(), P->CursorColumn()), std::pair(1, 8));
    P->StepTo(PcBoard.size());
    EXPECT_EQ(std::pair(P->CursorRow(), P->CursorColumn()), std::pair(2, 2));

    const std::vector<uint8_t> Avatar = ExactBytes("ab" + V + "\x08\x05\x03" + V + "\x05");
    const auto A = StepAvatar(Avatar, Width);
    A->StepTo(3);
    EXPECT_EQ(std::pair(A->CursorRow(), A->CursorColumn()), std::pair(4, 2));
    A->StepTo(Avatar.size());
    EXPECT_EQ(std::pair(A->CursorRow(), A->CursorColumn()), std::pair(4, 1));
}

// Reading ends with the picture full: at the line feed on the last row a picture can have.
TEST(Stepping, EndsWhenThePictureIsFull) {
    const std::vector<uint8_t> Art = ExactBytes(std::string(MaxPictureRows + 10, '\n') + "x");
    const auto Stepper = StepPcBoard(Art, 80);
    size_t Offset = 0;
    while (Stepper->StepTo(Offset))
        Offset += 997;
    EXPECT_LT(Stepper->Position(), Art.size());
    EXPECT_FALSE(Stepper->StepTo(Art.size()));
    ExpectSamePicture(Stepper->Picture(), ReadPcBoard(Art, 80));
}

TEST(Stepping, RefusesTheWidthsTheReadersRefuse) {
    const std::vector<uint8_t> Art = ExactBytes("a");
    EXPECT_THROW(StepPcBoard(Art, MaxPictureColumns + 1), FormatError);
    EXPECT_THROW(StepAvatar(Art, -1), FormatError);
    EXPECT_EQ(StepAvatar(Art, 0)->Picture().Width, 80);
}

} // namespace
