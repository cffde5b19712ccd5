// Any bytes through the reader: a picture within its bounds, or a refusal with a reason. Read a
// step at a time, in steps the bytes themselves give, the reader draws the same picture, and
// part-way (at a point the last byte picks) the picture of the bytes read so far.
#include "fuzzcheck.h"
#include "readers.h"

namespace {

bool SamePicture(const TextPicture& A, const TextPicture& B) {
    return A.Width == B.Width && A.Height == B.Height && A.Cells == B.Cells &&
           A.Palette == B.Palette && A.Font == B.Font && A.Blink == B.Blink &&
           A.Colours == B.Colours;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    try {
        const ArtBytes Art(Data, Size);
        const TextPicture Whole = ReadPcBoard(Art, 0);
        CheckPicture(Whole);

        const auto Stepper = StepPcBoard(Art, 0);
        const size_t Checkpoint = Size == 0 ? 0 : Size * Data[Size - 1] / 256;
        bool Checked = false;
        size_t Offset = 0;
        while (Stepper->StepTo(Offset)) {
            const size_t Read = Stepper->Position();
            FUZZ_CHECK(Read >= Offset && Read < Size);
            if (!Checked && Read >= Checkpoint) {
                FUZZ_CHECK(SamePicture(Stepper->Picture(), ReadPcBoard(Art.first(Read), 0)));
                Checked = true;
            }
            Offset = Read + 1 + Data[Read] % 16;
        }
        FUZZ_CHECK(Stepper->Position() <= Size);
        FUZZ_CHECK(SamePicture(Stepper->Picture(), Whole));
    } catch (const FormatError& Refused) {
        FUZZ_CHECK(Refused.what()[0] != '\0');
    }
    return 0;
}
