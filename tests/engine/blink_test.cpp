// Blink: when attribute bit 7 blinks rather than brightening the background (the art's SAUCE
// record, ESC[?33h and ESC[?33l, a picture that says so, and Draw as the art asks), how the two
// phases are drawn, and where the drawing holds blinking cells.
#include "engine_fixture.h"

#include <vector>

namespace {

QRgb Colour(const TDosColors& Palette, int Index) {
    return qRgb(Palette[size_t(Index)].Red, Palette[size_t(Index)].Green,
                Palette[size_t(Index)].Blue);
}

class BlinkTest : public EngineTest {
protected:
    TempFolder Folder;
    void SetUp() override {
        Box.LoadDefaultPalette();
        Box.Canvas.Font = QFont(FallbackFontName, 12); // 8 x 16 cells
    }
    bool Load(const std::string& Name, std::string_view Bytes, bool AsArtAsks) {
        Box.ClearCanvas();
        Box.Reset();
        Box.FAsArtAsks = AsArtAsks;
        const bool Loaded = Box.LoadFromFile(Folder.Write(Name, Bytes));
        Box.RenderOnDemand();
        return Loaded;
    }
    // The colours of a cell's pixels, each once, in the order met.
    std::vector<QRgb> CellColoursAt(int Row, int Column) {
        const QImage Cell = Box.DrawArea(QRect((Column - 1) * 8, (Row - 1) * 16, 8, 16))
                                .convertToFormat(QImage::Format_RGB32);
        std::vector<QRgb> Seen;
        for (int Y = 0; Y < Cell.height(); ++Y)
            for (int X = 0; X < Cell.width(); ++X)
                if (std::find(Seen.begin(), Seen.end(), Cell.pixel(X, Y)) == Seen.end())
                    Seen.push_back(Cell.pixel(X, Y));
        std::sort(Seen.begin(), Seen.end());
        return Seen;
    }
};

struct BlinkCase {
    const char* Name;
    std::string File;
    std::string Bytes;
    bool AsArtAsks;
    bool Blinks;
};

std::string Word(int Value) {
    return std::string{char(Value & 0xFF), char(Value >> 8)};
}

const std::string Art = "\033[5;44;33mA";
const std::string IceOff = ArtWithSauce(Art, {.TFlags = 0});
const std::string IceOn = ArtWithSauce(Art, {.TFlags = 1});

const std::vector<BlinkCase> BlinkCases = {
    {"NoSauce", "a.ans", Art, true, false},
    {"SauceIceOff", "a.ans", IceOff, true, true},
    {"SauceIceOffButOptionOff", "a.ans", IceOff, false, false},
    {"SauceIceOn", "a.ans", IceOn, true, false},
    {"PlainTextIceOff", "a.asc", ArtWithSauce(Art, {.FileType = 0}), true, true},
    {"AnimationIceOff", "a.ans", ArtWithSauce(Art, {.FileType = 2}), true, true},
    {"ArtTurnsIceOff", "a.ans", "\033[?33l" + Art, true, true},
    {"ArtTurnsIceOffButOptionOff", "a.ans", "\033[?33l" + Art, false, false},
    {"ArtTurnsIceOnOverItsSauce", "a.ans", ArtWithSauce("\033[?33h" + Art, {}), true, false},
    {"TheLastModeHolds", "a.ans", "\033[?33l" + Art + "\033[?33h", true, false},
    {"OtherModesAreNotRead", "a.ans", "\033[?7l\033[33l" + Art, true, false},
    {"BinaryTextIceOff", "a.bin", ArtWithSauce("A\x9E", {.DataType = 5, .FileType = 1}), true,
     true},
    {"BinaryTextIceOn", "a.bin", ArtWithSauce("A\x9E", {.DataType = 5, .FileType = 1, .TFlags = 1}),
     true, false},
    // XBin says so in its own header, whatever the option.
    {"XBinBlink", "a.xb", "XBIN\x1A" + Word(1) + Word(1) + char(16) + char(0) + "A\x9E", false,
     true},
    {"XBinIce", "a.xb", "XBIN\x1A" + Word(1) + Word(1) + char(16) + char(8) + "A\x9E", true, false},
};

class BlinkDecision : public BlinkTest, public testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkDecision, FollowsTheArtWhenAsked) {
    const BlinkCase& C = GetParam();
    ASSERT_TRUE(Load(C.File, C.Bytes, C.AsArtAsks)) << Why(Box.FRefusal);
    EXPECT_EQ(Box.Blinks(), C.Blinks);
    EXPECT_EQ(Box.BlinkingAreas().empty(), !C.Blinks);
}

INSTANTIATE_TEST_SUITE_P(Blink, BlinkDecision, testing::ValuesIn(BlinkCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A blinking cell shows its plain background and its character, then its background alone; iCE
// colours show the bright background; a new file starts with neither mode said.
TEST_F(BlinkTest, PhasesShowAndHideTheCharacter) {
    const TDosColors& P = Box.FPalette;
    const std::vector<QRgb> Shown = {Colour(P, 1), Colour(P, 14)};
    const std::vector<QRgb> Hidden = {Colour(P, 1)};
    const std::vector<QRgb> Ice = {Colour(P, 9), Colour(P, 14)};
    auto Sorted = [](std::vector<QRgb> V) {
        std::sort(V.begin(), V.end());
        return V;
    };
    ASSERT_TRUE(Load("a.ans", "\033[?33l\033[1;5;44;33mA\033[0;1;33;44mB", true));
    EXPECT_EQ(CellColoursAt(1, 1), Sorted(Shown));
    Box.FBlinkHidden = true;
    EXPECT_EQ(CellColoursAt(1, 1), Sorted(Hidden));
    EXPECT_EQ(CellColoursAt(1, 2), Sorted(Shown)) << "a cell without bit 7 never blinks";
    Box.FBlinkHidden = false;

    ASSERT_TRUE(Load("b.ans", "\033[1;5;44;33mA", true));
    EXPECT_FALSE(Box.FIceColours.has_value());
    Box.FBlinkHidden = true; // no effect on iCE colours
    EXPECT_EQ(CellColoursAt(1, 1), Sorted(Ice));
}

TEST_F(BlinkTest, HiddenCellsInTheirOwnColoursShowTheirBackground) {
    ASSERT_TRUE(Load("a.ans", "\033[?33l\033[5;38;2;200;10;10;48;2;10;10;200mA", true));
    Box.FBlinkHidden = true;
    EXPECT_EQ(CellColoursAt(1, 1), std::vector<QRgb>{qRgb(10, 10, 200)});
}

TEST_F(BlinkTest, AreasCoverTheBlinkingCellsOnly) {
    // Row 1: columns 3 to 5 blink; row 2 the same; row 4 column 10.
    const std::string Bytes = "\033[?33l  \033[5mabc\033[0m\r\n  \033[5mdef\033[0m\r\n\r\n"
                              "         \033[5mX\033[0m\r\nend";
    ASSERT_TRUE(Load("a.ans", Bytes, true));
    const std::vector<QRect> Want = {QRect(16, 0, 24, 32), QRect(72, 48, 8, 16)};
    EXPECT_EQ(Box.BlinkingAreas(), Want);
    ASSERT_TRUE(Load("a.ans", Bytes.substr(6), true));
    EXPECT_TRUE(Box.BlinkingAreas().empty());
}

} // namespace
