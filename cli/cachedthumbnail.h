// A thumbnail drawn from the cache on disk (cachedart.h) and scaled by Qt as every thumbnail is,
// before the full renderer reads fontconfig's configuration, makes its application object or
// measures a font.
#pragma once

#include "options.h"

#include <optional>

// 0 when the thumbnail was written so; nothing when the full renderer is to draw it.
std::optional<int> RenderCachedThumbnail(const RenderOptions& Options);
