// Creation, the two resets and the cursor primitives.
#include "engine_fixture.h"

namespace {

// Rows count from 1, as the cursor does, so a fresh buffer of two elements holds index 0 and row
// 1. The length is asserted first because a shorter buffer would make the indexing below it
// invalid; a failed ASSERT leaves this helper only, and the calling test goes on.
void ExpectFreshBuffer(const TANSIPaintbox& Box) {
    ASSERT_EQ(Box.BufferLength(), 2);
    EXPECT_EQ(Box.FImage[0], RecMessageLine{});
    EXPECT_EQ(Box.FImage[1], RecMessageLine{});
}

TEST_F(EngineTest, CreateSetsEveryField) {
    EXPECT_EQ(Box.FAttr, 7);
    EXPECT_EQ(Box.FFont, &Font);
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY, Box.FPixelX, Box.FPixelY), std::tuple(1, 1, 0, 0));
    ExpectFreshBuffer(Box);
    EXPECT_EQ(Box.FParams, "");
    EXPECT_EQ(Box.FLastRow, 1);
    EXPECT_EQ(Box.FState, 0);
    EXPECT_EQ(std::tie(Box.FSavedX, Box.FSavedY), std::tuple(0, 0));
    // The cell size stays zero until Reset takes it from the font, yet the bitmap is already sized
    // from CharWidth.
    EXPECT_EQ(std::tie(Box.FCellWidth, Box.FCellHeight), std::tuple(0, 0));
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow, Box.FWidth), std::tuple(1, 1, 80));
    // The bitmap has room for 132 columns even while FWidth is 80.
    EXPECT_EQ(Box.Bitmap().width(), 132 * Box.CharWidth());
    EXPECT_EQ(Box.Bitmap().height(), 100);
}

TEST_F(EngineTest, ResetStartsAFreshPictureAndKeepsWidthSavedCursorAndPalette) {
    Box.FWidth = 132;
    Box.LoadDefaultPalette();
    // Leaves something in each field to be reset: A and B move the cursor to column 3 of row 1,
    // which is saved; the line feeds and C reach row 3; the unfinished sequence at the end leaves
    // the parser in mid-parameter.
    Feed("\033[1;44mAB\033[s\n\nC\033[5");
    Box.MoveDrawCursor(7, 3);
    Box.Reset();

    ExpectFreshBuffer(Box);
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow, Box.FLastRow, Box.FAttr), std::tuple(1, 1, 1, 7));
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY, Box.FPixelX, Box.FPixelY), std::tuple(1, 1, 0, 0));
    EXPECT_EQ(Box.FState, 0);
    EXPECT_EQ(Box.FParams, "");
    EXPECT_EQ(Box.FWidth, 132);
    EXPECT_EQ(std::tie(Box.FSavedX, Box.FSavedY), std::tuple(3, 1));
    EXPECT_EQ(Box.FPalette[6], (TDosColor{173, 85, 0}));
    EXPECT_EQ(Box.FCellWidth, Box.CharWidth());
    EXPECT_EQ(Box.FCellHeight, Box.CharHeight());
    EXPECT_EQ(Box.Bitmap().width(), 132 * Box.FCellWidth);
    EXPECT_EQ(Box.Bitmap().height(), 100);
}

TEST_F(EngineTest, ClearCanvasLeavesCursorsAlone) {
    Feed("AB\n\nC");
    Box.ClearCanvas();
    ExpectFreshBuffer(Box);
    // Each line feed also returned to column 1, so C left the cursor at column 2 of row 3, now
    // past the end of the two-element buffer.
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow, Box.FLastRow), std::tuple(2, 3, 3));
    EXPECT_EQ(Box.Bitmap().size(), QSize(132 * Box.FCellWidth, 100));
}

TEST_F(EngineTest, PutCharWrapsAndAppendsARowAtTheEnd) {
    Box.FImage.resize(11);
    Box.GotoXY(80, 3);
    EXPECT_FALSE(Box.PutChar('Z'));
    EXPECT_EQ(At(3, 80), (Cell{'Z', 7}));
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(1, 4));
    // The wrap adds an element although row 4 already lay within the 11.
    EXPECT_EQ(Box.BufferLength(), 12);
}

TEST_F(EngineTest, PutCharOnTheLastCellOfRow5000Stays) {
    Box.FImage.resize(MaxRows + 1);
    Box.GotoXY(80, MaxRows);
    // True means the cursor could not advance: at the row limit it neither wraps nor lengthens the
    // buffer.
    EXPECT_TRUE(Box.PutChar('Z'));
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(80, MaxRows));
    EXPECT_EQ(Box.BufferLength(), MaxRows + 1);
}

// Any row of the screen up to the row limit, whatever the buffer holds so far.
TEST_F(EngineTest, GotoXYClampsToTheScreen) {
    struct Row {
        int64_t X, Y;
        int Length;
        int Column, RowWanted;
    };
    for (const Row& R : std::vector<Row>{{200, 1, 2, 80, 1},
                                         {1, 50, 4, 1, 50},
                                         {1, MaxRows + 1, 2, 1, MaxRows},
                                         {0, 0, 4, 1, 1},
                                         {-5, -5, 4, 1, 1},
                                         {80, 3, 4, 80, 3},
                                         {1, 9000, MaxRows + 1, 1, MaxRows}}) {
        Box.FImage.resize(size_t(R.Length));
        Box.GotoXY(R.X, R.Y);
        EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tie(R.Column, R.RowWanted))
            << "GotoXY(" << R.X << ", " << R.Y << ") on " << R.Length << " rows";
    }
}

TEST_F(EngineTest, MoveDrawCursorComputesThePixelOrigin) {
    Box.Reset();
    // Set after Reset, which would overwrite both with the font's cell size.
    Box.FCellWidth = 9;
    Box.FCellHeight = 16;
    Box.MoveDrawCursor(26, 2);
    // Origins count from zero: (26 - 1) * 9 = 225 and (2 - 1) * 16 = 16.
    EXPECT_EQ(std::tie(Box.FDrawX, Box.FDrawY, Box.FPixelX, Box.FPixelY),
              std::tuple(26, 2, 225, 16));
    EXPECT_EQ(std::tie(Box.FCol, Box.FRow), std::tuple(1, 1));
}

} // namespace
