// The cell grid: rows of cells and their exact colours, kept in an order of their own and blanked
// lazily.
#include "cellgrid.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <stdexcept>

void RecMessageLine::Resize(int Width) {
    Cells.resize(size_t(Width));
    if (!Colours.empty()) Colours.resize(size_t(Width));
}

void RecMessageLine::Wipe() {
    std::fill(Cells.begin(), Cells.end(), Cell{});
    Colours.clear();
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

// The row, its pending blanking filled in first.
RecMessageLine& AnsiImage::Settled(size_t Row) const {
    const uint32_t Place = Order[Row];
    RecMessageLine& Line = Store[Place];
    if (const uint32_t Blanked = Pending[Place]) [[unlikely]] {
        const Blanking& B = Blankings[Blanked - 1];
        Line.Fill(1, B.Columns, B.Blank, B.Own);
        Pending[Place] = 0;
    }
    return Line;
}

RecMessageLine& AnsiImage::at(size_t Row) {
    if (Row >= size()) throw std::out_of_range("no such row");
    return Settled(Row);
}

const RecMessageLine& AnsiImage::at(size_t Row) const {
    if (Row >= size()) throw std::out_of_range("no such row");
    return Settled(Row);
}

// A place in Store for a new blank row: one no row holds, or a new one.
uint32_t AnsiImage::NewRow() {
    if (Free.empty()) {
        Store.emplace_back(Width);
        Pending.push_back(0);
        return uint32_t(Store.size() - 1);
    }
    const uint32_t Place = Free.back();
    Free.pop_back();
    Store[Place].Wipe();
    Pending[Place] = 0;
    return Place;
}

void AnsiImage::resize(size_t Count) {
    for (; Order.size() > Count; Order.pop_back())
        Free.push_back(Order.back());
    while (Order.size() < Count)
        Order.push_back(NewRow());
}

void AnsiImage::Clear(size_t Count, int RowWidth) {
    Width = RowWidth;
    Store.assign(Count, RecMessageLine(Width));
    Order.resize(Count);
    std::iota(Order.begin(), Order.end(), 0u);
    Pending.assign(Count, 0);
    Blankings.clear();
    Free.clear();
}

void AnsiImage::SetRowWidth(int RowWidth) {
    if (RowWidth == Width) return;
    Width = RowWidth;
    for (RecMessageLine& Row : Store)
        Row.Resize(Width);
}

void AnsiImage::Rotate(size_t First, size_t Middle, size_t Last) {
    std::rotate(Order.begin() + ptrdiff_t(First), Order.begin() + ptrdiff_t(Middle),
                Order.begin() + ptrdiff_t(Last));
}

void AnsiImage::BlankRows(size_t From, size_t To, Cell Blank, CellColours Own, int Columns) {
    if (From > To) return;
    const Blanking B{Blank, Own, Columns};
    if (Blankings.empty() || !(Blankings.back() == B)) Blankings.push_back(B);
    const uint32_t Index = uint32_t(Blankings.size());
    for (size_t Row = From; Row <= To; ++Row)
        Pending[Order[Row]] = Index;
}

bool AnsiImage::operator==(const AnsiImage& Other) const {
    if (Width != Other.Width || size() != Other.size()) return false;
    for (size_t Row = 0; Row < size(); ++Row)
        if (!(Settled(Row) == Other.Settled(Row))) return false;
    return true;
}
