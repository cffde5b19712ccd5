// The table of SAUCE font names and the installed fonts that draw them.
//
// The IBM faces are the PC ROM fonts themselves, pixel for pixel, with every code page 437 glyph.
// The Amiga names all get the one Amiga face Debian offers; see AmigaNames below for how close it
// is. The Commodore 64 and Atari names get nothing: their bytes are PETSCII and ATASCII, which the
// code page 437 reading of the art cannot draw in any font.
#include "saucefonts.h"
#include "filenames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using enum ByteCharset;

// fonts-pc: the VGA's 8 x 16 text font and its 9-pixel form, whose ninth column repeats the
// eighth for 0xC0-0xDF and is blank for the rest, as the VGA drew it.
const SauceFont Vga8{"Px IBM VGA8", 8, 16, 16, Cp437};
const SauceFont Vga9{"Px IBM VGA9", 9, 16, 16, Cp437};
// fonts-pc (8 pixels) and fonts-pc-extra (9 pixels): the EGA's 8 x 14 text font.
const SauceFont Ega8{"Px IBM EGA8", 8, 14, 16, Cp437};
const SauceFont Ega9{"Px IBM EGA9", 9, 14, 16, Cp437};
// fonts-pc-extra: the 8 x 8 ROM font of the PC BIOS, the design the EGA's 43-line and the VGA's
// 50-line text modes show. There is no 9-pixel form: the drawing widens it.
const SauceFont Bios{"Px IBM BIOS", 8, 8, 8, Cp437};
// fonts-pc: the VGA font redrawn 8 x 19 for the square pixels of 640 x 480, the mode "IBM VGA25G"
// emulates text in. It is a redrawing, not the custom font of a particular program: the glyphs
// are the VGA's, a few rows taller.
const SauceFont SquarePx{"Px VGA SquarePx", 8, 19, 24, Cp437};
// fonts-amiga: an outline copy of the Amiga's Workbench ROM font (Topaz 8 x 8). Each glyph row is
// drawn as a bar half as tall as the row, leaving a scanline gap, so its cell is 8 x 16 at a
// 16-pixel size: about the shape of the Amiga's tall 640 x 200 pixels without stretching. It holds
// ASCII and ISO 8859-1, the Amiga's character set, and none of code page 437's block, shade or
// line characters.
const SauceFont Amiga{"Amiga", 8, 16, 16, Latin1};

struct IbmMode {
    std::string_view Name; // after "IBM ", lower case
    std::vector<SauceFont> Eight;
    std::vector<SauceFont> Nine;
    std::string_view Plainer; // the mode to fall back to; "" for none
};

const std::array<IbmMode, 5>& IbmModes() {
    static const std::array<IbmMode, 5> Modes = {{
        {"vga", {Vga8}, {Vga9, Vga8}, ""},
        {"vga50", {Bios}, {Bios}, "vga"},
        {"vga25g", {SquarePx}, {SquarePx}, "vga"},
        {"ega", {Ega8}, {Ega9, Ega8}, "vga"},
        {"ega43", {Bios}, {Bios}, "ega"},
    }};
    return Modes;
}

// Topaz 1 and 2 are the Kickstart 1.x and 2.x forms of the ROM font, the "+" forms their
// modified versions: the Amiga face has Topaz's shapes (two-pixel stems, the T's hooked ends) and
// is the closest Debian offers to all four, though not a copy of any one. P0T-NOoDLE, MicroKnight
// and mOsOul are fonts of their own design; the Amiga face stands in for them as Topaz stands in
// for any Amiga font a viewer lacks. Being drawn 8 x 16 already, it is the "pre-stretched" Amiga
// font whose pixels are 1:1.2 rather than the 1:2.4 of 8 x 8 Topaz on a 640 x 200 screen.
constexpr std::array<std::string_view, 8> AmigaNames = {
    "amiga topaz 1",    "amiga topaz 1+",    "amiga topaz 2",      "amiga topaz 2+",
    "amiga p0t-noodle", "amiga microknight", "amiga microknight+", "amiga mosoul"};

// The name up to its first NUL, without trailing spaces, in lower case.
std::string Normalised(const std::string& Name) {
    std::string Text = Name.substr(0, Name.find('\0'));
    Text.erase(Text.find_last_not_of(' ') + 1);
    return LowerCaseAscii(std::move(Text));
}

const IbmMode* FindMode(std::string_view Name) {
    for (const IbmMode& Mode : IbmModes())
        if (Mode.Name == Name) return &Mode;
    return nullptr;
}

// A code page after the mode: three digits or letters ("437", "850", "KAM", "MIK"). Every one is
// drawn as code page 437, the font's own glyphs being those of 437.
bool IsCodePage(std::string_view Text) {
    return Text.size() == 3 && std::all_of(Text.begin(), Text.end(), [](char C) {
               return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z');
           });
}

// "vga", "ega43 850", ... as its mode; nothing for anything else.
const IbmMode* IbmModeOf(std::string_view Rest) {
    const size_t Space = Rest.find(' ');
    if (Space != std::string_view::npos && !IsCodePage(Rest.substr(Space + 1))) return nullptr;
    return FindMode(Rest.substr(0, Space));
}

std::vector<SauceFont> IbmFonts(const IbmMode* Mode, LetterWidth Letters) {
    std::vector<SauceFont> Fonts;
    for (; Mode; Mode = FindMode(Mode->Plainer)) {
        const auto& Own = Letters == LetterWidth::Nine ? Mode->Nine : Mode->Eight;
        Fonts.insert(Fonts.end(), Own.begin(), Own.end());
    }
    return Fonts;
}

} // namespace

std::vector<SauceFont> FontsFor(const std::string& SauceFontName, LetterWidth Letters) {
    const std::string Name = Normalised(SauceFontName);
    constexpr std::string_view Ibm = "ibm ";
    if (Name.starts_with(Ibm))
        return IbmFonts(IbmModeOf(std::string_view(Name).substr(4)), Letters);
    if (std::find(AmigaNames.begin(), AmigaNames.end(), Name) != AmigaNames.end()) return {Amiga};
    return {};
}

std::vector<std::string> FontFamiliesFor(const std::string& SauceFontName, LetterWidth Letters) {
    std::vector<std::string> Families;
    for (const SauceFont& Font : FontsFor(SauceFontName, Letters))
        Families.push_back(Font.Family);
    return Families;
}
