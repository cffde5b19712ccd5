// PNG files of art drawn from the cache (cachedart.h): its whole drawing, band by band as the
// engine writes drawings, or its thumbnail written in place as the engine writes thumbnails.
#pragma once

#include "cachedart.h"

#include <string>

// The art's whole drawing written to Output as a PNG; false when it was not (too large, or the file
// could not be written: the full renderer says why).
bool WriteCachedDrawing(CachedArt& Art, const std::string& Output);

// The art's thumbnail (cachedthumbnail.h) of Size written in place to Output; false when it was
// not (the full renderer says why).
bool WriteCachedThumbnail(CachedArt& Art, int Size, const std::string& Output);
