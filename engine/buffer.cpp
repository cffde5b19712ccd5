// Creation, reset, the cell buffer and the two cursors.
#include "tansiscreenpaintbox.h"

#include <algorithm>

namespace {
constexpr int StartColumns = 132; // the bitmap's width in cells before anything is drawn
constexpr int StartHeight = 100;  // the bitmap's height in pixels before anything is drawn
} // namespace

TANSIPaintbox::TANSIPaintbox(const QFont* AFont) : FFont(AFont) {
    RegisterConsoleFontFallback();
    ClearBuffer();
    // The canvas does not carry FFont yet: the start width comes from its own font.
    SetBitmapSize(StartColumns * CharWidth(), StartHeight);
    ResetEscape();
}

void TANSIPaintbox::ResetCursors() {
    FPixelX = 0;
    FPixelY = 0;
    FDrawX = 1;
    FCol = 1;
    FRow = 1;
    FDrawY = 1;
    FAttr = DefaultAttr;
    FLastRow = 1;
}

void TANSIPaintbox::ClearBuffer() {
    FImage.Clear(2, MaxColumns);
    FLook = {};
}

void TANSIPaintbox::Reset() {
    EraseBitmap();
    ResetCursors();
    ClearBuffer();
    MeasureCell();
    SetBitmapSize(FCellWidth * StartColumns, StartHeight);
    ResetEscape();
}

void TANSIPaintbox::ClearCanvas() {
    EraseBitmap();
    ClearBuffer();
    MeasureCell();
    SetBitmapSize(FCellWidth * StartColumns, StartHeight);
}

bool TANSIPaintbox::PutChar(uint8_t C) {
    FImage[FRow][FCol] = Cell{C, FAttr};
    if (FCol < FWidth) {
        ++FCol;
        return false;
    }
    if (FRow == MaxRows) return true; // the last cell of the picture: later characters overwrite it
    FCol = 1;
    ++FRow;
    // A wrap always adds a row at the end, wherever the cursor is. Past MaxRows + 1 rows such a
    // row could never be reached nor drawn, so the buffer stops growing there.
    if (FImage.size() <= size_t(MaxRows)) FImage.emplace_back();
    return false;
}

void TANSIPaintbox::GotoXY(int64_t X, int64_t Y) {
    // The cursor stays on a cell that exists or is about to: column 1..FWidth, row 1..the buffer
    // length (one past the highest row) and never past the row limit.
    FCol = int32_t(std::clamp<int64_t>(X, 1, FWidth));
    FRow = int32_t(std::clamp<int64_t>(Y, 1, std::min<int64_t>(BufferLength(), MaxRows)));
}

void TANSIPaintbox::MoveDrawCursor(int32_t X, int32_t Y) {
    FDrawX = X;
    FDrawY = Y;
    // Wrapping 32-bit arithmetic, done unsigned so that it is defined.
    FPixelX = int32_t((uint32_t(X) - 1u) * FCellWidth);
    FPixelY = int32_t((uint32_t(Y) - 1u) * FCellHeight);
}

void AnsiImage::Clear(size_t Count, int RowWidth) {
    Width = RowWidth;
    Rows.assign(Count, RecMessageLine(Width));
}

void AnsiImage::SetRowWidth(int RowWidth) {
    if (RowWidth == Width) return;
    Width = RowWidth;
    for (RecMessageLine& Row : Rows)
        Row.Cells.resize(size_t(Width));
}
