// The check of a text format that is read a step at a time (PCBoard, Avatar): any bytes read whole
// give a picture within its bounds, or a refusal with a reason; read a step at a time, in steps the
// bytes themselves give, the reader draws the same picture, and part-way (at a point the last byte
// picks) the picture of the bytes read so far.
#pragma once

#include "fuzzcheck.h"
#include "readers.h"

#include <cstddef>
#include <cstdint>
#include <memory>

inline bool SamePicture(const TextPicture& A, const TextPicture& B) {
    return A.Width == B.Width && A.Height == B.Height && A.Cells == B.Cells &&
           A.Palette == B.Palette && A.Font == B.Font && A.Blink == B.Blink &&
           A.Colours == B.Colours;
}

template <class ReadWhole, class ReadInSteps>
void CheckSteppedReader(const uint8_t* Data, size_t Size, ReadWhole Read, ReadInSteps Step) {
    try {
        const ArtBytes Art(Data, Size);
        const TextPicture Whole = Read(Art, 0);
        CheckPicture(Whole);

        const std::unique_ptr<TextStepper> Stepper = Step(Art, 0);
        const size_t Checkpoint = Size == 0 ? 0 : Size * Data[Size - 1] / 256;
        bool Checked = false;
        size_t Offset = 0;
        while (Stepper->StepTo(Offset)) {
            const size_t Position = Stepper->Position();
            FUZZ_CHECK(Position >= Offset && Position < Size);
            if (!Checked && Position >= Checkpoint) {
                FUZZ_CHECK(SamePicture(Stepper->Picture(), Read(Art.first(Position), 0)));
                Checked = true;
            }
            Offset = Position + 1 + Data[Position] % 16;
        }
        FUZZ_CHECK(Stepper->Position() <= Size);
        FUZZ_CHECK(SamePicture(Stepper->Picture(), Whole));
    } catch (const FormatError& Refused) {
        FUZZ_CHECK(Refused.what()[0] != '\0');
    }
}
