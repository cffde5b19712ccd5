// The ReadPcBoard reader.
#include "core_fixture.h"

namespace {} // namespace
