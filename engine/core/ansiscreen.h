// The cell grid of character art and the ANSI interpreter that fills it: plain bytes become cells
// at the cursor, a few control bytes move it, and ESC [ sequences move it, blank a row's end, save
// and restore it and change the attribute. Free of Qt; the drawing engine builds on it.
//
// Files: ansiscreen.cpp (the grid and the cursor), interpreter.cpp (the state machine).
#pragma once

#include "cell.h"
#include "textpicture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteSource;

constexpr int MaxColumns = 160; // the width of every row of art up to 160 columns
// Art whose SAUCE width is above MaxColumns is drawn at that width, up to MaxPictureColumns.
constexpr int MaxRows = 5000; // the row limit of a picture
constexpr uint8_t DefaultAttr = 7;

// One row of cells, indexed by column from 1: 160 cells, or as many as wider art has columns.
struct RecMessageLine {
    std::vector<Cell> Cells = std::vector<Cell>(MaxColumns);

    RecMessageLine() = default;
    explicit RecMessageLine(int Width) : Cells(size_t(Width)) {}
    Cell& operator[](int Column) { return Cells[size_t(Column - 1)]; }
    const Cell& operator[](int Column) const { return Cells[size_t(Column - 1)]; }
    bool operator==(const RecMessageLine&) const = default;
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

    // Fields of the buffer and the interpreter.
    uint8_t FAttr = DefaultAttr;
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
    void ClearCells() { FImage.Clear(2, MaxColumns); }
    // Feeds the file (or bytes) from its current position up to the offset End, in blocks of 4096
    // bytes, until the interpreter says to stop.
    void ReadBlocks(ByteSource& File, int64_t End);

private:
    void EraseToEndOfRow();
    void SelectGraphicRendition();
    int64_t Coordinate(int32_t N) const;
    void ApplyGraphicRendition(int32_t V);
};
