// The sequences that edit the grid: erasing in the picture, a row or a run of cells, inserting and
// deleting rows and cells, and clearing the picture, on a picture of three rows:
//   ABC
//   DEF
//   GHI
#include "engine_fixture.h"

#include <vector>

namespace {

// Runs escape sequences that erase, insert, delete and clear against a small picture and compares
// the engine's grid afterwards. Each entry of the table gives an input, the cursor and last row it
// must leave, and sample cells; one parameterised test feeds the picture, then the input, and ends
// the stream where asked. The plain tests press the same edits against the row limit, the last
// column and a loaded file. Rows and columns count from 1.
constexpr uint32_t Red = CellColours::Rgb(255, 0, 0);

// Character and attribute 0 stand for a cell nothing has written, while an erased one holds a
// space. Colours left out still demand that the cell has no exact colours.
struct Want {
    int Row, Column;
    uint8_t Ch, Attr;
    CellColours Colours = {};
};

const Cell Space{' ', 7};

struct EditCase {
    const char* Name;
    std::string Input; // after the three rows, with the cursor then on row 3, column 4
    bool EndOfStream;  // the stream ends after the input
    int Row, Column, LastRow;
    std::vector<Want> Cells;
};

// The count of X is taken modulo 256: 258 - 256 = 2, so columns 2 and 3 go blank and 4 stays
// unwritten. With Y and Z in columns 79 and 80, a cell inserted at 78 moves Y to 80 and drops Z. A
// clear empties the grid, but if the stream ends before anything is drawn, the earlier picture and
// cursor are back; an erase counts as drawing, while moves, line breaks and colours do not.
const std::vector<EditCase> EditCases = {
    {"EraseToTheEnd",
     "\033[2;2H\033[J",
     false,
     2,
     2,
     3,
     {{1, 3, 'C', 7}, {2, 1, 'D', 7}, {2, 2, ' ', 7}, {2, 80, ' ', 7}, {3, 1, ' ', 7}}},
    {"EraseToTheEndMode0", "\033[2;2H\033[0J", false, 2, 2, 3, {{2, 1, 'D', 7}, {3, 80, ' ', 7}}},
    {"EraseFromTheStart",
     "\033[2;2H\033[1J",
     false,
     2,
     2,
     3,
     {{1, 1, ' ', 7}, {1, 80, ' ', 7}, {2, 2, ' ', 7}, {2, 3, 'F', 7}, {3, 1, 'G', 7}}},
    {"EraseOtherModesDoNothing", "\033[2;2H\033[3J", false, 2, 2, 3, {{1, 1, 'A', 7}}},
    {"EraseRowToTheCursor",
     "\033[2;2H\033[1K",
     false,
     2,
     2,
     3,
     {{1, 1, 'A', 7}, {2, 1, ' ', 7}, {2, 2, ' ', 7}, {2, 3, 'F', 7}, {2, 4, 0, 0}}},
    {"ErasingTakesTheAttributeAndColours",
     "\033[44m\033[0;255;0;0t\033[2;2H\033[K",
     false,
     2,
     2,
     3,
     {{2, 1, 'D', 7}, {2, 2, ' ', 0x17, {0, Red}}, {2, 80, ' ', 0x17, {0, Red}}}},
    {"EraseCells",
     "\033[1;2H\033[X",
     false,
     1,
     2,
     3,
     {{1, 1, 'A', 7}, {1, 2, ' ', 7}, {1, 3, 'C', 7}}},
    {"EraseCellsCountModulo256",
     "\033[1;2H\033[258X",
     false,
     1,
     2,
     3,
     {{1, 2, ' ', 7}, {1, 3, ' ', 7}, {1, 4, 0, 0}}},
    {"EraseCellsStopsAtTheRowEnd",
     "\033[1;79H\033[9X",
     false,
     1,
     79,
     3,
     {{1, 78, 0, 0}, {1, 79, ' ', 7}, {1, 80, ' ', 7}, {2, 1, 'D', 7}}},
    {"InsertRow",
     "\033[2;2H\033[L",
     false,
     2,
     2,
     4,
     {{1, 1, 'A', 7}, {2, 1, ' ', 7}, {2, 80, ' ', 7}, {3, 1, 'D', 7}, {4, 3, 'I', 7}}},
    {"InsertRows", "\033[1;1H\033[2L", false, 1, 1, 5, {{2, 1, ' ', 7}, {3, 1, 'A', 7}}},
    {"DeleteRow",
     "\033[2;2H\033[M",
     false,
     2,
     2,
     3,
     {{1, 1, 'A', 7}, {2, 1, 'G', 7}, {3, 1, ' ', 7}, {3, 80, ' ', 7}}},
    {"DeleteMoreRowsThanThereAre",
     "\033[2;1H\033[9M",
     false,
     2,
     1,
     3,
     {{1, 1, 'A', 7}, {2, 1, ' ', 7}, {3, 1, ' ', 7}}},
    {"InsertCells",
     "\033[1;2H\033[2@",
     false,
     1,
     2,
     3,
     {{1, 1, 'A', 7}, {1, 2, ' ', 7}, {1, 3, ' ', 7}, {1, 4, 'B', 7}, {1, 5, 'C', 7}}},
    {"InsertedCellsPushTheRowEndOff",
     "\033[1;79HYZ\033[1;78H\033[@",
     false,
     1,
     78,
     3,
     {{1, 78, ' ', 7}, {1, 79, 0, 0}, {1, 80, 'Y', 7}}},
    {"DeleteCell",
     "\033[1;1H\033[P",
     false,
     1,
     1,
     3,
     {{1, 1, 'B', 7}, {1, 2, 'C', 7}, {1, 3, 0, 0}, {1, 80, ' ', 7}}},
    {"DeleteMoreCellsThanThereAre",
     "\033[1;2H\033[999P",
     false,
     1,
     2,
     3,
     {{1, 1, 'A', 7}, {1, 2, ' ', 7}, {1, 80, ' ', 7}}},
    {"ShiftedCellsKeepTheirColours",
     "\033[1;1H\033[1;255;0;0tX\033[0m\033[1;1H\033[@",
     false,
     1,
     1,
     3,
     {{1, 1, ' ', 7}, {1, 2, 'X', 7, {Red, 0}}, {1, 3, 'B', 7}}},
    {"ClearStartsAfresh", "\033[44m\033[2JX", false, 1, 2, 1, {{1, 1, 'X', 0x17}, {1, 2, 0, 0}}},
    {"ClearWithoutEndIsEmpty", "\033[2J", false, 1, 1, 1, {{1, 1, 0, 0}}},
    {"ClearAtTheEndKeepsThePicture", "\033[2J", true, 3, 4, 3, {{1, 1, 'A', 7}, {3, 3, 'I', 7}}},
    {"MovesAfterTheClearDrawNothing",
     "\033[2J\033[9;9H\r\n\033[31m",
     true,
     3,
     4,
     3,
     {{1, 1, 'A', 7}}},
    {"TwoClearsKeepThePictureBeforeThem", "\033[2J\n\033[2J", true, 3, 4, 3, {{2, 1, 'D', 7}}},
    {"ErasingAfterTheClearDraws", "\033[2J\033[K", true, 1, 1, 1, {{1, 1, ' ', 7}}},
    {"LastFrameStays", "\033[2JX\033[2J", true, 1, 2, 1, {{1, 1, 'X', 7}}},
};

class EditTest : public EngineTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, LeavesCursorAndCells) {
    const EditCase& C = GetParam();
    Feed("ABC\r\nDEF\r\nGHI");
    Feed(C.Input);
    if (C.EndOfStream) Box.EndOfStream();
    EXPECT_EQ(Box.FRow, C.Row);
    EXPECT_EQ(Box.FCol, C.Column);
    EXPECT_EQ(Box.FLastRow, C.LastRow);
    for (const Want& W : C.Cells) {
        EXPECT_EQ(At(W.Row, W.Column), (Cell{W.Ch, W.Attr}))
            << "row " << W.Row << " column " << W.Column;
        EXPECT_EQ(Box.FImage[size_t(W.Row)].ColoursAt(W.Column), W.Colours)
            << "row " << W.Row << " column " << W.Column;
    }
}

INSTANTIATE_TEST_SUITE_P(Editing, EditTest, testing::ValuesIn(EditCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(EngineTest, InsertedRowsPushRowsPastTheRowLimitOff) {
    // The line feeds take the cursor from row 1 to 1 + (MaxRows - 3) = MaxRows - 2, so A, B and C
    // fill the last three rows. Two rows up is A's row again, and two rows inserted there move A
    // to MaxRows.
    Feed(std::string(MaxRows - 3, '\n') + "A\r\nB\r\nC\033[2A\033[2L");
    EXPECT_EQ(Box.FRow, MaxRows - 2);
    EXPECT_EQ(Box.FLastRow, MaxRows);
    EXPECT_LE(Box.BufferLength(), MaxRows + 1);
    EXPECT_EQ(At(MaxRows, 1), (Cell{'A', 7})); // B and C fell off
    EXPECT_EQ(At(MaxRows - 2, 1), Space);
    // Counts far beyond the three rows left must not lengthen the grid, and Feed still returns
    // false. It turns true below, once a line feed is due past row MaxRows.
    EXPECT_FALSE(Feed("\033[255L\033[255M\033[255@\033[255P"));
    EXPECT_EQ(Box.FLastRow, MaxRows);
    EXPECT_LE(Box.BufferLength(), MaxRows + 1);
    EXPECT_TRUE(Feed("\033[9B\n"));
}

// Each edit starts in the corner of a 40-column grid whose first row is exactly full. The Z
// written afterwards shows whether the edit left a cursor and rows that can still be written to.
TEST_F(EngineTest, EditingAtTheLastRowAndColumnStaysInside) {
    Box.FWidth = 40;
    for (const char* Edit : {"\033[L", "\033[M", "\033[@", "\033[P", "\033[X", "\033[J", "\033[1J",
                             "\033[K", "\033[1K", "\033[2K", "\033[2J"}) {
        Box.Reset();
        // Row 1 full, its last cell red; the cursor on the last cell of row 2, the last row.
        Feed(std::string(39, 'x') + "\033[1;255;0;0tY\033[2;40H" + Edit + "Z");
        EXPECT_LE(Box.FCol, Box.FWidth) << Edit;
        EXPECT_LE(Box.FRow, Box.BufferLength()) << Edit;
        EXPECT_LE(Box.FLastRow, 3) << Edit;
        for (int Row = 1; Row <= Box.FLastRow; ++Row) {
            const RecMessageLine& Line = Box.FImage[size_t(Row)];
            // A row keeps either no exact colours or one entry for each of its cells; shifting one
            // list without the other would pair cells with their neighbours' colours.
            EXPECT_TRUE(Line.Colours.empty() || Line.Colours.size() == Line.Cells.size()) << Edit;
        }
    }
}

TEST_F(EngineTest, LoadedFileEndingInAClearShowsItsLastFrame) {
    TempFolder Folder;
    Box.Reset();
    ASSERT_TRUE(Box.LoadFromFile(
        Folder.Write("frames.ans", ArtWithSauce("one\r\ntwo\033[2J\033[1;1Hlast\033[2J\033[H"))));
    // The second clear and the move after it draw nothing, so "last" stays in columns 1 to 4,
    // without the first frame's second row.
    EXPECT_EQ(Box.FLastRow, 1);
    EXPECT_EQ(At(1, 1), (Cell{'l', 7}));
    EXPECT_EQ(At(1, 5), Cell{});
}

} // namespace
