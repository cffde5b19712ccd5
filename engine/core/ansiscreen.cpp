// The cell grid and the buffer cursor.
#include "ansiscreen.h"
#include "artfile.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr size_t BlockSize = 4096;
} // namespace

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
    // The cursor stays on a cell that exists or is about to: column 1..FWidth, row 1..the buffer
    // length (one past the highest row) and never past the row limit.
    FCol = int32_t(std::clamp<int64_t>(X, 1, FWidth));
    FRow = int32_t(std::clamp<int64_t>(Y, 1, std::min<int64_t>(BufferLength(), MaxRows)));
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

void AnsiImage::Clear(size_t Count, int RowWidth) {
    Width = RowWidth;
    Rows.assign(Count, RecMessageLine(Width));
}

void AnsiImage::SetRowWidth(int RowWidth) {
    if (RowWidth == Width) return;
    Width = RowWidth;
    for (RecMessageLine& Row : Rows)
        Row.Resize(Width);
}

void RecMessageLine::Resize(int Width) {
    Cells.resize(size_t(Width));
    if (!Colours.empty()) Colours.resize(size_t(Width));
}

void RecMessageLine::SetColours(int From, int To, CellColours Own) {
    if (Colours.empty()) Colours.resize(Cells.size());
    std::fill(Colours.begin() + (From - 1), Colours.begin() + To, Own);
}

void RecMessageLine::Fill(int From, int To, Cell C, CellColours Own) {
    if (From > To) return;
    std::fill(Cells.begin() + (From - 1), Cells.begin() + To, C);
    if (!Colours.empty() || Own.Any()) SetColours(From, To, Own);
}

void RecMessageLine::Shift(int From, int To, int Count, Cell Blank, CellColours Own) {
    const int Span = To - From + 1;
    if (std::abs(Count) >= Span) return Fill(From, To, Blank, Own);
    const auto Move = [&](auto& Items) {
        const auto First = Items.begin() + (From - 1), Last = Items.begin() + To;
        if (Count > 0)
            std::move_backward(First, Last - Count, Last);
        else
            std::move(First - Count, Last, First);
    };
    Move(Cells);
    if (!Colours.empty()) Move(Colours);
    if (Count > 0)
        Fill(From, From + Count - 1, Blank, Own);
    else
        Fill(To + Count + 1, To, Blank, Own);
}
