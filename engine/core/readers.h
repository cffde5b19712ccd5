// The readers of the art formats other than ANSI. Each takes the file's bytes before its SAUCE
// data (the comment block and the record) and, where the format leaves it to SAUCE, the width the
// record gives (0: none). A file that is short draws what it holds; one that cannot be drawn at
// all throws FormatError with the reason. None reads past its input, loops without end or
// allocates more than the picture's cells.
#pragma once

#include "textpicture.h"

#include <cstdint>
#include <span>

using ArtBytes = std::span<const uint8_t>;

// BinaryText (.BIN): character and attribute pairs, Width columns (160 when 0).
TextPicture ReadBinaryText(ArtBytes Art, int Width);
// XBin (.XB): "XBIN" 26, header, optional palette and font, plain or compressed cells.
TextPicture ReadXBin(ArtBytes Art);
// Artworx (.ADF): version byte, 64-colour EGA palette, 8 × 16 font, BinaryText at 80 columns.
TextPicture ReadArtworx(ArtBytes Art);
// iCE Draw (.IDF): header with bounds, run-length cells, 8 × 16 font, palette.
TextPicture ReadIceDraw(ArtBytes Art);
// TundraDraw (.TND): "TUNDRA24" header, position and 24-bit colour commands; Width columns (80 when
// 0).
TextPicture ReadTundraDraw(ArtBytes Art, int Width);
// PCBoard (.PCB): text with @X colour codes, @CLS@ and @POS:n@; Width columns (80 when 0).
TextPicture ReadPcBoard(ArtBytes Art, int Width);
// Avatar/0 (.AVT): text with ^V control sequences, ^Y repeats and ^L; Width columns (80 when 0).
TextPicture ReadAvatar(ArtBytes Art, int Width);
