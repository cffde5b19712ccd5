// The SAUCE information text of any file: the four heading lines whenever there is a record, and
// never more comment lines than the record claims.
#include "fuzzsupport.h"
#include "sauce.h"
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
        FUZZ_CHECK(Lines->size() >= 4);
        FUZZ_CHECK(Lines->size() <= 4 + (Rec.Comments > 0 ? 2 + Rec.Comments : 0));
    }
    return 0;
}
