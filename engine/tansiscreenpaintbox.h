// The art engine: the cell grid of a character-art file (TAnsiScreen, filled by the ANSI
// interpreter or taken from a format reader's picture) and the drawing made of it: an off-screen
// bitmap, or for tall art a drawing on demand whose strips are drawn as the view asks. One object,
// used from the GUI thread only.
//
// Files of the class, by concern:
//   buffer.cpp       creation, loading (core/artscreen.cpp reads the file), the resets, the
//                    drawing cursor
//   canvas.cpp       canvas state: palette, colours, font, cell measurement; the bitmap's size and
//                    erasing it
//   drawing.cpp      glyphs at the drawing cursor: characters, strings, centred lines
//   render.cpp       the whole buffer onto the bitmap, through the glyph cache (the cells are
//                    copied into rows of pixels by core/celldrawing.h)
//   ondemand.cpp     the drawing on demand: its size, areas of its pixels drawn from the cells,
//                    and the drawing as a whole bitmap again
//   artasks.cpp      drawing as the art asks: the font its SAUCE record names, letters 9 pixels
//                    wide, the stretch of a 4:3 screen
//   blink.cpp        the areas of the drawing whose cells blink
//
// Beside them: bitmap.h (the bitmaps drawn on), fontfallback.h (the console font for families not
// installed), glyphcache.h (the glyphs drawn once and copied). The Qt-free core (core/): the cell
// grid and the ANSI interpreter (ansiscreen.h), loading art files (artscreen.h), SAUCE, code page
// 437, files, palettes and colour text, the table of file kinds, and the readers of the other art
// formats.
#pragma once

#include "ansiscreen.h"
#include "artscreen.h"
#include "celldrawing.h"
#include "drawingdefaults.h"
#include "filekinds.h"
#include "glyphcache.h"
#include "palette.h"
#include "sauce.h"
#include "saucefonts.h"
#include "saucehints.h"
#include "textpicture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class ByteSource;

// What a bitmap's canvas carries between drawing calls (a painter cannot stay open on an image
// that is resized): the font to measure and draw with, the glyph colour and the box colour.
struct TCanvasState {
    QFont Font;
    QColor FontColor{Qt::black};
    QColor BrushColor{Qt::black};
};

class TANSIPaintbox : public ArtScreen {
public:
    // Create: AFont is the font to draw with; it is not owned and must outlive the engine.
    explicit TANSIPaintbox(const QFont* AFont);
    // Destroy: the bitmap goes with the object; the font is not freed.
    ~TANSIPaintbox() = default;
    TANSIPaintbox(const TANSIPaintbox&) = delete;
    TANSIPaintbox& operator=(const TANSIPaintbox&) = delete;

    // Buffer and cursors. Reset: the drawing erased and at its start size, the drawing cursor at
    // its start and everything a file sets cleared (ArtScreen::ClearArt); the width, the saved
    // cursor position and the palette stay. ClearCanvas: the same drawing and an empty buffer
    // without its look, the cursors left alone.
    void Reset();
    void ClearCanvas();
    void MoveDrawCursor(int32_t X, int32_t Y);
    // The picture empty and the interpreter at its start, as before a file is read; the width,
    // the look and the saved position kept. For art read again from its start.
    void StartAfresh();

    // Loading (ArtScreen's: from a clean grid, whatever an earlier file left), the canvas in the
    // default attribute's colours. The drawing is left as it is until the art is rendered.
    bool LoadFromFile(const std::string& FileName);
    bool LoadFromBytes(const std::string& Name, std::span<const uint8_t> Bytes);

    // Palette.
    void LoadDefaultPalette();

    // Canvas.
    void SetFgColor(uint8_t Index);
    void SetBgColor(uint8_t Index);
    void SetAttr(uint8_t Attr);
    // The canvas colours that a cell's own 24-bit colours give, where it has them.
    void SetOwnColours(CellColours Own);
    uint8_t CharWidth() const;
    uint8_t CharHeight() const;
    void ApplyFont();

    // Drawing.
    void DrawString(std::string_view S);
    void DrawStringAt(int32_t X, int32_t Y, uint8_t Attr, std::string_view S);
    void DrawCentered(int32_t Y, uint8_t Attr, std::string_view S);
    void Render();
    // Render of the top rows only (all of them when the art has fewer), for a first screen: the
    // bitmap holds those rows and the strip below them, each of their pixels as Render draws it.
    void RenderFirstRows(int Rows);
    // Render without the bitmap: the drawing's size is fixed and its pixels are drawn on demand by
    // DrawArea, exactly as Render would put them in the bitmap, so that memory does not grow with
    // the drawing. Bitmap() is then null; what it held stays under the drawing, as Render keeps it.
    void RenderOnDemand();
    bool DrawnOnDemand() const { return std::holds_alternative<OnDemand>(FDrawing); }
    // A drawing on demand takes the picture's height now; what it drew elsewhere stays as it was,
    // so that a view keeps the pixels of rows that did not change.
    void ResizeOnDemand();
    // The picture drawn on demand again after its cells changed in place (art read again from its
    // start): what lies under it stays, so this costs no more than the first render did.
    void RerenderOnDemand();
    // The drawing's size: the bitmap's, or the one drawn on demand.
    QSize DrawingSize() const;
    // The drawing's pixels of Area (within DrawingSize()) into Target, Area.size() or larger.
    void DrawArea(const QRect& Area, QImage& Target);
    QImage DrawArea(const QRect& Area);
    // The pixels of the drawing, as shown, that cells of rows FirstRow to LastRow and columns
    // FirstColumn to LastColumn reach (glyphs wider or taller than their cells included), within
    // the drawing.
    QRect CellsArea(int FirstRow, int LastRow, int FirstColumn, int LastColumn);
    // Every pixel of the drawing: the bitmap, or the drawing on demand drawn whole. Throws
    // std::runtime_error when it is too large to hold.
    QImage WholeDrawing();
    // Counts the drawings: changes whenever the pixels of the drawing may have changed.
    uint64_t DrawingSerial() const { return FSerial; }

    // The areas of the drawing (in its pixels, as shown) whose cells blink: all that changes from
    // one phase to the other. Empty when nothing blinks.
    std::vector<QRect> BlinkingAreas();

    // The glyph cache on disk (see GlyphCache::UseDisk), for the renderer: glyphs drawn by earlier
    // runs are read from it, and SaveGlyphs writes those drawn here to it.
    void KeepGlyphsOnDisk(bool On) { FGlyphs.UseDisk(On); }
    void SaveGlyphs() { FGlyphs.SaveToDisk(); }

    // Render drawing each cell with the canvas's text output instead of the glyph cache: the
    // reference the cache is held to, pixel for pixel.
    void RenderWithTextOutput();
    // Resizes the bitmap: what it held stays where it fits, new area is black. Rows above
    // CoveredHeight are left for the caller to write whole. A drawing on demand becomes the whole
    // bitmap first; an erased one, its erase colour where it was.
    void SetBitmapSize(int Width, int Height, int CoveredHeight = 0);
    // The whole bitmap the drawing is; a null image while it is drawn on demand (or erased so).
    const QImage& Bitmap() const;

    // Fields of the drawing, in the order of the engine's data model (the buffer's and the
    // interpreter's are TAnsiScreen's).
    const QFont* FFont = nullptr;
    int32_t FDrawX = 1;
    int32_t FDrawY = 1;
    int32_t FPixelX = 0;
    int32_t FPixelY = 0;
    uint16_t FCellWidth = 0;
    uint16_t FCellHeight = 0;
    TDosColors FPalette = BuiltInPalette;

    TCanvasState Canvas;

    // The phase of blinking cells: false shows their characters, true hides them, so that only
    // their background shows. PNGs, thumbnails and the renderer draw the shown phase.
    bool FBlinkHidden = false;
    // The font the drawing is made in: the canvas's, or the face the art asks for at a whole number
    // of screen pixels per glyph pixel, the nearest to the canvas size's.
    QFont DrawingFont() const;
    // How much taller than drawn the art asks to be shown: numerator and denominator (1/1: as
    // drawn). Drawings on demand are shown so; a whole bitmap is as drawn.
    std::pair<int, int> AskedStretch() const;

private:
    void ResetDrawCursor();
    void ClearBuffer();
    void MeasureCell();
    // The drawing in the erase colour (the canvas's brush colour).
    void EraseBitmap();
    std::pair<uint16_t, uint8_t> GlyphAndAttr(const Cell& C, bool Blinking) const;
    // Where a cell's pixels come from: a glyph box, and the colours of its bytes when it holds
    // one byte a pixel (null for RGB32 pixels).
    struct CellPaint {
        const GlyphBox* Box;
        const QRgb* Colours;
    };
    CellPaint PaintOf(const Cell& C, CellColours Own, bool Blinking, std::array<QRgb, 2>& Pair);
    void BeginPainting(QPainter& Painter);
    void DrawCharOn(QPainter& Painter, uint8_t Ch);
    int PrepareGlyphs(int Rows);
    std::optional<SauceFont> AskedFont() const;
    int AskedScale() const;
    GlyphShape AskedShape() const;
    void RenderRows(int Rows);
    int DrawingHeight() const { return DrawingSize().height(); }
    void StartRender(int Rows, int CoveredHeight);
    void FinishRender();
    void DrawRow(int Row, QImage& Target, const QRect& Area, std::vector<GlyphRun>& Sources);
    // The drawing is one of three, each with what it needs:
    //   Whole           the whole bitmap, drawn by Render and by the drawing functions;
    //   OnDemand        tall art: the size fixed at render time, its pixels drawn area by area as
    //                   the view asks, over what lies under its cells: the bitmap before it (kept
    //                   where it fits, from CoveredHeight down) and black;
    //   ErasedOnDemand  a drawing on demand erased: the erase colour over its size, until the
    //                   bitmap is sized again (see SetBitmapSize).
    struct Whole {
        QImage Bitmap; // null while it has no size
    };
    struct OnDemand {
        QSize Size;
        int CoveredHeight = 0;
        QImage Underlay;
        int StretchedHeight = 0; // the height shown, when the art asks to be stretched
    };
    struct ErasedOnDemand {
        QColor Colour;
        QSize Size;
    };
    std::variant<Whole, OnDemand, ErasedOnDemand> FDrawing;

    // The whole bitmap, to draw on; null unless the drawing is Whole.
    QImage* WholeBitmap();
    // A drawing on demand becomes the whole bitmap, for what draws on the bitmap itself.
    void MakeWhole();
    void SizeOnDemand(OnDemand& Demand) const;
    void DrawCells(const OnDemand& Demand, const QRect& Area, QImage& Target);
    void DrawStretched(const OnDemand& Demand, const QRect& Area, QImage& Target);
    void DrawUnderlay(const OnDemand& Demand, const QRect& Area, QImage& Target) const;
    static QImage ErasedBitmap(const ErasedOnDemand& Erased, int Width, int Height,
                               int CoveredHeight);

    GlyphCache FGlyphs;
    uint64_t FSerial = 0;
};

// Blinking cells shown, as PNGs and the clipboard's picture show them, for as long as it lives;
// the engine's phase is given back afterwards, even when drawing throws.
class BlinkingCellsShown {
public:
    explicit BlinkingCellsShown(TANSIPaintbox& Engine)
        : Engine(Engine), Hidden(std::exchange(Engine.FBlinkHidden, false)) {}
    ~BlinkingCellsShown() { Engine.FBlinkHidden = Hidden; }
    BlinkingCellsShown(const BlinkingCellsShown&) = delete;
    BlinkingCellsShown& operator=(const BlinkingCellsShown&) = delete;

private:
    TANSIPaintbox& Engine;
    const bool Hidden;
};
