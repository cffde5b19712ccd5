// The colours and characters of cells, as the text exports write them.
#include "cellexport.h"
#include "cp437.h"

#include <array>

namespace {

// The symbols of the PC's character generator in the control range, 0x00 to 0x1F. The drawing
// font holds them at the control characters' own code points and the view draws them so, but for
// line feed, form feed and carriage return, which the text layout takes as spacing and draws
// blank.
constexpr std::array<char32_t, 32> ControlSymbols = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U' ',      U'\u2642', U' ',      U' ',      U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

ShownColour Resolve(uint32_t Exact, const TDosColors& Palette, int Entry) {
    if (Exact & CellColours::Exact) return {Exact & 0xFFFFFF, -1};
    return {RgbOf(Palette[size_t(Entry)]), Entry};
}

} // namespace

ShownColours ColoursOf(const ExportedArt& Art, Cell C, CellColours Own) {
    uint8_t Attr = C.Attr;
    if (Art.Blink) Attr &= 0x7F;
    if (Art.UpperGlyphs) Attr &= 0xF7;
    return {Resolve(Own.Foreground, Art.Palette, Attr & 15),
            Resolve(Own.Background, Art.Palette, Attr >> 4)};
}

char32_t CellCharacter(uint8_t Byte) {
    if (Byte < ControlSymbols.size()) return ControlSymbols[Byte];
    if (Byte == 0x7F) return U'\u2302';
    if (Byte == 0xFF) return U' ';
    return Cp437ToUnicode[Byte];
}

void AppendUtf8(std::string& Out, char32_t C) {
    if (C < 0x80) {
        Out += char(C);
    } else if (C < 0x800) {
        Out += char(0xC0 | (C >> 6));
        Out += char(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += char(0xE0 | (C >> 12));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    } else {
        Out += char(0xF0 | (C >> 18));
        Out += char(0x80 | ((C >> 12) & 0x3F));
        Out += char(0x80 | ((C >> 6) & 0x3F));
        Out += char(0x80 | (C & 0x3F));
    }
}

std::string SauceFieldText(std::string_view Field) {
    Field = Field.substr(0, Field.find('\0'));
    while (!Field.empty() && Field.back() == ' ')
        Field.remove_suffix(1);
    std::string Text;
    for (const char Byte : Field)
        AppendUtf8(Text, CellCharacter(uint8_t(Byte)));
    return Text;
}

std::string ExportTitle(const RecSauceInfo* Sauce, const std::string& Fallback) {
    std::string Title =
        Sauce ? SauceFieldText(std::string_view(Sauce->Title.data(), Sauce->Title.size())) : "";
    return Title.empty() ? Fallback : Title;
}
