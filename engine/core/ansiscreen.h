// The cell grid of character art and the ANSI interpreter that fills it: plain bytes become cells
// at the cursor, a few control bytes move it, and ESC [ sequences move it, erase, insert and
// delete cells and rows, clear the picture, save and restore the cursor and set the attribute or
// exact 24-bit colours. Free of Qt; the drawing engine builds on it.
//
// Files: ansiscreen.cpp (the grid and the cursor), interpreter.cpp (the state machine and SGR),
// editing.cpp (erasing, inserting, deleting and clearing).
#pragma once

#include "cell.h"
#include "textpicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteSource;

constexpr int MaxColumns = 160; // the width of every row of art up to 160 columns
// Art whose SAUCE width is above MaxColumns is drawn at that width, up to MaxPictureColumns.
constexpr int MaxRows = 5000; // the row limit of a picture
constexpr uint8_t DefaultAttr = 7;

// One row of cells, indexed by column from 1: 160 cells, or as many as wider art has columns,
// and the exact colours of its cells once one of them has some.
struct RecMessageLine {
    std::vector<Cell> Cells = std::vector<Cell>(MaxColumns);
    std::vector<CellColours> Colours; // empty, or one per cell

    RecMessageLine() = default;
    explicit RecMessageLine(int Width) : Cells(size_t(Width)) {}
    Cell& operator[](int Column) { return Cells[size_t(Column - 1)]; }
    const Cell& operator[](int Column) const { return Cells[size_t(Column - 1)]; }
    // The exact colours of a cell; none (the attribute's) in a row that has none.
    CellColours ColoursAt(int Column) const {
        return Colours.empty() ? CellColours{} : Colours[size_t(Column - 1)];
    }
    // Cells From to To (inclusive) become C in the colours Own.
    void Fill(int From, int To, Cell C, CellColours Own);
    void Set(int Column, Cell C, CellColours Own) {
        Cells[size_t(Column - 1)] = C;
        if (!Colours.empty() || Own.Any()) SetColours(Column, Column, Own);
    }
    // Cells From to To move Count columns right (Count > 0) or left, within From..To; the cells
    // they leave become Blank in the colours Own.
    void Shift(int From, int To, int Count, Cell Blank, CellColours Own);
    void Resize(int Width);
    bool operator==(const RecMessageLine&) const = default;

private:
    void SetColours(int From, int To, CellColours Own);
};

// The cell buffer, indexed by row from 0; row 0 is never written nor drawn. Every row is RowWidth
// cells wide: 160 for art of that width or less, the art's width above it.
class AnsiImage {
public:
    RecMessageLine& operator[](size_t Row) { return Rows[Row]; }
    const RecMessageLine& operator[](size_t Row) const { return Rows[Row]; }
    RecMessageLine& at(size_t Row) { return Rows.at(Row); }
    const RecMessageLine& at(size_t Row) const { return Rows.at(Row); }
    size_t size() const { return Rows.size(); }
    const RecMessageLine* data() const { return Rows.data(); }
    int RowWidth() const { return Width; }

    // New rows are blank and RowWidth wide.
    void resize(size_t Count) { Rows.resize(Count, RecMessageLine(Width)); }
    void emplace_back() { Rows.emplace_back(Width); }
    // Rows Middle to Last - 1 move to First, the rows before them after them.
    void Rotate(size_t First, size_t Middle, size_t Last) {
        std::rotate(Rows.begin() + ptrdiff_t(First), Rows.begin() + ptrdiff_t(Middle),
                    Rows.begin() + ptrdiff_t(Last));
    }
    // Count blank rows of Width cells.
    void Clear(size_t Count, int RowWidth);
    // Widens (or narrows) every row, keeping the cells that still fit.
    void SetRowWidth(int RowWidth);

    bool operator==(const AnsiImage&) const = default;

private:
    std::vector<RecMessageLine> Rows;
    int Width = MaxColumns;
};

class TAnsiScreen {
public:
    // Two blank rows of 160 cells, the cursor on row 1, column 1, the interpreter in Normal.
    TAnsiScreen() { ClearCells(); }

    // Buffer and cursor.
    bool PutChar(uint8_t C);
    void GotoXY(int64_t X, int64_t Y);
    int BufferLength() const { return int(FImage.size()); }

    // Interpreter.
    bool ProcessBuffer(const uint8_t* Buffer, size_t Count);
    void ProcessChar(uint8_t C);
    void ProcessCSI(uint8_t C);
    void ResetEscape();
    static int32_t NextParam(std::string& S);
    void CursorUp();
    void CursorDown();
    void CursorForward();
    void CursorBack();
    void CursorPosition();

    // The end of the stream: a clear that nothing was drawn after leaves the picture as it was
    // before it, so that an animation that ends by clearing the screen shows its last frame.
    void EndOfStream();

    // Fields of the buffer and the interpreter.
    uint8_t FAttr = DefaultAttr;
    CellColours FColours; // the exact colours cells are written in, where the art gives them
    AnsiImage FImage;
    std::string FParams;
    int32_t FLastRow = 1;
    uint8_t FState = 0;
    int32_t FSavedX = 0;
    int32_t FSavedY = 0;
    int32_t FRow = 1;
    int32_t FCol = 1;
    uint16_t FWidth = 80;

    enum State : uint8_t { Normal = 0, Escape = 1, Control = 2 };
    static constexpr size_t MaxParamsLength = 255;

protected:
    // Two blank rows of 160 cells.
    void ClearCells() {
        FImage.Clear(2, MaxColumns);
        FBeforeClear.reset();
    }
    // Feeds the file (or bytes) from its current position up to the offset End, in blocks of 4096
    // bytes, until the interpreter says to stop.
    void ReadBlocks(ByteSource& File, int64_t End);

private:
    // Final bytes of the control sequences.
    void EraseInDisplay();
    void EraseInLine();
    void EraseCharacters();
    void InsertLines();
    void DeleteLines();
    void InsertCharacters();
    void DeleteCharacters();
    void TrueColour();
    void SelectGraphicRendition();

    int64_t Coordinate(int32_t N) const;
    int64_t Count();
    void ApplyGraphicRendition(int32_t V);
    bool ApplyExtendedColour(int32_t V);
    void ReverseVideo();
    // A cell erased or brought in: a space in the current attribute and colours.
    Cell Blank() const { return Cell{' ', FAttr}; }
    void BlankRows(int From, int To);
    void ClearPicture();
    // Something is drawn: the last clear is final.
    void KeepClear() {
        if (FBeforeClear) [[unlikely]]
            FBeforeClear.reset();
    }

    // The picture before the last clear, while nothing has been drawn after it.
    struct Picture {
        AnsiImage Image;
        int32_t LastRow, Row, Column;
    };
    std::optional<Picture> FBeforeClear;
};
