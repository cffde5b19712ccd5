// The interpreter on any bytes, fed in blocks split where the fuzzer says; the engine's invariants
// are checked after every block.
#include "fuzzsupport.h"
#include "tansiscreenpaintbox.h"

#include <QFont>

#include <memory>

namespace {

void CheckInvariants(const TANSIPaintbox& Box) {
    FUZZ_CHECK(Box.FWidth >= 1 && Box.FWidth <= MaxColumns);
    FUZZ_CHECK(Box.FCol >= 1 && Box.FCol <= Box.FWidth);
    FUZZ_CHECK(Box.FRow >= 1 && Box.FRow <= Box.BufferLength());
    FUZZ_CHECK(Box.FRow <= MaxRows);
    FUZZ_CHECK(Box.FLastRow >= 1 && Box.FLastRow <= Box.BufferLength() - 1);
    FUZZ_CHECK(Box.BufferLength() >= 2 && Box.BufferLength() <= MaxRows + 1);
    FUZZ_CHECK(Box.FParams.size() <= TANSIPaintbox::MaxParamsLength);
    FUZZ_CHECK(Box.FState <= 2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static QFont Font;
    static auto Box = std::make_unique<TANSIPaintbox>(&Font);
    if (Size < 2) return 0;
    // The first byte picks the width, the second the block size; the rest is the art.
    Box->Reset();
    Box->FWidth = uint16_t(1 + Data[0] % MaxColumns);
    const size_t Block = 1 + Data[1] % 64;
    for (size_t Offset = 2; Offset < Size; Offset += Block) {
        const bool Stop = Box->ProcessBuffer(Data + Offset, std::min(Block, Size - Offset));
        CheckInvariants(*Box);
        if (Stop) break;
    }
    return 0;
}
