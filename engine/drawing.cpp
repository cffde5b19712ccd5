// Drawing glyphs at the drawing cursor: single characters, strings and centred lines.
#include "tansiscreenpaintbox.h"
#include "textoutput.h"

namespace {

constexpr int ScreenCentre = 40; // centre column of an 80-column text screen

} // namespace

void TANSIPaintbox::BeginPainting(QPainter& Painter) {
    MakeWhole();
    ++FSerial;
    QImage* Drawn = WholeBitmap();
    if (!Drawn || Drawn->isNull()) return; // nothing to draw on; the cursor still moves
    Painter.begin(Drawn);
    Painter.setFont(Canvas.Font);
}

void TANSIPaintbox::DrawCharOn(QPainter& Painter, uint8_t Ch) {
    if (Painter.isActive())
        PaintText(Painter, GlyphFor(Ch), QPoint(FPixelX, FPixelY), Canvas.FontColor,
                  Canvas.BrushColor);
    MoveDrawCursor(FDrawX + 1, FDrawY);
}

void TANSIPaintbox::DrawString(std::string_view S) {
    QPainter Painter;
    BeginPainting(Painter);
    for (const char Ch : S)
        DrawCharOn(Painter, uint8_t(Ch));
}

void TANSIPaintbox::DrawStringAt(int32_t X, int32_t Y, uint8_t Attr, std::string_view S) {
    MoveDrawCursor(X, Y);
    SetAttr(Attr);
    DrawString(S);
}

void TANSIPaintbox::DrawCentered(int32_t Y, uint8_t Attr, std::string_view S) {
    DrawStringAt(ScreenCentre - int32_t(S.size() / 2), Y, Attr, S);
}
