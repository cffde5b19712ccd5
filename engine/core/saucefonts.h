// The fonts installed from Debian's packages (fonts-pc, fonts-pc-extra, fonts-amiga) that draw
// the fonts a SAUCE record names ("IBM VGA", "IBM EGA43 850", "Amiga Topaz 2+", ...).
#pragma once

#include "saucehints.h"

#include <string>
#include <vector>

// How a font means the bytes above 0x7F: the PC's code page 437, or ISO 8859-1 as the Amiga does.
enum class ByteCharset { Cp437, Latin1 };

struct SauceFont {
    std::string Family; // the fontconfig family name
    int CellWidth;      // the cell at PixelSize, in pixels: 8 or 9 wide
    int CellHeight;     // 8, 14, 16 or 19 high
    int PixelSize;      // the pixel size at which one pixel of the glyphs' grid is one pixel
    ByteCharset Charset;

    bool operator==(const SauceFont&) const = default;
};

// The fonts that draw SauceFontName, best first: the 9-pixel face before the 8-pixel one when
// Letters is Nine, then the fonts of the name's plainer relatives (the code page left out, "VGA50"
// to "VGA", "EGA" to "VGA", "Topaz 2+" to "Topaz 2"). The name is matched without regard to case,
// trailing spaces and NULs. Empty for an unknown name: the drawing keeps the user's font.
std::vector<SauceFont> FontsFor(const std::string& SauceFontName, LetterWidth Letters);
// The same fonts' family names.
std::vector<std::string> FontFamiliesFor(const std::string& SauceFontName, LetterWidth Letters);
