// The ReadXBin reader.
#include "core_fixture.h"

namespace {} // namespace
