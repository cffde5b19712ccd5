// Any bytes through the reader: a picture within its bounds, or a refusal with a reason.
#include "fuzzcheck.h"
#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    try {
        CheckPicture(ReadArtworx(ArtBytes(Data, Size)));
    } catch (const FormatError& Refused) {
        FUZZ_CHECK(Refused.what()[0] != '\0');
    }
    return 0;
}
