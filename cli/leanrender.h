// The renderer's lean path: one art file drawn to a PNG, or its thumbnail, without Qt, fontconfig
// or libarchive, from the setup and the glyphs earlier runs left in the cache on disk. It draws
// through the core's cell drawing, thumbnail scaling and PNG encoder, which the engine uses too, so
// its pictures are the full renderer's byte for byte; whatever it cannot draw so (a first run, a
// picture, a pack, art in its own font or 24-bit colours, art drawn as its SAUCE record asks, any
// failure) it leaves to the full renderer, which draws it and fills the cache.
#pragma once

#include "cachedart.h"
#include "options.h"

#include <optional>

// The exit status when the lean path drew the one input; nothing when it is the full renderer's.
std::optional<int> RenderLean(const RenderOptions& Options);

// The art's whole drawing written to Output as a PNG; false when it was not (too large, or the file
// could not be written: the full renderer says why).
bool WriteLeanDrawing(CachedArt& Art, const std::string& Output);
