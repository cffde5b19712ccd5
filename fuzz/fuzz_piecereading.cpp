// What the library reads of a piece, on any bytes as each kind of art: the SAUCE fields and the
// art's words are valid UTF-8, the words within their cap and made of words of two characters or
// more. Free of Qt: it links the library's Qt-free part alone.
#include "artfile.h"
#include "fuzzassert.h"
#include "piecereading.h"

#include <cstdint>
#include <string>

namespace {

bool ValidUtf8(const std::string& Text) {
    for (size_t Pos = 0; Pos < Text.size();) {
        const auto B = uint8_t(Text[Pos]);
        const size_t Length = B < 0x80                 ? 1
                              : B >= 0xC2 && B <= 0xDF ? 2
                              : B >= 0xE0 && B <= 0xEF ? 3
                                                       : 0;
        if (Length == 0 || Pos + Length > Text.size()) return false;
        for (size_t I = 1; I < Length; ++I)
            if ((uint8_t(Text[Pos + I]) & 0xC0) != 0x80) return false;
        Pos += Length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    for (const char* Name : {"x.ans", "x.bin", "x.pcb", "x.avt", "x.xb"}) {
        MemoryBytes Bytes({Data, Size});
        const PieceRecord Piece = ReadArtPiece(Name, Bytes);
        const SauceFields& S = Piece.Sauce;
        for (const std::string* Text :
             {&S.Title, &S.Author, &S.Group, &S.Date, &S.Comments, &S.Font, &Piece.ArtText})
            FUZZ_CHECK(ValidUtf8(*Text));
        FUZZ_CHECK(Piece.ArtText.size() <= MaxArtTextBytes);
        FUZZ_CHECK(Piece.ArtText.empty() ||
                   (Piece.ArtText.front() != ' ' && Piece.ArtText.back() != ' '));
        FUZZ_CHECK(Piece.ArtText.find("  ") == std::string::npos);
        FUZZ_CHECK(S.Present || (S.Title.empty() && S.Year == 0));
        FUZZ_CHECK(S.Year == 0 || (S.Year >= 1980 && S.Year <= 2100));
    }
    return 0;
}
