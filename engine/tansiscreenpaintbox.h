// The art engine: a grid of cells filled by the ANSI interpreter from a character-art file, and an
// off-screen bitmap it is drawn onto. One object, used from the GUI thread only.
//
// Files of the class, by concern:
//   buffer.cpp       creation, reset, the cell buffer and the two cursors
//   interpreter.cpp  the byte-stream state machine and its control sequences
//   loading.cpp      reading a file (SAUCE width, the art before the SAUCE data, blocks)
//   canvas.cpp       canvas state: colours, font, cell measurement, bitmap size, palette
//
// The Qt-free core beside it (core/): SAUCE, code page 437, files, palettes and colour text, and
// the readers of the other art formats.
//   drawing.cpp      glyphs at the drawing cursor: characters, strings, centred lines
//   render.cpp       the whole buffer onto the bitmap, through the glyph cache
#pragma once

#include "cell.h"
#include "glyphcache.h"
#include "palette.h"
#include "sauce.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ReadOnlyFile;

constexpr int MaxColumns = 160; // the width of every row; no picture is wider
constexpr int MaxRows = 5000;   // the row limit of a picture
constexpr uint8_t DefaultAttr = 7;

// The drawing font's default name, and the console font that any family not installed falls back
// to.
constexpr const char* DefaultFontName = "Classic Console";
constexpr const char* FallbackFontName = "Px IBM VGA8";
constexpr int DefaultFontSize = 18;
constexpr int MinFontSize = 6; // the range of the size field and of --size
constexpr int MaxFontSize = 100;
void RegisterConsoleFontFallback(const QString& Family = DefaultFontName);
// Sets Font's family to Family, drawn in the console font when no such family is installed.
void UseFontFamily(QFont& Font, const QString& Family);

// One row of 160 cells, indexed by column from 1 to 160.
struct RecMessageLine {
    std::array<Cell, MaxColumns> Cells{};

    Cell& operator[](int Column) { return Cells[Column - 1]; }
    const Cell& operator[](int Column) const { return Cells[Column - 1]; }
    bool operator==(const RecMessageLine&) const = default;
};

// The cell buffer, indexed by row from 0; row 0 is never written nor drawn.
using AnsiImage = std::vector<RecMessageLine>;

// What a bitmap's canvas carries between drawing calls (a painter cannot stay open on an image
// that is resized): the font to measure and draw with, the glyph colour and the box colour.
struct TCanvasState {
    QFont Font;
    QColor FontColor{Qt::black};
    QColor BrushColor{Qt::black};
};

class TANSIPaintbox {
public:
    // Create: AFont is the font to draw with; it is not owned and must outlive the engine.
    explicit TANSIPaintbox(const QFont* AFont);
    // Destroy: the bitmap goes with the object; the font is not freed.
    ~TANSIPaintbox() = default;
    TANSIPaintbox(const TANSIPaintbox&) = delete;
    TANSIPaintbox& operator=(const TANSIPaintbox&) = delete;

    // Buffer and cursors.
    void Reset();
    void ClearCanvas();
    bool PutChar(uint8_t C);
    void GotoXY(int64_t X, int64_t Y);
    void MoveDrawCursor(int32_t X, int32_t Y);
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

    // Loading.
    bool LoadFromFile(const std::string& FileName);

    // Palette.
    void LoadDefaultPalette();

    // Canvas.
    void SetFgColor(uint8_t Index);
    void SetBgColor(uint8_t Index);
    void SetAttr(uint8_t Attr);
    uint8_t CharWidth() const;
    uint8_t CharHeight() const;
    void ApplyFont();

    // Drawing.
    void DrawChar(uint8_t Ch);
    void DrawString(std::string_view S);
    void DrawStringAt(int32_t X, int32_t Y, uint8_t Attr, std::string_view S);
    void DrawCentered(int32_t Y, uint8_t Attr, std::string_view S);
    void Render();
    // Render drawing each cell with the canvas's text output instead of the glyph cache: the
    // reference the cache is held to, pixel for pixel.
    void RenderWithTextOutput();
    // Resizes the bitmap: what it held stays where it fits, new area is black. Rows above
    // CoveredHeight are left for the caller to write whole.
    void SetBitmapSize(int Width, int Height, int CoveredHeight = 0);

    // Fields, in the order of the engine's data model.
    uint8_t FAttr = DefaultAttr;
    const QFont* FFont = nullptr;
    int32_t FDrawX = 1;
    int32_t FDrawY = 1;
    int32_t FPixelX = 0;
    int32_t FPixelY = 0;
    AnsiImage FImage;
    std::string FParams;
    int32_t FLastRow = 1;
    uint8_t FState = 0;
    int32_t FSavedX = 0;
    int32_t FSavedY = 0;
    uint16_t FCellWidth = 0;
    uint16_t FCellHeight = 0;
    TDosColors FPalette = BuiltInPalette;
    int32_t FRow = 1;
    int32_t FCol = 1;
    uint16_t FWidth = 80;
    QImage FBitmap;

    TCanvasState Canvas;

    enum State : uint8_t { Normal = 0, Escape = 1, Control = 2 };
    static constexpr size_t MaxParamsLength = 255;

private:
    void ResetCursors();
    void ClearBuffer();
    void MeasureCell();
    void EraseBitmap();
    void EraseToEndOfRow();
    void SelectGraphicRendition();
    void ApplyGraphicRendition(int32_t V);
    // Feeds the file from its current position up to the offset End, in blocks.
    void ReadBlocks(ReadOnlyFile& File, int64_t End);
    void BeginPainting(QPainter& Painter);
    void DrawCharOn(QPainter& Painter, uint8_t Ch);
    void StartRender(int CoveredHeight);
    void FinishRender();
    void CopyRowFromCache(int Row);

    GlyphCache FGlyphs;
};
