// The invariants of any text picture a reader gives, and the check of invariants (fuzzassert.h).
// Free of Qt, so that the readers' targets run without a GUI application.
#pragma once

#include "fuzzassert.h"
#include "textpicture.h"

// A picture within its bounds, its cells, colours and glyphs all present.
inline void CheckPicture(const TextPicture& P) {
    FUZZ_CHECK(P.Width >= 1 && P.Width <= MaxPictureColumns);
    FUZZ_CHECK(P.Height >= 0 && P.Height <= MaxPictureRows);
    FUZZ_CHECK(P.Cells.size() == size_t(P.Width) * size_t(P.Height));
    FUZZ_CHECK(P.Colours.empty() || P.Colours.size() == P.Cells.size());
    if (P.Font) {
        FUZZ_CHECK(P.Font->Height >= 1 && P.Font->Height <= 32);
        FUZZ_CHECK(P.Font->Count == 256 || P.Font->Count == 512);
        FUZZ_CHECK(P.Font->Rows.size() == size_t(P.Font->Count) * size_t(P.Font->Height));
    }
}
