// The ReadTundraDraw reader.
#include "core_fixture.h"

namespace {} // namespace
