// Drawing as the art asks: the font its SAUCE record names, mapped to an installed face; letters
// 9 pixels wide; and the stretched pixels of a 4:3 screen. Only when the user asks for it, and
// never over a font the file brings of its own.
#include "saucefonts.h"
#include "tansiscreenpaintbox.h"

#include <QFontDatabase>

namespace {

// Bytes 0xC0 to 0xDF are the line-drawing characters whose ninth column VGA hardware drew as a
// copy of the eighth, so that lines run on into the next cell.
bool RunsOnIntoTheNinthColumn(uint16_t Glyph) {
    return Glyph >= 0xC0 && Glyph <= 0xDF;
}

} // namespace

const std::optional<ArtHints>& TANSIPaintbox::AskedHints() const {
    static const std::optional<ArtHints> None;
    return FAsArtAsks && !FLook.Font ? FLook.Hints : None;
}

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

QFont TANSIPaintbox::DrawingFont() const {
    QFont Font = Canvas.Font;
    if (const std::optional<SauceFont> Asked = AskedFont())
        Font.setFamily(QString::fromStdString(Asked->Family));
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
