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
#include "filekinds.h"
#include "glyphcache.h"
#include "palette.h"
#include "sauce.h"
#include "textpicture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ReadOnlyFile;

constexpr int MaxColumns = 160; // the width of every row of art up to 160 columns
// Art whose SAUCE width is above MaxColumns is drawn at that width, up to MaxPictureColumns.
constexpr int MaxRows = 5000; // the row limit of a picture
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

    // Loading. Art of the other formats goes through their readers and is taken whole.
    bool LoadFromFile(const std::string& FileName);
    void TakePicture(TextPicture&& Picture);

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

    // What a picture of another format brings of its own, for drawing; nothing after a reset, so
    // ANSI art is drawn in the user's font and palette.
    struct TPictureLook {
        std::optional<TDosColors> Palette;
        std::optional<BitmapFont> Font;
        bool Blink = false;               // attribute bit 7 blinks instead of brightening
        std::vector<CellColours> Colours; // empty, or FWidth per row for rows 1 to FLastRow
    };
    TPictureLook FLook;
    // Why the last LoadFromFile refused its file, for the user; empty for a kind that is not shown.
    std::string FRefusal;

    enum State : uint8_t { Normal = 0, Escape = 1, Control = 2 };
    static constexpr size_t MaxParamsLength = 255;

private:
    void ResetCursors();
    void ClearBuffer();
    void MeasureCell();
    void EraseBitmap();
    void EraseToEndOfRow();
    void SelectGraphicRendition();
    int64_t Coordinate(int32_t N) const;
    void ApplyGraphicRendition(int32_t V);
    // Feeds the file from its current position up to the offset End, in blocks.
    void ReadBlocks(ReadOnlyFile& File, int64_t End);
    bool LoadAnsi(ReadOnlyFile& File, const RecSauceInfo* Sauce, int64_t ArtEnd);
    bool LoadOtherFormat(ReadOnlyFile& File, ArtFormat Format, const RecSauceInfo* Sauce,
                         int64_t ArtEnd);
    // The glyph and the palette colours of a cell as drawn; see GlyphRunOf.
    const QImage& GlyphOf(const Cell& C, int Row, int Column);
    void BeginPainting(QPainter& Painter);
    void DrawCharOn(QPainter& Painter, uint8_t Ch);
    void StartRender(int CoveredHeight);
    void FinishRender();
    // Where each cell of a row takes its pixels from: a glyph box and how much of it fits.
    struct GlyphRun {
        const uchar* Bits;
        qsizetype Stride;
        int Count;
    };
    void CopyRowFromCache(int Row, std::vector<GlyphRun>& Sources);

    GlyphCache FGlyphs;
};
