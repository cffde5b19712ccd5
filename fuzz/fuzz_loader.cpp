// Whole files through the loader and the SAUCE reader: the width always within the rows, the
// buffer bounded, and a rendering of the result at a small size.
#include "fuzzsupport.h"
#include "tansiscreenpaintbox.h"

#include <QFont>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static QFont Font;
    static auto Box = [] {
        auto Engine = std::make_unique<TANSIPaintbox>(&Font);
        Engine->Canvas.Font = QFont(FallbackFontName, 6);
        return Engine;
    }();
    const std::string& Name = ScratchFile(Data, Size);
    RecSauceInfo Rec;
    const bool HasSauce = ReadSauce(Name, Rec);
    FUZZ_CHECK(!HasSauce || Size >= SauceRecordSize);
    Box->Reset();
    const bool Loaded = Box->LoadFromFile(Name);
    FUZZ_CHECK(Box->FWidth >= 1 && Box->FWidth <= MaxColumns);
    FUZZ_CHECK(Box->BufferLength() <= MaxRows + 1);
    FUZZ_CHECK(Loaded || (HasSauce && Rec.DataType == 1 && Rec.FileType >= 2 && Rec.FileType <= 5));
    if (Loaded && Box->FLastRow <= 50) Box->Render();
    return 0;
}
