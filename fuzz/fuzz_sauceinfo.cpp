// The SAUCE information text of any file: the four heading lines whenever there is a record, a
// line for each hint it gives, and never more comment lines than the record claims.
#include "fuzzsupport.h"
#include "sauce.h"
#include "saucehints.h"
#include "sauceinfo.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string& Name = ScratchFile(Data, Size);
    const auto Lines = SauceInformationLines(Name);
    RecSauceInfo Rec;
    FUZZ_CHECK(bool(Lines) == ReadSauce(Name, Rec));
    if (Lines) {
        const std::optional<ArtHints> Hints = HintsOf(Rec);
        const qsizetype Heading =
            4 + (Hints ? qsizetype(!Hints->FontName.empty()) +
                             qsizetype(Hints->Letters != LetterWidth::Unspecified) +
                             qsizetype(Hints->Aspect != AspectRatio::Unspecified)
                       : 0);
        FUZZ_CHECK(Lines->size() >= Heading);
        FUZZ_CHECK(Lines->size() <= Heading + (Rec.Comments > 0 ? 2 + Rec.Comments : 0));
    }
    return 0;
}
