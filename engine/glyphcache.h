// Cells drawn once per (character, attribute) by the canvas's text output, for the font and palette
// in use, then copied straight into the bitmap's rows.
#pragma once

#include "palette.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <deque>
#include <vector>

class GlyphCache {
public:
    // Drops every drawn cell when the font or the palette differs from the last call's.
    void Use(const QFont& Font, const TDosColors& Palette);

    // The glyph box of Byte drawn in the colours of Attr: the text output's pixels, exactly.
    const QImage& Get(uint8_t Byte, uint8_t Attr);

    // The box height of every glyph: the font's height.
    int BoxHeight() const { return Height; }
    // The narrowest box of any character a cell can show.
    int NarrowestBox() const { return Narrowest; }

private:
    QImage Draw(uint8_t Byte, uint8_t Attr) const;

    QFont CurrentFont;
    TDosColors CurrentPalette{};
    bool Ready = false;
    int Height = 0;
    int Narrowest = 0;
    std::vector<int32_t> Index; // by Byte | Attr << 8; -1 while not drawn
    std::deque<QImage> Glyphs;  // a deque: references handed out stay valid as it grows
};
