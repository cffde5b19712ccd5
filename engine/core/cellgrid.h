// The cell grid of character art: rows of cells, each row with the exact colours of its cells once
// one of them has some. The ANSI interpreter writes it; the drawing engine draws it.
#pragma once

#include "cell.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The width of every row of art up to 160 columns. Art whose SAUCE width is above MaxColumns has
// rows of its own width, up to MaxPictureColumns (textpicture.h).
constexpr int MaxColumns = 160;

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
    // Every cell blank (0, 0) and no exact colours.
    void Wipe();
    bool operator==(const RecMessageLine&) const = default;

private:
    void SetColours(int From, int To, CellColours Own);
};

// The cell buffer, indexed by row from 0; row 0 is never written nor drawn. Every row is RowWidth
// cells wide: 160 for art of that width or less, the art's width above it.
//
// Rows keep an order of their own, so that inserting and deleting rows moves indices rather than
// cells, and rows blanked whole are filled when they are next used: editing a picture thousands of
// rows tall costs little per sequence.
class AnsiImage {
public:
    AnsiImage() = default;

    RecMessageLine& operator[](size_t Row) { return Settled(Row); }
    const RecMessageLine& operator[](size_t Row) const { return Settled(Row); }
    RecMessageLine& at(size_t Row);
    const RecMessageLine& at(size_t Row) const;
    size_t size() const { return Order.size(); }
    int RowWidth() const { return Width; }

    // New rows are blank and RowWidth wide.
    void resize(size_t Count);
    void emplace_back() { resize(size() + 1); }
    // Count blank rows of RowWidth cells.
    void Clear(size_t Count, int RowWidth);
    // Widens (or narrows) every row, keeping the cells that still fit.
    void SetRowWidth(int RowWidth);
    // Rows Middle to Last - 1 move to First, the rows First to Middle - 1 after them.
    void Rotate(size_t First, size_t Middle, size_t Last);
    // Columns 1 to Columns of rows From to To (inclusive) become Blank in the colours Own.
    void BlankRows(size_t From, size_t To, Cell Blank, CellColours Own, int Columns);

    // The same rows of the same cells.
    bool operator==(const AnsiImage& Other) const;

private:
    struct Blanking {
        Cell Blank;
        CellColours Own;
        int Columns;
        bool operator==(const Blanking&) const = default;
    };
    RecMessageLine& Settled(size_t Row) const;
    uint32_t NewRow();

    mutable std::vector<RecMessageLine> Store; // the rows, in no order
    std::vector<uint32_t> Order;               // the place in Store of each row
    mutable std::vector<uint32_t> Pending;     // by place in Store: 0, or 1 + a Blankings index
    std::vector<Blanking> Blankings;           // blankings not yet filled in
    std::vector<uint32_t> Free;                // places in Store that hold no row
    int Width = MaxColumns;
};
