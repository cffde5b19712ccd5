// The grid cleared, the buffer cursor: storing cells, moving, and reading a file into the
// interpreter.
#include "ansiscreen.h"
#include "artfile.h"

#include <algorithm>

namespace {
constexpr size_t BlockSize = 4096;
} // namespace

void TAnsiScreen::ClearGrid() {
    ClearCells();
    FCol = 1;
    FRow = 1;
    FLastRow = 1;
    FAttr = DefaultAttr;
    FColours = {};
    FFromT = {};
    FIceColours.reset();
    ResetEscape();
}

bool TAnsiScreen::PutChar(uint8_t C) {
    KeepClear();
    FImage[FRow].Set(FCol, Cell{C, FAttr}, FColours);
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

void TAnsiScreen::GotoXY(int64_t X, int64_t Y) {
    // The whole screen is there from the start, as on a terminal: any row up to the row limit.
    // Rows the cursor skips come into the picture blank when the interpreter next takes a byte.
    FCol = int32_t(std::clamp<int64_t>(X, 1, FWidth));
    FRow = int32_t(std::clamp<int64_t>(Y, 1, MaxRows));
}

void TAnsiScreen::ReadBlocks(ByteSource& File, int64_t End) {
    uint8_t Block[BlockSize];
    for (int64_t Done = 0; Done < End;) {
        const size_t Got = File.Read(Block, size_t(std::min<int64_t>(BlockSize, End - Done)));
        if (Got == 0 || ProcessBuffer(Block, Got)) break;
        Done += int64_t(Got);
    }
    EndOfStream();
}
