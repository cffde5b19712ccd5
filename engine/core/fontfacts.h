// What a TrueType or OpenType font file says of itself: its names, copyright and licence (the
// 'name' table) and whether its maker lets it be embedded in documents (the 'OS/2' table's
// fsType).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct FontFacts {
    std::string Family;     // name 1 (or the typographic family, name 16)
    std::string Copyright;  // name 0
    std::string Licence;    // name 13
    std::string LicenceUrl; // name 14
    // fsType allows the font in a document that is shown: installable, editable, or preview and
    // print, but not restricted nor bitmaps only. A font without an 'OS/2' table is installable.
    bool Embeddable = true;
    bool OpenTypeOutlines = false; // 'OTTO': CFF outlines, served as font/otf
};

// Nothing for bytes that are not a single TrueType or OpenType font (a collection, a bitmap font,
// a damaged file).
std::optional<FontFacts> ReadFontFacts(std::span<const uint8_t> File);
