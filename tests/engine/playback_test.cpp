// Playback: art read again from its start a step at a time. Stepped to its end in any steps, the
// engine holds the cells (and draws the pixels) that loading the file gives; each step names the
// rows it changed; only the kinds read as a stream are played.
#include "engine_fixture.h"
#include "playback.h"

#include <random>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(std::string_view Text) {
    return {Text.begin(), Text.end()};
}

struct PlayCase {
    const char* Name;
    std::string File;
    std::string Bytes;
};

std::string Frames() {
    std::string Art = "\033[2J";
    for (int Frame = 0; Frame < 6; ++Frame) {
        Art += "\033[H\033[1;3" + std::to_string(Frame % 7 + 1) + "m";
        for (int Row = 0; Row < 4; ++Row)
            Art += std::string(10 + Frame, char(0xB0 + Row)) + "\r\n";
        Art += "\033[" + std::to_string(8 + Frame) + ";3Hframe " + std::to_string(Frame);
    }
    return Art;
}

const std::vector<PlayCase> PlayCases = {
    {"AnsiFrames", "a.ans", Frames()},
    {"AnimationEndingWithAClear", "a.ans", ArtWithSauce(Frames() + "\033[2J", {.FileType = 2})},
    {"EndOfFileMarkInTheMiddle", "a.ans", "one\r\ntwo\x1Athree"},
    {"WideArtBySauce", "a.ans",
     ArtWithSauce(std::string(300, 'w') + "\033[5;250Hx", {.TInfo1 = 200})},
    {"EditingAndColours", "a.ans",
     "\033[1;2;3tAB\033[38;5;200mCD\r\n\033[2LEF\033[M\033[3@\033[P\033[K\033[?33l\033[5mG"},
    {"RowLimit", "a.ans", std::string(MaxRows + 10, '\n') + "x"},
    {"PcBoard", "a.pcb", "@X1Fhello@X0E world\r\n@CLS@@X2Aagain@POS:20@!\r\nmore"},
    {"Avatar", "a.avt", "\x16\x01\x1Fhi\x19\xDB\x10\r\n\x0C\x16\x01\x0Enew\x16\x08\x03\x05x"},
};

class PlaybackTest : public EngineTest {
protected:
    QFont Reference;
    TANSIPaintbox Loaded{&Reference};
    void SetUp() override {
        for (TANSIPaintbox* Engine : {&Box, &Loaded}) {
            Engine->LoadDefaultPalette();
            Engine->Canvas.Font = QFont(FallbackFontName, 12);
        }
    }
    // Loading the file whole, drawn on demand.
    void LoadWhole(const PlayCase& C) {
        Loaded.Reset();
        const std::string_view Text(C.Bytes);
        ASSERT_TRUE(Loaded.LoadFromBytes(
            C.File, std::span(reinterpret_cast<const uint8_t*>(Text.data()), Text.size())));
        Loaded.RenderOnDemand();
    }
    void ExpectSameCells(const std::string& What) {
        ASSERT_EQ(std::tie(Box.FWidth, Box.FLastRow), std::tie(Loaded.FWidth, Loaded.FLastRow))
            << What;
        for (int Row = 1; Row <= Box.FLastRow; ++Row)
            ASSERT_EQ(Box.FImage[size_t(Row)], Loaded.FImage[size_t(Row)])
                << What << " row " << Row;
    }
};

class PlayToTheEnd : public PlaybackTest, public testing::WithParamInterface<PlayCase> {};

TEST_P(PlayToTheEnd, InAnyStepsGivesTheLoadedPicture) {
    const PlayCase& C = GetParam();
    LoadWhole(C);
    std::mt19937 Random(7);
    for (const int MaxStep : {1, 3, 50, 100000}) {
        if (C.Bytes.size() > 2000 && MaxStep < 50) continue; // each step compares every row
        std::unique_ptr<ArtPlayback> Play = ArtPlayback::Start(Box, C.File, Bytes(C.Bytes));
        ASSERT_TRUE(Play);
        EXPECT_EQ(Box.FLastRow, 1);
        while (!Play->Finished()) {
            const size_t Before = Play->Position();
            Play->StepTo(Before + 1 + Random() % size_t(MaxStep));
            ASSERT_GT(Play->Position(), Before) << "no progress";
            ASSERT_LE(Play->Position(), Play->Size());
        }
        ExpectSameCells(std::string(C.Name) + " in steps of up to " + std::to_string(MaxStep));
        if (Box.FLastRow < 100) {
            const QImage Played = Box.WholeDrawing(), Whole = Loaded.WholeDrawing();
            EXPECT_EQ(Played, Whole) << C.Name;
        }
    }
}

// Stopped half way, the rest is read at once and the still picture drawn as the load draws it.
TEST_P(PlayToTheEnd, FinishedHalfWayGivesTheLoadedPicture) {
    const PlayCase& C = GetParam();
    LoadWhole(C);
    std::unique_ptr<ArtPlayback> Play = ArtPlayback::Start(Box, C.File, Bytes(C.Bytes));
    ASSERT_TRUE(Play);
    Play->StepTo(Play->Size() / 2);
    Play->Finish();
    EXPECT_TRUE(Play->Finished());
    ExpectSameCells(C.Name);
    if (Box.FLastRow < 100) {
        EXPECT_EQ(Box.WholeDrawing(), Loaded.WholeDrawing()) << C.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Playback, PlayToTheEnd, testing::ValuesIn(PlayCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Each step names the rows whose cells it changed, and the strip below the picture when its
// height changes; the drawing takes the new height at once.
TEST_F(PlaybackTest, StepsNameTheRowsTheyChanged) {
    const std::string Art = "AB\r\nCD\033[5;1HE\033[1;1HF\033[2J";
    std::unique_ptr<ArtPlayback> Play = ArtPlayback::Start(Box, "a.ans", Bytes(Art));
    ASSERT_TRUE(Play);
    struct Step {
        size_t To;
        int First, Last;
        bool Resized;
    };
    const int Cell = Box.CellsArea(1, 1, 1, 1).height();
    for (const Step& S : std::vector<Step>{{2, 1, 1, false},
                                           {4, 1, 0, false}, // CR LF: nothing drawn yet
                                           {6, 2, 3, true},  // row 2 comes in, the strip moves
                                           {12, 1, 0, false},
                                           {13, 3, 6, true}, // a move down: rows 3 to 5, blank
                                           {20, 1, 1, false}}) {
        const ArtPlayback::Change C = Play->StepTo(S.To);
        EXPECT_EQ(std::tie(C.FirstRow, C.LastRow, C.Resized), std::tie(S.First, S.Last, S.Resized))
            << "step to " << S.To;
        EXPECT_EQ(Box.DrawingSize().height(), (Box.FLastRow + 1) * Cell);
    }
    EXPECT_EQ(Play->CursorRow(), 1);
    const ArtPlayback::Change Cleared = Play->StepTo(Art.size());
    EXPECT_TRUE(Play->Finished());
    // The clear at the very end: the still picture is the frame before it, as the load gives.
    EXPECT_FALSE(Cleared.Any());
    EXPECT_EQ(Box.FLastRow, 5);
}

TEST_F(PlaybackTest, OnlyArtReadAsAStreamIsPlayed) {
    const std::pair<const char*, std::string> NotPlayed[] = {
        {"a.bin", "A\x07"},
        {"a.xb", std::string("XBIN\x1A\x01\x00\x01\x00\x10\x00", 11) + "A\x07"},
        {"a.adf", std::string(1 + 192 + 4096, '\x01') + "A\x07"},
        {"rip.ans", ArtWithSauce("x", {.FileType = 3})},
        {"a.tnd", "\x18TUNDRA24x"},
    };
    for (const auto& [Name, Art] : NotPlayed)
        EXPECT_FALSE(ArtPlayback::Start(Box, Name, Bytes(Art))) << Name;
    std::unique_ptr<ArtPlayback> Empty = ArtPlayback::Start(Box, "e.ans", {});
    ASSERT_TRUE(Empty);
    EXPECT_TRUE(Empty->Finished());
}

} // namespace
