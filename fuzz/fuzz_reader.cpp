// Any bytes through the reader of one art format, FUZZ_FORMAT (the Id of its row in artformats.h):
// a picture within its bounds, or a refusal with a reason; a format that is also read a step at a
// time is checked that way as well (fuzzstepping.h). Each format's target is built from this file.
#include "artformats.h"
#include "fuzzstepping.h"

#include <algorithm>

namespace {

const ArtFormatRow& Fuzzed() {
    static const ArtFormatRow& Row =
        *std::find_if(ArtFormats().begin(), ArtFormats().end(),
                      [](const ArtFormatRow& R) { return R.Id == FUZZ_FORMAT; });
    return Row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const ArtFormatRow& Row = Fuzzed();
    if (Row.Step) {
        CheckSteppedReader(Data, Size, Row.Read, Row.Step);
        return 0;
    }
    try {
        CheckPicture(Row.Read(ArtBytes(Data, Size), 0));
    } catch (const FormatError& Refused) {
        FUZZ_CHECK(Refused.what()[0] != '\0');
    }
    return 0;
}
