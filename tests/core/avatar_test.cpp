// The ReadAvatar reader.
#include "core_fixture.h"

namespace {} // namespace
