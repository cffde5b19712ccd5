// A thumbnail drawn from the cache on disk (cachedart.h): the first screen of the art, cut and
// scaled smoothly as the engine makes every thumbnail (firstscreen.h), without Qt.
#pragma once

#include "cachedart.h"
#include "smoothscale.h"

// The loaded art's first screen scaled to fit Size × Size; empty when it could not be drawn.
Pixels CachedThumbnail(CachedArt& Art, int Size);
