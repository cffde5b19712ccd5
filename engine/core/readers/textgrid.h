// The cursor and the growing grid that the text formats (PCBoard, Avatar) draw into. They share
// the ANSI interpreter's conventions: characters wrap at the width, LF goes to column 1 of the next
// row, CR to column 1, TAB 8 columns on (no further than the last column).
//
// Rows are added as the text needs them, up to MaxPictureRows (fewer for a width whose rows would
// pass MaxPictureCells). A row counts towards the picture's height once a cell of it is drawn or
// once the cursor is on it when a further byte is read: a row that only the very last byte of the
// file reached (a closing line feed) is not counted.
//
// The grid grows in chunks of rows and never beyond the limits, into room reserved for the rows the
// reader expects. A cleared screen is cleared lazily: a row is blanked when it is next drawn on, or
// when the picture is finished.
#pragma once

#include "controlbytes.h"
#include "readers.h"
#include "textpicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class TextGrid {
public:
    // Width columns, 80 when 0; room for RowsExpected rows (within the limits) is reserved. Throws
    // FormatError for a width no picture can have.
    TextGrid(int Width, uint8_t Attr, size_t RowsExpected);

    uint8_t Attr; // the attribute characters are drawn with

    int Row() const { return CursorRow; }
    int Column() const { return CursorColumn; }

    // The reader is about to read another byte: the cursor's row, and every row above it, count.
    void Reach() {
        if (CursorRow >= Picture.Height) Picture.Height = CursorRow + 1;
    }
    // Draws Ch at the cursor and moves it on, to the next row after the last column. False when
    // the last cell of the last row was drawn: the picture is full and reading stops.
    bool Put(uint8_t Ch) {
        if (CursorLine == nullptr) CursorLine = Line(CursorRow);
        CursorLine[CursorColumn] = Cell{Ch, Attr};
        if (CursorColumn + 1 < Picture.Width) {
            ++CursorColumn;
            return true;
        }
        return NextRow();
    }
    // Draws each of Text's bytes as Put does, in one go; a run that ends inside the row at once.
    bool Put(std::span<const uint8_t> Text) {
        if (CursorLine == nullptr || CursorColumn + Text.size() >= size_t(Picture.Width))
            return PutWrapping(Text);
        Cell* Out = CursorLine + CursorColumn;
        const uint8_t CellAttr = Attr;
        for (const uint8_t Ch : Text)
            *Out++ = Cell{Ch, CellAttr};
        CursorColumn += int(Text.size());
        return true;
    }
    // Column 1 of the next row. False on the last row the picture can have: reading stops.
    bool LineFeed() { return NextRow(); }
    void CarriageReturn() { CursorColumn = 0; }
    void Tab();
    // Moves the cursor to a row and column counted from 0, kept within the picture's limits.
    void MoveTo(int64_t Row, int64_t Column);
    // Blanks the cursor's row from the cursor to its end: spaces in the current attribute.
    void ClearToEndOfRow();
    // Starts the picture again: no rows, the cursor at the top left. The attribute is kept.
    void ClearScreen();
    // The picture drawn: Height rows of Width cells.
    TextPicture Finish() &&;

private:
    TextPicture Picture; // Width and Height final; Cells the grid, in chunks of rows
    int Rows = 0;        // the row limit
    int CursorRow = 0;
    int CursorColumn = 0;
    int Allocated = 0;                // rows in Picture.Cells
    Cell* CursorLine = nullptr;       // the cursor's row as Line gave it; null when it moves
    uint64_t Generation = 0;          // screens cleared so far
    std::vector<uint64_t> RowCleared; // a row's cells are blank or drawn since this generation

    bool NextRow();
    bool PutWrapping(std::span<const uint8_t> Text);
    Cell* Line(int Row) {
        if (Row >= Allocated) Grow(Row + 1);
        if (RowCleared[size_t(Row)] != Generation) Blank(Row);
        if (Row >= Picture.Height) Picture.Height = Row + 1;
        return &Picture.Cells[size_t(Row) * size_t(Picture.Width)];
    }
    void Grow(int Needed);
    void Blank(int Row);
};

// What the text formats' readers share: the art, the read position, the grid, and the loop that
// draws runs of plain characters in one go and hands every other byte (those marked in Special)
// to the reader's Byte(C), which reads what follows it from Pos and returns false to stop.
template <class Reader> class TextStreamReader {
public:
    TextPicture Read() && {
        while (Pos < Art.size()) {
            Grid.Reach();
            if (const size_t Run = TextRun(); Run > 0) {
                const bool More = Grid.Put(Art.subspan(Pos, Run));
                Pos += Run;
                if (!More) break;
            } else if (!Control(Art[Pos++])) {
                break;
            }
        }
        return std::move(Grid).Finish();
    }

protected:
    TextStreamReader(ArtBytes Art, int Width, uint8_t Attr, const std::array<bool, 256>& Special)
        : Art(Art), Grid(Width, Attr, size_t(std::count(Art.begin(), Art.end(), LF)) + 1),
          SpecialBytes(Special) {}

    ArtBytes Art;
    size_t Pos = 0; // the next byte to read
    TextGrid Grid;

private:
    const std::array<bool, 256>& SpecialBytes;

    // The control bytes every text format shares, then the reader's own; false when reading
    // stops.
    bool Control(uint8_t C) {
        switch (C) {
        case LF: return Grid.LineFeed();
        case CR: Grid.CarriageReturn(); return true;
        case TAB: Grid.Tab(); return true;
        case SUB: return false;
        default: return static_cast<Reader*>(this)->Byte(C);
        }
    }

    // The number of bytes from Pos that are plain characters.
    size_t TextRun() const {
        size_t End = Pos;
        while (End < Art.size() && !SpecialBytes[Art[End]])
            ++End;
        return End - Pos;
    }
};
