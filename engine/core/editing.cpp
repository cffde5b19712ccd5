// The sequences that edit the grid rather than write to it: erasing in the picture, in a row and
// a run of cells, inserting and deleting rows and cells, and clearing the picture. Every cell they
// erase or bring in is a space in the current attribute and colours; the cursor stays.
#include "ansiscreen.h"

#include <algorithm>
#include <utility>

// ESC [ J (or 0 J): from the cursor to the end of the picture; 1 J: from its start to the cursor;
// 2 J: the picture starts afresh. Other modes have no effect.
void TAnsiScreen::EraseInDisplay() {
    switch (NextParam(FParams)) {
    case 0:
        KeepClear();
        FImage[FRow].Fill(FCol, FWidth, Blank(), FColours);
        BlankRows(FRow + 1, FLastRow);
        break;
    case 1:
        KeepClear();
        BlankRows(1, FRow - 1);
        FImage[FRow].Fill(1, FCol, Blank(), FColours);
        break;
    case 2: ClearPicture(); break;
    default: break;
    }
}

// ESC [ 1 K: from the row's start to the cursor; 2 K: the whole row; any other: from the cursor
// to the row's end.
void TAnsiScreen::EraseInLine() {
    const int32_t Mode = NextParam(FParams);
    KeepClear();
    FImage[FRow].Fill(Mode == 1 || Mode == 2 ? 1 : FCol, Mode == 1 ? FCol : FWidth, Blank(),
                      FColours);
}

// ESC [ n X: n cells from the cursor, within the row.
void TAnsiScreen::EraseCharacters() {
    const int64_t N = Count();
    KeepClear();
    FImage[FRow].Fill(FCol, int(std::min<int64_t>(FCol + N - 1, FWidth)), Blank(), FColours);
}

void TAnsiScreen::BlankRows(int From, int To) {
    if (From <= To) FImage.BlankRows(size_t(From), size_t(To), Blank(), FColours, FWidth);
}

// ESC [ n L: n blank rows at the cursor's row; the rows from there move down and the picture
// grows by n rows, up to the row limit, past which rows are dropped.
void TAnsiScreen::InsertLines() {
    const int64_t N = Count();
    if (FRow > FLastRow) return; // the interpreter makes the cursor's row part of the picture
    KeepClear();
    const int32_t Last = int32_t(std::min<int64_t>(FLastRow + N, MaxRows));
    if (FImage.size() < size_t(Last) + 1) FImage.resize(size_t(Last) + 1);
    const int32_t Inserted = int32_t(std::min<int64_t>(N, Last - FRow + 1));
    FImage.Rotate(size_t(FRow), size_t(Last) + 1 - size_t(Inserted), size_t(Last) + 1);
    FLastRow = Last;
    BlankRows(FRow, FRow + Inserted - 1);
}

// ESC [ n M: n rows from the cursor's row deleted; the rows below move up and blank rows come in
// at the picture's last row.
void TAnsiScreen::DeleteLines() {
    const int64_t N = Count();
    if (FRow > FLastRow) return;
    KeepClear();
    const int32_t Deleted = int32_t(std::min<int64_t>(N, FLastRow - FRow + 1));
    FImage.Rotate(size_t(FRow), size_t(FRow) + size_t(Deleted), size_t(FLastRow) + 1);
    BlankRows(FLastRow - Deleted + 1, FLastRow);
}

// ESC [ n @: n blank cells at the cursor; the row's end falls off.
void TAnsiScreen::InsertCharacters() {
    const int64_t N = Count();
    KeepClear();
    FImage[FRow].Shift(FCol, FWidth, int(std::min<int64_t>(N, FWidth)), Blank(), FColours);
}

// ESC [ n P: n cells at the cursor deleted; the rest of the row moves left, blanks come in at its
// end.
void TAnsiScreen::DeleteCharacters() {
    const int64_t N = Count();
    KeepClear();
    FImage[FRow].Shift(FCol, FWidth, -int(std::min<int64_t>(N, FWidth)), Blank(), FColours);
}

// The picture starts afresh: no cells, the cursor home, the attribute and colours kept. What was
// there before is kept aside until something is drawn, in case the stream ends first.
void TAnsiScreen::ClearPicture() {
    const int Width = FImage.RowWidth();
    if (!FBeforeClear) FBeforeClear = Picture{std::move(FImage), FLastRow, FRow, FCol};
    FImage.Clear(2, Width);
    FLastRow = 1;
    FRow = 1;
    FCol = 1;
}

void TAnsiScreen::EndOfStream() {
    if (!FBeforeClear) return;
    FImage = std::move(FBeforeClear->Image);
    FLastRow = FBeforeClear->LastRow;
    FRow = FBeforeClear->Row;
    FCol = FBeforeClear->Column;
    FBeforeClear.reset();
}
