// Reading the records of the library from the files: a piece's SAUCE record, format and words,
// and every piece of a pack, packs inside it included.
#pragma once

#include "piece.h"

#include <cstdint>
#include <string>
#include <string_view>

class ByteSource;

// A piece of art named Name (only its extension and kind are read from it), from its bytes.
PieceRecord ReadArtPiece(const std::string& Name, ByteSource& Bytes);

// The words of art text for searching: escape sequences and PCBoard colour codes left out, code
// page 437 read into UTF-8, runs of anything but letters and digits made one space, words of one
// character dropped; at most MaxBytes, ending at a word's end.
std::string ArtWords(std::string_view Art, size_t MaxBytes = MaxArtTextBytes);

// Code page 437 text of a fixed-size field as UTF-8, from its first NUL on cut, and trailing
// spaces.
std::string FieldText(std::string_view Cp437);

// The file on disk at Path (a piece, or a pack when its name is one's) with what is inside it.
// Stamp fields are the caller's. A pack that cannot be read gives its reason in Problems and the
// pieces read before the damage.
SourceRecord ReadSource(const std::string& Path, int64_t Size, int64_t ModifiedNs);
