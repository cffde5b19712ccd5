// The drawing on demand: its size fixed at render time, its pixels drawn area by area from the
// cell grid through the glyph cache, each exactly as Render puts it in the whole bitmap.
#include "bitmap.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb Black = 0xFF000000;

} // namespace

void TANSIPaintbox::RenderOnDemand() {
    // The bitmap lies under the drawing, or a drawing on demand before this one drawn whole: the
    // viewer and the renderer never render twice without a reset, so this costs nothing in
    // practice. An erased drawing leaves nothing under it.
    OnDemand Demand;
    Demand.Underlay = WholeDrawing();
    Demand.CoveredHeight = PrepareGlyphs(FLastRow);
    SizeOnDemand(Demand);
    FDrawing = std::move(Demand);
    ++FSerial;
    FinishRender();
}

// The drawing's size from the picture's: its rows and the strip below them, stretched as the art
// asks.
void TANSIPaintbox::SizeOnDemand(OnDemand& Demand) const {
    const QSize Size(FWidth * FCellWidth, (FLastRow + 1) * FCellHeight);
    Demand.Size = Size.isEmpty() ? QSize(0, 0) : Size;
    Demand.StretchedHeight = 0;
    const auto [Numerator, Denominator] = AskedStretch();
    if (Numerator != Denominator)
        Demand.StretchedHeight =
            int((int64_t(Demand.Size.height()) * Numerator + Denominator / 2) / Denominator);
}

void TANSIPaintbox::ResizeOnDemand() {
    if (OnDemand* Demand = std::get_if<OnDemand>(&FDrawing)) SizeOnDemand(*Demand);
}

void TANSIPaintbox::RerenderOnDemand() {
    OnDemand* Demand = std::get_if<OnDemand>(&FDrawing);
    if (!Demand) {
        RenderOnDemand();
        return;
    }
    Demand->CoveredHeight = PrepareGlyphs(FLastRow);
    SizeOnDemand(*Demand);
    ++FSerial;
    FinishRender();
}

QRect TANSIPaintbox::CellsArea(int FirstRow, int LastRow, int FirstColumn, int LastColumn) {
    const int Width = std::max<int>(FGlyphs.WidestBox(), FCellWidth);
    const int Height = std::max<int>(FGlyphs.BoxHeight(), FCellHeight);
    const int Left = (FirstColumn - 1) * FCellWidth;
    const int Right = (LastColumn - 1) * FCellWidth + Width;
    int64_t Top = int64_t(FirstRow - 1) * FCellHeight;
    int64_t Bottom = int64_t(LastRow - 1) * FCellHeight + Height;
    const OnDemand* Demand = std::get_if<OnDemand>(&FDrawing);
    if (Demand && Demand->StretchedHeight) {
        // Shown rows are drawn rows scaled: round outwards.
        const int64_t Drawn = Demand->Size.height(), Shown = Demand->StretchedHeight;
        Top = Top * Shown / Drawn;
        Bottom = (Bottom * Shown + Drawn - 1) / Drawn;
    }
    return QRect(QPoint(Left, int(Top)), QPoint(Right - 1, int(Bottom) - 1)) &
           QRect(QPoint(0, 0), DrawingSize());
}

QSize TANSIPaintbox::DrawingSize() const {
    const OnDemand* Demand = std::get_if<OnDemand>(&FDrawing);
    if (!Demand) return Bitmap().size();
    if (Demand->StretchedHeight) return {Demand->Size.width(), Demand->StretchedHeight};
    return Demand->Size;
}

const QImage& TANSIPaintbox::Bitmap() const {
    static const QImage None;
    const Whole* Drawn = std::get_if<Whole>(&FDrawing);
    return Drawn ? Drawn->Bitmap : None;
}

QImage* TANSIPaintbox::WholeBitmap() {
    Whole* Drawn = std::get_if<Whole>(&FDrawing);
    return Drawn ? &Drawn->Bitmap : nullptr;
}

// A stretched drawing: each shown row of pixels is the drawn row it falls on, so rows are
// repeated whole and no colour is made that the art does not have.
void TANSIPaintbox::DrawStretched(const OnDemand& Demand, const QRect& Area, QImage& Target) {
    const int64_t Drawn = Demand.Size.height(), Shown = Demand.StretchedHeight;
    auto DrawnRow = [&](int Y) { return int(Y * Drawn / Shown); };
    const int Top = DrawnRow(Area.top());
    const QRect Source(Area.left(), Top, Area.width(), DrawnRow(Area.bottom()) - Top + 1);
    QImage Rows = NewBitmap(Source.width(), Source.height());
    DrawCells(Demand, Source, Rows);
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        std::memcpy(Target.scanLine(Y - Area.top()), Rows.constScanLine(DrawnRow(Y) - Top),
                    size_t(Area.width()) * sizeof(QRgb));
}

// What Render's resizing keeps of the bitmap before it, from CoveredHeight down; black elsewhere.
void TANSIPaintbox::DrawUnderlay(const OnDemand& Demand, const QRect& Area, QImage& Target) const {
    const QImage& Under = Demand.Underlay;
    for (int Y = std::max(Area.top(), Demand.CoveredHeight); Y <= Area.bottom(); ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Target.scanLine(Y - Area.top()));
        int Kept = 0;
        if (Y < Under.height() && Area.left() < Under.width()) {
            Kept = std::min(Area.right() + 1, Under.width()) - Area.left();
            std::memcpy(Line, reinterpret_cast<const QRgb*>(Under.constScanLine(Y)) + Area.left(),
                        size_t(Kept) * sizeof(QRgb));
        }
        std::fill(Line + Kept, Line + Area.width(), Black);
    }
}

void TANSIPaintbox::DrawArea(const QRect& Wanted, QImage& Target) {
    const OnDemand* Demand = std::get_if<OnDemand>(&FDrawing);
    if (!Demand) {
        const QImage& Drawn = Bitmap();
        const QRect Area = Wanted & Drawn.rect();
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            std::memcpy(Target.scanLine(Y - Area.top()),
                        Drawn.constScanLine(Y) + Area.left() * qsizetype(sizeof(QRgb)),
                        size_t(Area.width()) * sizeof(QRgb));
        return;
    }
    const QRect Area = Wanted & QRect(QPoint(0, 0), DrawingSize());
    if (Area.isEmpty()) return;
    if (Demand->StretchedHeight)
        DrawStretched(*Demand, Area, Target);
    else
        DrawCells(*Demand, Area, Target);
}

// The drawn pixels of Area: what lies under the cells, then the cells.
void TANSIPaintbox::DrawCells(const OnDemand& Demand, const QRect& Area, QImage& Target) {
    DrawUnderlay(Demand, Area, Target);
    std::vector<GlyphRun> Runs(static_cast<size_t>(FWidth));
    const int FirstRow = Area.top() / FCellHeight + 1;
    const int LastRow = std::min(FLastRow, Area.bottom() / FCellHeight + 1);
    for (int Row = FirstRow; Row <= LastRow; ++Row)
        DrawRow(Row, Target, Area, Runs);
}

QImage TANSIPaintbox::DrawArea(const QRect& Wanted) {
    const QRect Area = Wanted & QRect(QPoint(0, 0), DrawingSize());
    if (Area.isEmpty()) return QImage();
    QImage Part = NewBitmap(Area.width(), Area.height());
    DrawArea(Area, Part);
    return Part;
}

void TANSIPaintbox::MakeWhole() {
    if (DrawnOnDemand()) FDrawing = Whole{WholeDrawing()};
}

QImage TANSIPaintbox::WholeDrawing() {
    if (!DrawnOnDemand()) return Bitmap();
    return DrawArea(QRect(QPoint(0, 0), DrawingSize()));
}
