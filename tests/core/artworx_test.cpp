// The ReadArtworx reader.
#include "core_fixture.h"

namespace {} // namespace
