// What the text exports (UTF-8 with colours, HTML) read of a piece of art: its cells, the colours
// each cell is shown in as the drawing engine draws the still picture, and the character it shows.
#pragma once

#include "cellgrid.h"
#include "palette.h"
#include "sauce.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The art as exported: rows 1 to Rows and columns 1 to Columns of Image.
struct ExportedArt {
    const AnsiImage* Image = nullptr;
    int Rows = 0;
    int Columns = 0;
    TDosColors Palette{};
    // Attribute bit 7 blinks: the still picture shows the plain background, the character shown.
    bool Blink = false;
    // A 512-glyph font: attribute bit 3 picks the upper glyphs, the foreground has 8 colours.
    bool UpperGlyphs = false;
    std::string Title; // UTF-8: the SAUCE title, else what the caller names the art by
};

// A colour as shown: 0xRRGGBB, and the palette entry it comes from (-1 for a cell's exact colour).
struct ShownColour {
    uint32_t Rgb = 0;
    int Entry = -1;
    bool operator==(const ShownColour&) const = default;
};

struct ShownColours {
    ShownColour Foreground;
    ShownColour Background;
    bool operator==(const ShownColours&) const = default;
};

inline uint32_t RgbOf(TDosColor C) {
    return uint32_t(C.Red) << 16 | uint32_t(C.Green) << 8 | C.Blue;
}

// The colours a cell is drawn in: its exact colours where it has them, the palette's otherwise.
ShownColours ColoursOf(const ExportedArt& Art, Cell C, CellColours Own);

// The art row by row, its cells in runs of one colour, as both text exports write them: Run(Shown,
// Before) where a row starts (Before empty) or the colours change, Character(Byte) for every cell,
// RowEnd(Row) after a row's last cell.
template <class OnRun, class OnCharacter, class OnRowEnd>
void ForEachColourRun(const ExportedArt& Art, OnRun&& Run, OnCharacter&& Character,
                      OnRowEnd&& RowEnd) {
    for (int Row = 1; Row <= Art.Rows; ++Row) {
        const RecMessageLine& Line = (*Art.Image)[size_t(Row)];
        std::optional<ShownColours> Before;
        for (int Column = 1; Column <= Art.Columns; ++Column) {
            const Cell C = Line[Column];
            const ShownColours Shown = ColoursOf(Art, C, Line.ColoursAt(Column));
            if (Shown != Before) {
                Run(Shown, Before);
                Before = Shown;
            }
            Character(C.Ch);
        }
        RowEnd(Row);
    }
}

// The character a cell byte shows: code page 437 as Unicode, the control range as the symbols the
// PC draws there (0x01 a face, 0x7F a house), and bytes 0 and 255 as spaces, as the view draws
// them.
char32_t CellCharacter(uint8_t Byte);

void AppendUtf8(std::string& Out, char32_t Character);

// A SAUCE text field (title, author, ...) as UTF-8, its characters as cells show them: up to its
// first NUL, trailing spaces cut.
std::string SauceFieldText(std::string_view Field);
// The title an exported page is given: the record's title, else Fallback.
std::string ExportTitle(const RecSauceInfo* Sauce, const std::string& Fallback);

// Where an export's bytes go, a block at a time. A sink that cannot take them throws.
using ExportSink = std::function<void(std::string_view)>;

// Text gathered and handed on in blocks of about BlockSize bytes, so that memory does not grow
// with the art.
class ExportBuffer {
public:
    static constexpr size_t BlockSize = 64 * 1024;
    explicit ExportBuffer(const ExportSink& Sink) : Sink(Sink) { Text.reserve(BlockSize * 2); }
    std::string& Out() { return Text; }
    // Hands the text on once a block is full.
    void Pass() {
        if (Text.size() >= BlockSize) Flush();
    }
    void Flush() {
        if (!Text.empty()) Sink(Text);
        Text.clear();
    }

private:
    const ExportSink& Sink;
    std::string Text;
};
