// The interpreter on any bytes, fed in blocks split where the fuzzer says; the grid's invariants
// are checked after every block. Free of Qt: the interpreter is the core's.
#include "ansiscreen.h"
#include "fuzzcheck.h"

#include <algorithm>

namespace {

void CheckInvariants(const TAnsiScreen& Screen) {
    FUZZ_CHECK(Screen.FWidth >= 1 && Screen.FWidth <= MaxPictureColumns);
    FUZZ_CHECK(Screen.FImage.RowWidth() >= Screen.FWidth);
    FUZZ_CHECK(Screen.FCol >= 1 && Screen.FCol <= Screen.FWidth);
    FUZZ_CHECK(Screen.FRow >= 1 && Screen.FRow <= MaxRows);
    FUZZ_CHECK(Screen.FLastRow >= 1 && Screen.FLastRow <= Screen.BufferLength() - 1);
    FUZZ_CHECK(Screen.BufferLength() >= 2 && Screen.BufferLength() <= MaxRows + 1);
    FUZZ_CHECK(Screen.FParams.size() <= TAnsiScreen::MaxParamsLength);
    FUZZ_CHECK(Screen.FState <= 2);
    if (Screen.FRow < Screen.BufferLength()) {
        const RecMessageLine& Line = Screen.FImage[size_t(Screen.FRow)];
        FUZZ_CHECK(Line.Colours.empty() || Line.Colours.size() == Line.Cells.size());
    }
}

// Every row's exact colours, where it has some, cover its cells.
void CheckColours(const TAnsiScreen& Screen) {
    for (int Row = 0; Row < Screen.BufferLength(); ++Row) {
        const RecMessageLine& Line = Screen.FImage[size_t(Row)];
        FUZZ_CHECK(Line.Colours.empty() || Line.Colours.size() == Line.Cells.size());
    }
}

// The first byte picks the width: 1 to 160, or wide art up to about 4 000 columns.
int WidthOf(uint8_t Byte) {
    return Byte < MaxColumns ? Byte + 1 : MaxColumns + 1 + (Byte - MaxColumns) * 41;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 2) return 0;
    // The first byte picks the width, the second the block size; the rest is the art.
    TAnsiScreen Screen;
    Screen.FWidth = uint16_t(WidthOf(Data[0]));
    Screen.FImage.SetRowWidth(std::max<int>(MaxColumns, Screen.FWidth));
    const size_t Block = 1 + Data[1] % 64;
    for (size_t Offset = 2; Offset < Size; Offset += Block) {
        const bool Stop = Screen.ProcessBuffer(Data + Offset, std::min(Block, Size - Offset));
        CheckInvariants(Screen);
        if (Stop) break;
    }
    Screen.EndOfStream();
    CheckInvariants(Screen);
    CheckColours(Screen);
    return 0;
}
