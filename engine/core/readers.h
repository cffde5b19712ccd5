// The readers of the art formats other than ANSI. Each takes the file's bytes before its SAUCE
// data (the comment block and the record) and, where the format leaves it to SAUCE, the width the
// record gives (0: none). A file that is short draws what it holds; one that cannot be drawn at
// all throws FormatError with the reason. None reads past its input, loops without end or
// allocates more than the picture's cells.
#pragma once

#include "textpicture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

// A text format read a step at a time, as its bytes would arrive over a modem: PCBoard and
// Avatar. The art's bytes must outlive the stepper.
class TextStepper {
public:
    virtual ~TextStepper() = default;
    // Reads on until Offset bytes of the art are read; a code or sequence that starts before
    // Offset is read whole, as are the bytes after a PCBoard "@" up to the one that shows it starts
    // no code, so Position() may pass Offset. False once reading has ended (the art's end, byte
    // 26, or the picture full); true while there is more to read.
    virtual bool StepTo(size_t Offset) = 0;
    // The bytes read so far. A code that the art's end cuts off is read to the end: Position() is
    // never inside a code.
    virtual size_t Position() const = 0;
    // The picture as drawn so far: exactly what the reader would give if the art ended here
    // (rows cleared lazily are blank in it). Does not change the stepper.
    virtual TextPicture Picture() const = 0;
    // The cursor, row and column counted from 0.
    virtual int CursorRow() const = 0;
    virtual int CursorColumn() const = 0;
};
// Steppers over the art of ReadPcBoard and ReadAvatar, before any byte is read; stepped to the end
// they give the picture those give. Throw FormatError as they do, for a width no picture can have.
std::unique_ptr<TextStepper> StepPcBoard(ArtBytes Art, int Width);
std::unique_ptr<TextStepper> StepAvatar(ArtBytes Art, int Width);
