// The ReadBinaryText reader.
#include "core_fixture.h"

namespace {} // namespace
