// Art as UTF-8 text coloured by SGR escape sequences, for a terminal: `cat` shows it at any width
// the art fits in. Each row is written whole and ends with ESC[0m and a newline, so that nothing
// relies on the terminal wrapping at 80 columns and no colour runs into the next row; colours are
// given only where they change within a row, background included (black too), so that the
// terminal's own background never shows through.
#pragma once

#include "cellexport.h"

#include <optional>
#include <string_view>

enum class TerminalColours {
    Sixteen,    // SGR 30-37 and 90-97, 40-47 and 100-107: the terminal's own 16 colours
    Xterm256,   // 38;5;N and 48;5;N: the nearest of xterm's colour cube and greys
    TrueColour, // 38;2;R;G;B and 48;2;R;G;B: every colour exactly
};

// "16", "256" or "24bit".
std::optional<TerminalColours> TerminalColoursNamed(std::string_view Name);

// The colour of xterm's 256 (16 to 255: its 6 x 6 x 6 cube and 24 greys) nearest to 0xRRGGBB.
// Entries 0 to 15 are left out: each terminal chooses its own.
int NearestXterm256(uint32_t Rgb);
// The 0xRRGGBB of one of those entries, 16 to 255.
uint32_t Xterm256Rgb(int Entry);
// The palette entry nearest to 0xRRGGBB (the first of equals).
int NearestPaletteEntry(const TDosColors& Palette, uint32_t Rgb);

// Writes rows 1 to Art.Rows, every column, to Sink.
void WriteUtf8Art(const ExportedArt& Art, TerminalColours Colours, const ExportSink& Sink);

// The art's characters alone, for the clipboard: each row as UTF-8, its trailing spaces cut, then
// a newline.
std::string PlainArtText(const ExportedArt& Art);
