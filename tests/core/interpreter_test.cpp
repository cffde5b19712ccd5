// The interpreter's tables: what each byte does in each state, the control sequences, SGR, and the
// limits that keep the cursor and the buffer bounded. Each case starts on a screen of its own.
#include "core_fixture.h"

#include <limits>
#include <vector>

namespace {

struct CellAt {
    int Row, Column;
    uint8_t Ch, Attr;
};

struct SequenceCase {
    const char* Name;
    std::string Setup; // fed first, as its own block
    std::string Input;
    int Column, Row; // the cursor afterwards
    uint8_t Attr;
    std::vector<CellAt> Cells;
};

std::string Repeat(std::string_view Unit, int Times) {
    std::string S;
    for (int I = 0; I < Times; ++I)
        S += Unit;
    return S;
}

const std::vector<SequenceCase> SequenceCases = {
    {"PlainTextThenCrLf", "", "ABC\r\n", 1, 2, 7, {{1, 1, 'A', 7}, {1, 2, 'B', 7}, {1, 3, 'C', 7}}},
    {"BrightRed", "", "\033[1;31mX", 2, 1, 12, {{1, 1, 'X', 12}}},
    {"ReverseKeepsBlinkDropsBright", "\033[1;33;44m", "\033[7mX", 2, 1, 97, {{1, 1, 'X', 97}}},
    {"EmptySgrChangesNothing", "\033[1;31m", "\033[mX", 2, 1, 12, {{1, 1, 'X', 12}}},
    {"LoneSeparatorResets", "\033[1;31m", "\033[;mX", 2, 1, 7, {{1, 1, 'X', 7}}},
    {"ForwardWrapsOnce", "\033[78C", "\033[3C", 2, 2, 7, {}},
    {"ForwardHugeIsClamped", "", "\033[99999999999C", 80, 2, 7, {}},
    {"DownUsesLowByte", Repeat("\n", 60) + "\033[H", "\033[300B", 1, 45, 7, {}},
    {"Down256CountsAsOne", Repeat("\n", 5) + "\033[H", "\033[256B", 1, 2, 7, {}},
    {"PositionBelowThePicture", "", "\033[10;5HX", 6, 10, 7, {{10, 5, 'X', 7}}},
    {"DownBelowThePicture", "A", "\033[5BX", 3, 6, 7, {{1, 1, 'A', 7}, {6, 2, 'X', 7}}},
    {"DownStopsAtTheRowLimit", Repeat("\033[255B", 19), "\033[255B", 1, 5000, 7, {}},
    {"PositionUsesLowBytes", "\n\n", "\033[257;258H", 2, 1, 7, {}},
    {"UpStopsAtRowOne", "\n\n", "\033[9A", 1, 1, 7, {}},
    {"BackStopsAtColumnOne", "\n", "ABC\033[9D", 1, 2, 7, {{2, 3, 'C', 7}}},
    {"TabNearRightEdge", "\033[74C", "\t", 80, 1, 7, {{1, 75, 0, 0}}},
    {"TabIsEightColumns", "", "\t", 9, 1, 7, {{1, 1, 0, 0}, {1, 8, 0, 0}}},
    {"FormFeedIgnored", "", "A\fB", 3, 1, 7, {{1, 2, 'B', 7}}},
    {"EscDropsNextByte", "", "\033xA", 2, 1, 7, {{1, 1, 'A', 7}}},
    {"EscInsideSequenceAbandonsIt",
     "",
     "\033[31\033[0m",
     4,
     1,
     7,
     {{1, 1, '[', 7}, {1, 2, '0', 7}, {1, 3, 'm', 7}}},
    {"CrInsideSequenceMovesAndContinues", "AB", "\033[3\r1mX", 2, 1, 4, {{1, 1, 'X', 4}}},
    {"EraseToEndOfRow",
     "\033[9C\033[1;44m",
     "\033[K",
     10,
     1,
     0x1F,
     {{1, 9, 0, 0}, {1, 10, ' ', 0x1F}, {1, 80, ' ', 0x1F}}},
    {"EraseWholeRow", "\033[78C", "\033[2K", 79, 1, 7, {{1, 1, ' ', 7}, {1, 80, ' ', 7}}},
    {"EraseOtherModesToRowEnd", "AB\033[D", "\033[3K", 2, 1, 7, {{1, 1, 'A', 7}, {1, 2, ' ', 7}}},
    {"SaveAndRestore", "AB\033[s\r\n", "CD\033[u", 3, 1, 7, {{2, 2, 'D', 7}}},
    {"RestoreBeforeAnySave", "AB", "\033[u", 1, 1, 7, {}},
    {"ClearScreenStartsAfresh", "AB", "\033[2JC", 2, 1, 7, {{1, 1, 'C', 7}, {1, 2, 0, 0}}},
    {"ModeSequenceDoesNothing", "", "\033[?7hA", 2, 1, 7, {{1, 1, 'A', 7}}},
    {"NulAndFFStored", "", std::string("\0\xFF", 2), 3, 1, 7, {{1, 1, 0, 7}, {1, 2, 0xFF, 7}}},
};

class SequenceTest : public ScreenTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, LeavesCursorAttributeAndCells) {
    const SequenceCase& C = GetParam();
    Feed(C.Setup);
    EXPECT_FALSE(Feed(C.Input));
    EXPECT_EQ(Screen.FCol, C.Column);
    EXPECT_EQ(Screen.FRow, C.Row);
    EXPECT_EQ(Screen.FAttr, C.Attr);
    EXPECT_EQ(Screen.FState, TAnsiScreen::Normal);
    for (const CellAt& Want : C.Cells) {
        EXPECT_EQ(At(Want.Row, Want.Column), (Cell{Want.Ch, Want.Attr}))
            << "row " << Want.Row << " column " << Want.Column;
    }
}

INSTANTIATE_TEST_SUITE_P(Interpreter, SequenceTest, testing::ValuesIn(SequenceCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct SgrCase {
    uint8_t Before;
    const char* Params;
    uint8_t After;
};

const std::vector<SgrCase> SgrCases = {
    {0x1F, "0", 0x07},
    {0x70, "1", 0x78},
    {0x07, "5", 0x87},
    {0x1E, "7", 0x61},
    {0x0F, "7;7", 0x07},
    {0x87, "7", 0xF0},
    {0x8F, "30", 0x88},
    {0x8F, "31", 0x8C},
    {0x8F, "32", 0x8A},
    {0x8F, "33", 0x8E},
    {0x8F, "34", 0x89},
    {0x8F, "35", 0x8D},
    {0x8F, "36", 0x8B},
    {0x8F, "37", 0x8F},
    {0xFF, "40", 0x8F},
    {0xFF, "41", 0xCF},
    {0xFF, "42", 0xAF},
    {0xFF, "43", 0xEF},
    {0xFF, "44", 0x9F},
    {0xFF, "45", 0xDF},
    {0xFF, "46", 0xBF},
    {0xFF, "47", 0xFF},
    {0x70, "41", 0x40},
    {0x07, "41;5", 0xC7},
    {0x07, "5;41", 0xC7},
    {0x07, "5;47", 0xF7},
    {0x07, "47;5", 0xF7},
    {0x07, "0;5;1;47;34", 0xF9},
    {0x07, "1;", 0x0F},
    {0x1F, ";", 0x07},
    {0x1F, "", 0x1F},
    {0x1F, "?0", 0x07},
    {0x5A, "2;3;4;6;8;29;38;39;48;255;99999999999", 0x5A},
    {0x5A, "031", 0x5C},
};

class SgrTest : public ScreenTest, public testing::WithParamInterface<SgrCase> {};

TEST_P(SgrTest, AppliesParametersInOrder) {
    const SgrCase& C = GetParam();
    Screen.FAttr = C.Before;
    Feed(std::string("\033[") + C.Params + "m");
    EXPECT_EQ(Screen.FAttr, C.After) << "parameters \"" << C.Params << "\"";
}

INSTANTIATE_TEST_SUITE_P(Interpreter, SgrTest, testing::ValuesIn(SgrCases));

bool IsParamByte(int B) {
    return (B >= '0' && B <= '9') || B == ';' || B == '?';
}
bool ActsInEveryState(int B) {
    return B == 10 || B == 13 || B == 26;
}

TEST_F(ScreenTest, EveryByteAfterEscape) {
    for (int B = 0; B < 256; ++B) {
        if (ActsInEveryState(B)) continue;
        Screen = TAnsiScreen();
        Feed(std::string("\033") + char(B));
        EXPECT_EQ(Screen.FState, B == '[' ? TAnsiScreen::Control : TAnsiScreen::Normal) << B;
        EXPECT_EQ(At(1, 1), Cell{}) << "byte " << B << " was stored";
    }
}

TEST_F(ScreenTest, EveryByteInsideControlSequence) {
    for (int B = 0; B < 256; ++B) {
        if (ActsInEveryState(B)) continue;
        Screen = TAnsiScreen();
        Feed(std::string("\033[5") + char(B));
        if (IsParamByte(B)) {
            EXPECT_EQ(Screen.FState, TAnsiScreen::Control) << B;
            EXPECT_EQ(Screen.FParams, std::string("5") + char(B));
        } else {
            EXPECT_EQ(Screen.FState, TAnsiScreen::Normal) << B;
            EXPECT_EQ(Screen.FParams, "");
        }
        if (std::string_view("KXLM@P").find(char(B)) == std::string_view::npos) {
            EXPECT_EQ(At(1, 1), Cell{}) << "byte " << B << " was stored";
        }
    }
}

TEST_F(ScreenTest, LineEndsAndEndMarkKeepTheState) {
    for (const char* Tail : {"\n", "\r", "\x1A"}) {
        Screen = TAnsiScreen();
        Feed(std::string("\033[12") + Tail);
        EXPECT_EQ(Screen.FState, TAnsiScreen::Control);
        EXPECT_EQ(Screen.FParams, "12");
    }
}

TEST(NextParam, TakesOneParameterOffTheFront) {
    struct Row {
        std::string In;
        int32_t Value;
        std::string Rest;
    };
    const int32_t Max = std::numeric_limits<int32_t>::max();
    for (const Row& R : std::vector<Row>{{"5;10", 5, "10"},
                                         {";5", 0, "5"},
                                         {"1;", 1, ""},
                                         {"?25", 0, "25"},
                                         {"007", 7, ""},
                                         {"", 0, ""},
                                         {"3?4;5", 3, "4;5"},
                                         {"2147483647", Max, ""},
                                         {"99999999999999999999;1", Max, "1"}}) {
        std::string S = R.In;
        EXPECT_EQ(TAnsiScreen::NextParam(S), R.Value) << R.In;
        EXPECT_EQ(S, R.Rest) << R.In;
    }
}

TEST_F(ScreenTest, ParameterTextIsBounded) {
    Feed("\033[" + std::string(100000, '1'));
    EXPECT_EQ(Screen.FParams.size(), TAnsiScreen::MaxParamsLength);
    Feed("C");
    EXPECT_EQ(Screen.FRow, 2);
    EXPECT_EQ(Screen.FCol, 80);
}

TEST_F(ScreenTest, LineFeedOnRow5000EndsTheInput) {
    EXPECT_FALSE(Feed(std::string(4999, '\n')));
    EXPECT_EQ(Screen.FRow, 5000);
    EXPECT_TRUE(Feed("\nX"));
    EXPECT_EQ(Screen.FRow, 5000);
    EXPECT_EQ(Screen.FLastRow, 5000);
    EXPECT_EQ(At(5000, 1), Cell{});
}

TEST_F(ScreenTest, LastCellOfRow5000IsOverwritten) {
    Feed(std::string(4999, '\n') + std::string(80, 'A') + "B");
    EXPECT_EQ(Screen.FRow, 5000);
    EXPECT_EQ(Screen.FCol, 80);
    EXPECT_EQ(At(5000, 79), (Cell{'A', 7}));
    EXPECT_EQ(At(5000, 80), (Cell{'B', 7}));
    EXPECT_LE(Screen.BufferLength(), MaxRows + 1);
}

TEST_F(ScreenTest, CursorMovesNeverPassRow5000) {
    for (const char* Move : {"\033[5B", "\033[200C", "\033[5B\033[200C", "\033[s\033[u"}) {
        Screen = TAnsiScreen();
        Feed(std::string(4999, '\n') + Move + "x");
        EXPECT_EQ(Screen.FRow, MaxRows) << Move;
        EXPECT_LE(Screen.BufferLength(), MaxRows + 1) << Move;
        EXPECT_TRUE(Feed("\n")) << Move;
    }
}

TEST_F(ScreenTest, WrapsAboveTheLastRowDoNotGrowTheBuffer) {
    // Each wrap adds a row at the end; moving back up each time would otherwise grow it forever.
    Feed(Repeat(std::string(80, 'X') + "\033[A", 20000));
    EXPECT_LE(Screen.BufferLength(), MaxRows + 1);
    EXPECT_EQ(Screen.FLastRow, 2);
}

TEST_F(ScreenTest, CursorStaysOnTheScreenAfterEverySequence) {
    const char* Sequences[] = {"\033[u",
                               "\033[0;0H",
                               "\033[999D",
                               "\033[999A",
                               "\033[99C",
                               "\033[255B",
                               "\t\t\t\t\t\t\t\t\t\t\t",
                               "\033[s",
                               "\n\n"};
    for (const char* First : Sequences) {
        for (const char* Second : Sequences) {
            Screen = TAnsiScreen();
            Feed(std::string(First) + Second);
            EXPECT_GE(Screen.FCol, 1);
            EXPECT_LE(Screen.FCol, Screen.FWidth);
            EXPECT_GE(Screen.FRow, 1);
            EXPECT_LE(Screen.FRow, MaxRows);
            // The next byte makes the cursor's row part of the picture.
            Feed("\033[m");
            EXPECT_LE(Screen.FRow, Screen.FLastRow);
            EXPECT_LT(Screen.FLastRow, Screen.BufferLength());
        }
    }
}

// Rows a move skips come into the picture blank when the next byte is read, as rows reached by
// line feeds do; a move made by the stream's last byte adds no row.
TEST_F(ScreenTest, MovesBelowThePictureBringInBlankRows) {
    Feed("\033[1;44mtop\033[20;1H");
    EXPECT_EQ(Screen.FRow, 20);
    EXPECT_EQ(Screen.FLastRow, 1);
    Feed("status\033[H!");
    EXPECT_EQ(Screen.FLastRow, 20);
    EXPECT_EQ(Screen.BufferLength(), 21);
    EXPECT_EQ(At(1, 1), (Cell{'!', 0x1F}));
    EXPECT_EQ(At(20, 1), (Cell{'s', 0x1F}));
    for (int Row = 2; Row < 20; ++Row)
        EXPECT_EQ(At(Row, 1), Cell{}) << Row;
}

} // namespace
