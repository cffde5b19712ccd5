// What the settings ask of the drawing: plain values, so that the settings give them without
// knowing the drawing layer, and the drawing layer takes them without knowing the settings.
#pragma once

#include "drawingdefaults.h"
#include "palette.h"

#include <string>

struct DrawingSettings {
    std::string FontName = DefaultFontName; // as written, in the system's encoding
    int FontSize = DefaultFontSize; // as written: not yet brought within the size field's range
    TDosColors Palette{};           // the colours of the palette to start with
    bool AsArtAsks = false;         // the SAUCE record's font, letter width and aspect
};
