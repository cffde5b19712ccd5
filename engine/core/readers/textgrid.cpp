#include "textgrid.h"

#include <algorithm>

namespace {
constexpr int DefaultWidth = 80;
constexpr int TabWidth = 8;
constexpr int FirstRows = 64; // the first chunk of rows; later chunks double the grid
} // namespace

TextGrid::TextGrid(int Width, uint8_t StartAttr, size_t RowsExpected)
    : Attr(StartAttr), Picture(BlankPicture(Width == 0 ? DefaultWidth : Width, 0)) {
    Rows = int(std::min<int64_t>(MaxPictureRows, MaxPictureCells / Picture.Width));
    const size_t Reserved = std::clamp<size_t>(RowsExpected, FirstRows, size_t(Rows));
    Picture.Cells.reserve(Reserved * size_t(Picture.Width));
    RowCleared.reserve(Reserved);
}

bool TextGrid::NextRow() {
    if (CursorRow + 1 >= Rows) return false;
    ++CursorRow;
    CursorColumn = 0;
    CursorLine = nullptr;
    return true;
}

bool TextGrid::PutWrapping(std::span<const uint8_t> Text) {
    // Row by row, the cursor in locals: the cells are bytes that may alias the members.
    const uint8_t CellAttr = Attr;
    while (!Text.empty()) {
        if (CursorLine == nullptr) CursorLine = Line(CursorRow);
        const size_t Count = std::min(Text.size(), size_t(Picture.Width - CursorColumn));
        Cell* Out = CursorLine + CursorColumn;
        for (size_t I = 0; I < Count; ++I)
            Out[I] = Cell{Text[I], CellAttr};
        Text = Text.subspan(Count);
        CursorColumn += int(Count);
        if (CursorColumn == Picture.Width) {
            CursorColumn = Picture.Width - 1; // where it stays on the last row
            if (!NextRow()) return false;
        }
    }
    return true;
}

void TextGrid::Tab() {
    CursorColumn = std::min(CursorColumn + TabWidth, Picture.Width - 1);
}

void TextGrid::MoveTo(int64_t Row, int64_t Column) {
    CursorRow = int(std::clamp<int64_t>(Row, 0, Rows - 1));
    CursorColumn = int(std::clamp<int64_t>(Column, 0, Picture.Width - 1));
    CursorLine = nullptr;
}

void TextGrid::ClearToEndOfRow() {
    Cell* Cells = Line(CursorRow);
    std::fill(Cells + CursorColumn, Cells + Picture.Width, Cell{' ', Attr});
}

void TextGrid::ClearScreen() {
    ++Generation;
    Picture.Height = 0;
    CursorRow = 0;
    CursorColumn = 0;
    CursorLine = nullptr;
}

void TextGrid::Grow(int Needed) {
    int NewRows = std::max({Needed, FirstRows, Allocated * 2});
    const int Reserved = int(Picture.Cells.capacity() / size_t(Picture.Width));
    if (Needed <= Reserved) NewRows = std::min(NewRows, Reserved); // no move while there is room
    NewRows = std::min(NewRows, Rows);
    // New rows are blank: they belong to the current screen.
    Picture.Cells.resize(size_t(NewRows) * size_t(Picture.Width));
    RowCleared.resize(size_t(NewRows), Generation);
    Allocated = NewRows;
    CursorLine = nullptr; // the cells may have moved
}

void TextGrid::Blank(int Row) {
    const auto First = Picture.Cells.begin() + ptrdiff_t(Row) * Picture.Width;
    std::fill(First, First + Picture.Width, Cell{});
    RowCleared[size_t(Row)] = Generation;
}

TextPicture TextGrid::Finish() && {
    const int Drawn = std::min(Picture.Height, Allocated);
    for (int Row = 0; Row < Drawn; ++Row)
        if (RowCleared[size_t(Row)] != Generation) Blank(Row);
    // Rows counted but never drawn on are blank; rows of an earlier screen below it are dropped.
    // A grid much larger than the picture is copied down to its size.
    Picture.Cells.resize(size_t(Picture.Height) * size_t(Picture.Width));
    if (Picture.Cells.capacity() - Picture.Cells.size() > Picture.Cells.size() / 8)
        Picture.Cells.shrink_to_fit();
    return std::move(Picture);
}

TextPicture TextGrid::Snapshot() const {
    TextPicture Copy;
    Copy.Width = Picture.Width;
    Copy.Height = Picture.Height;
    Copy.Palette = Picture.Palette;
    Copy.Font = Picture.Font;
    Copy.Blink = Picture.Blink;
    Copy.Colours = Picture.Colours;
    // The rows Finish keeps, blanked as it blanks them.
    const int Drawn = std::min(Picture.Height, Allocated);
    Copy.Cells.reserve(size_t(Picture.Height) * size_t(Picture.Width));
    Copy.Cells.assign(Picture.Cells.begin(),
                      Picture.Cells.begin() + ptrdiff_t(Drawn) * Picture.Width);
    for (int Row = 0; Row < Drawn; ++Row) {
        if (RowCleared[size_t(Row)] == Generation) continue;
        const auto First = Copy.Cells.begin() + ptrdiff_t(Row) * Picture.Width;
        std::fill(First, First + Picture.Width, Cell{});
    }
    Copy.Cells.resize(size_t(Picture.Height) * size_t(Picture.Width));
    return Copy;
}
