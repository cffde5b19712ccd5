// Drawing as the art asks: the font its SAUCE record names, mapped to an installed face; letters
// 9 pixels wide; and the stretched pixels of a 4:3 screen. Only when the user asks for it, and
// never over a font the file brings of its own.
#include "saucefonts.h"
#include "tansiscreenpaintbox.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace {

// The console font's 8 × 16 glyph grid is 1:1 at 16 pixels: size 12 at the engine's 96 dpi.
constexpr double ConsoleFontPixels = 16;

// Bytes 0xC0 to 0xDF are the line-drawing characters whose ninth column VGA hardware drew as a
// copy of the eighth, so that lines run on into the next cell.
bool RunsOnIntoTheNinthColumn(uint16_t Glyph) {
    return Glyph >= 0xC0 && Glyph <= 0xDF;
}

} // namespace

// The first installed font that draws the font the record names; nothing when there is none.
std::optional<SauceFont> TANSIPaintbox::AskedFont() const {
    const std::optional<ArtHints>& Hints = AskedHints();
    if (!Hints) return std::nullopt;
    for (const SauceFont& Font : FontsFor(Hints->FontName, Hints->Letters))
        if (QFontDatabase::hasFamily(QString::fromStdString(Font.Family))) return Font;
    return std::nullopt;
}

GlyphShape TANSIPaintbox::AskedShape() const {
    GlyphShape Shape;
    const std::optional<ArtHints>& Hints = AskedHints();
    if (!Hints) return Shape;
    const std::optional<SauceFont> Font = AskedFont();
    if (Font) Shape.Latin1 = Font->Charset == ByteCharset::Latin1;
    // Nine-pixel letters in a font of eight: the cell grows by one glyph pixel, at least one
    // screen pixel.
    if (Hints->Letters == LetterWidth::Nine && (!Font || Font->CellWidth == 8))
        Shape.NinthColumn = RunsOnIntoTheNinthColumn;
    return Shape;
}

// Screen pixels per glyph pixel of the faces the art asks for: the console font's at the canvas
// size, to the nearest whole pixel (half a pixel up), at least one. Size 12 draws each glyph pixel
// as one screen pixel, 24 as two, 18 (one and a half) as two.
int TANSIPaintbox::AskedScale() const {
    const double Pixels =
        Canvas.Font.pixelSize() > 0 ? Canvas.Font.pixelSize() : Canvas.Font.pointSizeF() * 96 / 72;
    return std::max(1, int(std::lround(Pixels / ConsoleFontPixels)));
}

// The face the art asks for, at a whole number of screen pixels per glyph pixel whatever its grid
// (8 × 8, 8 × 14, 8 × 16, 8 × 19): every face the same scale, so that their pixels stay square
// and the shades even. Without one, the canvas font as it is.
QFont TANSIPaintbox::DrawingFont() const {
    QFont Font = Canvas.Font;
    if (const std::optional<SauceFont> Asked = AskedFont()) {
        Font.setFamily(QString::fromStdString(Asked->Family));
        Font.setPixelSize(Asked->PixelSize * AskedScale());
    }
    return Font;
}

// A 4:3 screen shows a text mode's pixels taller than wide: 720 × 400 (letters of 9, VGA's own
// mode) as 720 × 540, 640 × 400 (letters of 8) as 640 × 480.
std::pair<int, int> TANSIPaintbox::AskedStretch() const {
    const std::optional<ArtHints>& Hints = AskedHints();
    if (!Hints || Hints->Aspect != AspectRatio::Legacy) return {1, 1};
    if (Hints->Letters == LetterWidth::Eight) return {6, 5};
    return {27, 20};
}
