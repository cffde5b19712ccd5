/*
 * Draws a glyph box the first time it is asked for and hands out references to the kept one
 * afterwards. One of the two Use calls has to come first, as it sizes the lookup tables and sets
 * the font, palette and height the drawing reads. The tables for palette colours, own colours and
 * masks all hold places in the one list Glyphs, so they are emptied together with it. References
 * handed out end when Use takes up something else or KeepWithinBudget drops the boxes.
 */
#include "glyphcache.h"
#include "bitmap.h"
#include "textoutput.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace {

// Boxes of this many pixels or more are kept a byte a pixel (at about 48 points and above).
constexpr int LargeBoxPixels = 2048;
// Boxes drawn in cells' own colours are let go past this many bytes.
constexpr int64_t OwnColourBudget = int64_t(32) << 20;

} // namespace

// The box a byte a pixel when it is large and has at most 256 colours; as it is otherwise.
GlyphBox GlyphCache::Compact(QImage Pixels) {
    // A null picture, as an empty box gives, passes through. 32 by 64 pixels make 2048 and are
    // indexed; 16 by 32 stay RGB32.
    if (Pixels.isNull() || Pixels.width() * Pixels.height() < LargeBoxPixels) return {Pixels, {}};
    QImage Indexed(Pixels.size(), QImage::Format_Indexed8);
    std::vector<QRgb> Colours;
    for (int Y = 0; Y < Pixels.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Pixels.constScanLine(Y));
        uchar* Target = Indexed.scanLine(Y);
        for (int X = 0; X < Pixels.width(); ++X) {
            auto Found = std::find(Colours.begin(), Colours.end(), Line[X]);
            if (Found == Colours.end()) {
                // A byte tells only 256 colours apart, so a 257th gives up the indexing and keeps
                // the RGB32 picture.
                if (Colours.size() == 256) return {Pixels, {}};
                Found = Colours.insert(Colours.end(), Line[X]);
            }
            Target[X] = uchar(Found - Colours.begin());
        }
    }
    return {Indexed, Colours};
}

void GlyphCache::Restart() {
    Index.assign(size_t(GlyphSlots) * 256, -1);
    OwnColour.clear();
    OwnColourBytes = 0;
    Masks.assign(GlyphSlots, -1);
    Glyphs.clear();
    Ready = true;
}

// Palette boxes and masks go too, though only own-colour boxes count towards the budget. Saving
// comes first because it reads the boxes that Restart clears.
void GlyphCache::KeepWithinBudget() {
    if (OwnColourBytes <= OwnColourBudget) return;
    SaveToDisk();
    Restart();
}

// Adding 4 rounds to the nearest: an advance of 20 gives 24 / 8 = 3, while one of 3 gives 0, which
// is lifted to 1.
int NinthColumnWidth(const QFont& Font) {
    const int Advance = QFontMetrics(Font, &MeasuringDevice()).horizontalAdvance(QChar('0'));
    return std::max(1, (Advance + 4) / 8);
}

void GlyphCache::Use(const QFont& Font, const TDosColors& Palette, GlyphShape How) {
    if (Ready && !CurrentBitmap && Font == CurrentFont && Palette == CurrentPalette &&
        How == CurrentShape)
        return;
    // Has to run before the members below change: the old boxes are written under a key made from
    // the old font, shape and palette.
    SaveToDisk();
    CurrentFont = Font;
    CurrentShape = How;
    NinthWidth = How.NinthColumn ? NinthColumnWidth(Font) : 0;
    CurrentBitmap.reset();
    CurrentPalette = Palette;
    Restart();
    Height = QFontMetrics(Font, &MeasuringDevice()).height();
    Boxes.reset();
    DrawnHere = 0;
    // Comes last, as it fills the emptied Index and takes stored boxes only when their height
    // equals Height.
    if (Disk) ReadFromDisk();
}

// Bitmap fonts do not get here, as their Use fills Boxes at once.
void GlyphCache::MeasureBoxes() {
    const QFontMetrics Metrics(CurrentFont, &MeasuringDevice());
    int Narrowest = std::numeric_limits<int>::max(), Widest = 0;
    for (int Byte = 0; Byte < 256; ++Byte) {
        const int Width = BoxWidth(Metrics, uint16_t(Byte));
        Narrowest = std::min(Narrowest, Width);
        Widest = std::max(Widest, Width);
    }
    Boxes = {Narrowest, Widest};
}

int GlyphCache::NarrowestBox() {
    if (!Boxes) MeasureBoxes();
    return Boxes->first;
}

int GlyphCache::WidestBox() {
    if (!Boxes) MeasureBoxes();
    return Boxes->second;
}

void GlyphCache::Use(const BitmapFont& Font, QSize Cell, const TDosColors& Palette) {
    if (Ready && CurrentBitmap == Font && Cell == BitmapCell && Palette == CurrentPalette) return;
    SaveToDisk();
    CurrentBitmap = Font;
    BitmapCell = Cell;
    CurrentPalette = Palette;
    Restart();
    Height = Cell.height();
    Boxes = {Cell.width(), Cell.width()};
}

// A null picture is kept as well, so an empty glyph is not drawn again.
const GlyphBox& GlyphCache::Keep(QImage Glyph, int32_t& Slot) {
    Glyphs.push_back(Compact(std::move(Glyph)));
    Slot = int32_t(Glyphs.size() - 1);
    return Glyphs.back();
}

const GlyphBox& GlyphCache::Get(uint16_t Glyph, uint8_t Attr) {
    // The glyph takes the low nine bits: glyph 65 with attribute 0x1F is 65 + 31 * 512 = 15937,
    // drawn in palette entry 15 on entry 1.
    int32_t& Slot = Index[size_t(Glyph % GlyphSlots) | size_t(Attr) << 9];
    if (Slot >= 0) return Glyphs[size_t(Slot)];
    ++DrawnHere;
    return Keep(
        Draw(Glyph, ToQColor(CurrentPalette[Attr & 15]), ToQColor(CurrentPalette[Attr >> 4])),
        Slot);
}

const GlyphBox& GlyphCache::Get(uint16_t Glyph, uint8_t Attr, CellColours Own) {
    // Palette colours are resolved before the key is made, so cells that end up with the same two
    // colours share a box.
    const auto [Back, Fore] = Colours(Attr, Own);
    const uint32_t Foreground = Fore & 0xFFFFFF, Background = Back & 0xFFFFFF;
    // Glyph in bits 0 to 8, foreground in 9 to 32, background in 33 to 56.
    const uint64_t Key =
        uint64_t(Glyph % GlyphSlots) | uint64_t(Foreground) << 9 | uint64_t(Background) << 33;
    const auto [It, New] = OwnColour.try_emplace(Key, -1);
    if (!New) return Glyphs[size_t(It->second)];
    const GlyphBox& Box = Keep(Draw(Glyph, FromRgb(Foreground), FromRgb(Background)), It->second);
    // Counted after Compact: a 32 by 64 box of few colours adds 2048 bytes, not 8192.
    OwnColourBytes += Box.Pixels.sizeInBytes();
    return Box;
}

std::array<QRgb, 2> GlyphCache::Colours(uint8_t Attr, CellColours Own) const {
    const auto Resolve = [&](uint32_t Colour, uint8_t Entry) {
        return Colour & CellColours::Exact ? FromRgb(Colour).rgb()
                                           : ToQColor(CurrentPalette[Entry]).rgb();
    };
    return {Resolve(Own.Background, Attr >> 4), Resolve(Own.Foreground, Attr & 15)};
}

// Draws the glyph white on black, then black on white. A pixel that swaps fully between the two is
// foreground or background; a grey edge pixel fits neither and marks the glyph as blending. The -2
// then spares later calls both drawings.
const GlyphBox* GlyphCache::TwoTone(uint16_t Glyph) {
    int32_t& Slot = Masks[Glyph % GlyphSlots];
    if (Slot == -1) {
        const QImage Light = Draw(Glyph, Qt::white, Qt::black);
        const QImage Dark = Draw(Glyph, Qt::black, Qt::white);
        QImage Mask(Light.size(), QImage::Format_Indexed8);
        bool Blends = false;
        for (int Y = 0; Y < Light.height() && !Blends; ++Y) {
            const auto* L = reinterpret_cast<const QRgb*>(Light.constScanLine(Y));
            const auto* D = reinterpret_cast<const QRgb*>(Dark.constScanLine(Y));
            uchar* M = Mask.scanLine(Y);
            for (int X = 0; X < Light.width(); ++X) {
                const bool Foreground = L[X] == qRgb(255, 255, 255) && D[X] == qRgb(0, 0, 0);
                const bool Background = L[X] == qRgb(0, 0, 0) && D[X] == qRgb(255, 255, 255);
                Blends |= !Foreground && !Background;
                M[X] = Foreground;
            }
        }
        if (Blends) {
            Slot = -2;
        } else {
            Glyphs.push_back({Mask, {}});
            Slot = int32_t(Glyphs.size() - 1);
        }
    }
    return Slot >= 0 ? &Glyphs[size_t(Slot)] : nullptr;
}

QChar GlyphCache::CharacterOf(uint16_t Glyph) const {
    return CurrentShape.Latin1 ? QChar(char16_t(Glyph & 0xFF)) : GlyphFor(uint8_t(Glyph));
}

int GlyphCache::BoxWidth(const QFontMetrics& Metrics, uint16_t Glyph) const {
    return TextBox(Metrics, CharacterOf(Glyph)).width() + NinthWidth;
}

QImage GlyphCache::Draw(uint16_t Glyph, const QColor& Foreground, const QColor& Background) const {
    if (CurrentBitmap) return DrawBitmap(Glyph, Foreground.rgb(), Background.rgb());
    const QChar Character = CharacterOf(Glyph);
    const QSize Box = TextBox(QFontMetrics(CurrentFont, &MeasuringDevice()), Character);
    if (Box.isEmpty()) return QImage();
    QImage Image = NewBitmap(Box.width(), Box.height());
    {
        // The inner block ends the painter before the image is moved or returned.
        QPainter Painter(&Image);
        Painter.setFont(CurrentFont);
        PaintText(Painter, Character, QPoint(0, 0), Foreground, Background);
    }
    return NinthWidth ? WithNinthColumn(std::move(Image), Glyph, Background) : Image;
}

// The box one glyph pixel wider: the line characters run on in their last column, the others
// show their background there.
QImage GlyphCache::WithNinthColumn(QImage Box, uint16_t Glyph, const QColor& Background) const {
    const int Width = Box.width();
    QImage Wider = NewBitmap(Width + NinthWidth, Box.height());
    // NinthColumn is set here, as Draw comes this way only with a nonzero NinthWidth.
    const bool RunsOn = CurrentShape.NinthColumn(Glyph);
    for (int Y = 0; Y < Box.height(); ++Y) {
        const auto* From = reinterpret_cast<const QRgb*>(Box.constScanLine(Y));
        auto* To = reinterpret_cast<QRgb*>(Wider.scanLine(Y));
        std::copy(From, From + Width, To);
        std::fill(To + Width, To + Width + NinthWidth, RunsOn ? From[Width - 1] : Background.rgb());
    }
    return Wider;
}

// Every cell pixel takes the glyph pixel it falls on: whole source pixels, no blending.
QImage GlyphCache::DrawBitmap(uint16_t Glyph, QRgb Foreground, QRgb Background) const {
    const BitmapFont& Font = *CurrentBitmap;
    const int Width = BitmapCell.width();
    const int Rows = BitmapCell.height();
    QImage Image = NewBitmap(Width, Rows);
    // A byte a row: with 16 rows a glyph, glyph 65 begins at byte 1040.
    const uint8_t* Bits = Font.Rows.data() + size_t(Glyph % Font.Count) * size_t(Font.Height);
    for (int Y = 0; Y < Rows; ++Y) {
        // Rounds down: 16 rows in a cell 24 high are read as 0, 0, 1, 2, 2, 3 and so on to 15.
        const uint8_t Line = Bits[Y * Font.Height / Rows];
        auto* Target = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        // The highest bit is the leftmost pixel. In a cell 9 wide, columns 0 and 1 both read 0x80,
        // and column 8 reads 0x01, as 64 / 9 is 7.
        for (int X = 0; X < Width; ++X)
            Target[X] = Line & (0x80 >> (X * 8 / Width)) ? Foreground : Background;
    }
    return Image;
}
