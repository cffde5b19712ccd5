// The ReadIceDraw reader.
#include "core_fixture.h"

namespace {} // namespace
