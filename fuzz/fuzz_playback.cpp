// Playback on any bytes, in any steps: the first byte picks the kind of file (ANSI, PCBoard or
// Avatar, by its name) and the sizes of the steps; stepped to its end, the engine must hold exactly
// the cells that loading the same bytes gives, and every step must name rows within the picture.
#include "artfile.h"
#include "fuzzsupport.h"
#include "playback.h"

#include <QFont>

#include <algorithm>
#include <memory>
#include <span>

namespace {

std::unique_ptr<TANSIPaintbox> NewEngine() {
    static QFont Font;
    auto Engine = std::make_unique<TANSIPaintbox>(&Font);
    Engine->Canvas.Font = QFont(FallbackFontName, 6);
    return Engine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 1) return 0;
    static auto Played = NewEngine();
    static auto Loaded = NewEngine();
    static const char* const Names[] = {"a.ans", "a.pcb", "a.avt", "a.asc"};
    const std::string Name = Names[Data[0] % 4];
    const size_t Step = 1 + (Data[0] >> 2) * 37;
    const std::span<const uint8_t> File(Data + 1, Size - 1);

    Loaded->Reset();
    Played->FSavedX = Loaded->FSavedX;
    Played->FSavedY = Loaded->FSavedY;
    const bool CanLoad = Loaded->LoadFromBytes(Name, File);
    std::unique_ptr<ArtPlayback> Play =
        ArtPlayback::Start(*Played, Name, std::vector<uint8_t>(File.begin(), File.end()));
    MemoryBytes Source(File);
    FUZZ_CHECK(bool(Play) == (CanLoad && PlayableArt(Name, Source)));
    if (!Play) return 0;
    while (!Play->Finished()) {
        const size_t Before = Play->Position();
        const int RowsBefore = Played->FLastRow;
        const ArtPlayback::Change Changed = Play->StepTo(Before + Step);
        FUZZ_CHECK(Play->Position() > Before && Play->Position() <= Play->Size());
        // Rows of the picture before or after the step, or the strip below either.
        FUZZ_CHECK(!Changed.Any() ||
                   (Changed.FirstRow >= 1 &&
                    Changed.LastRow <= std::max(RowsBefore, Played->FLastRow) + 1));
        FUZZ_CHECK(Play->CursorRow() >= 1 && Play->CursorRow() <= Played->FLastRow);
    }
    FUZZ_CHECK(Played->FWidth == Loaded->FWidth && Played->FLastRow == Loaded->FLastRow);
    for (int Row = 1; Row <= Played->FLastRow; ++Row)
        FUZZ_CHECK(Played->FImage[size_t(Row)] == Loaded->FImage[size_t(Row)]);
    return 0;
}
