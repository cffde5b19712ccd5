// PNG files from rows of 32-bit pixels, without Qt: every pixel exactly, in the smallest colour
// type that holds the picture's colours (4-bit or 8-bit palette, or 24-bit RGB), band by band so
// that no second copy of a large picture is made. The engine's PNG writer and the renderer's lean
// path both encode here, so the same pixels give the same bytes.
#pragma once

#include "filereplacement.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Rows of the picture a band at a time: 0xAARRGGBB pixels (B, G, R, A in memory).
class PngBands {
public:
    virtual ~PngBands() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws rows Top to Top + Count - 1 (Count no more than BandRows()) into the band, and
    // gives the first row's pixels; rows follow each other Stride bytes apart.
    virtual const uint8_t* Draw(int Top, int Count) = 0;
    virtual ptrdiff_t Stride() const = 0;
    virtual int BandRows() const = 0;
};

// A text chunk: keyword and text in Latin-1, written uncompressed (tEXt).
struct PngText {
    std::string Key;
    std::string Value;
};

// Writes Count bytes; the reason when they were not all written.
using PngOutput = std::function<std::optional<std::string>(const uint8_t* Data, size_t Count)>;

// libpng's limit on a picture's width and height.
int PngMaxSide();
// How many rows a band of a picture this wide holds: about a megabyte, in the processor's cache.
int PngBandRows(int Width, int Height);

// Encodes the picture (RGB, or RGBA with Alpha) with the text chunks before the pixels; the reason
// when it could not.
std::optional<std::string> EncodePng(PngBands& Rows, bool Alpha, const std::vector<PngText>& Text,
                                     const PngOutput& Output);
// Encodes to a file through a FileReplacement (not synced: a picture can be drawn again); the
// file is replaced, or written in place, only when the picture was encoded whole. The reason when
// it could not.
std::optional<std::string> WritePngFile(PngBands& Rows, const std::string& FileName,
                                        Replacement How = Replacement::Renamed);
