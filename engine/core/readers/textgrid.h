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
// when the picture is finished; a copy of the picture so far has such rows blank and leaves the
// grid as it is.
#pragma once

#include "controlbytes.h"
#include "readers.h"
#include "textpicture.h"

#include <algorithm>
#include <array>
#include <cstddef>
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
    // The picture Finish would give now, copied; the grid is left as it is.
    TextPicture Snapshot() const;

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
// to the reader's Byte(C), which reads what follows it from Pos and returns false to stop. A code
// the art's end cuts off sets Pos to the end (see CutOffCode), so that reading stops between codes.
//
// The loop reads the whole art at once (Read), or up to an offset at a time (StepTo): a run of
// characters is split at the offset, a code that starts before it is read whole, and so are the
// bytes that show a reader what a byte before the offset is (see ReadOnTo).
template <class Reader> class TextStreamReader {
public:
    TextPicture Read() && {
        ReadTo<false>(Art.size());
        return std::move(Grid).Finish();
    }

    // As TextStepper::StepTo.
    bool StepTo(size_t Offset) { return ReadTo<true>(std::min(Offset, Art.size())); }
    size_t Position() const { return Pos; }
    TextPicture Picture() const { return Grid.Snapshot(); }
    int CursorRow() const { return Grid.Row(); }
    int CursorColumn() const { return Grid.Column(); }

protected:
    TextStreamReader(ArtBytes Art, int Width, uint8_t Attr, const std::array<bool, 256>& Special)
        : Art(Art), Grid(Width, Attr, size_t(std::count(Art.begin(), Art.end(), LF)) + 1),
          SpecialBytes(Special) {}

    ArtBytes Art;
    size_t Pos = 0; // the next byte to read
    TextGrid Grid;
    // A step reads on at least to here: the bytes before it that a reader looked ahead at to see
    // that a byte starts no code. Stopping among them, they would be a code cut off.
    size_t ReadOnTo = 0;

    // A code the art's end cuts off: it is dropped, read to the end, and reading stops.
    bool CutOffCode() {
        Pos = Art.size();
        return false;
    }

private:
    const std::array<bool, 256>& SpecialBytes;
    bool Ended = false; // the art's end mark read, a code cut off, or the picture full

    // Reads on to Offset, and a step on to ReadOnTo too (the whole read passes it anyway); false
    // once reading has ended.
    template <bool Step> bool ReadTo(size_t Offset) {
        bool More = !Ended;
        while (More) {
            const size_t Until = Step ? std::max(Offset, ReadOnTo) : Offset;
            if (Pos >= Until) break;
            Grid.Reach();
            if (const size_t Run = TextRun(Until); Run > 0) {
                More = Grid.Put(Art.subspan(Pos, Run));
                Pos += Run;
            } else {
                More = Control(Art[Pos++]);
            }
        }
        Ended = !More;
        return More && Pos < Art.size();
    }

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

    // The number of bytes from Pos, up to Limit, that are plain characters.
    size_t TextRun(size_t Limit) const {
        size_t End = Pos;
        while (End < Limit && !SpecialBytes[Art[End]])
            ++End;
        return End - Pos;
    }
};

// A TextStreamReader as a TextStepper.
template <class Reader> class StreamStepper final : public TextStepper {
public:
    StreamStepper(ArtBytes Art, int Width) : Stream(Art, Width) {}

    bool StepTo(size_t Offset) override { return Stream.StepTo(Offset); }
    size_t Position() const override { return Stream.Position(); }
    TextPicture Picture() const override { return Stream.Picture(); }
    int CursorRow() const override { return Stream.CursorRow(); }
    int CursorColumn() const override { return Stream.CursorColumn(); }

private:
    Reader Stream;
};
