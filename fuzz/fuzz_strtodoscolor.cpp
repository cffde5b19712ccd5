// Colour text: never fails, and a colour written back as decimal text reads as itself.
#include "palette.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TDosColor C = StrToDosColor(Text);
    const std::string Back =
        std::to_string(C.Red) + "," + std::to_string(C.Green) + ";" + std::to_string(C.Blue);
    if (!(StrToDosColor(Back) == C)) std::abort();
    return 0;
}
