// Smooth scaling of opaque 32-bit pixels without Qt, giving the very pixels QImage's smooth
// scaling gives a Format_RGB32 image (area sampling down, bilinear up), so that a thumbnail drawn
// with or without Qt is the same picture byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pixels of a picture held elsewhere: Width × Height 0xAARRGGBB pixels, lines Stride pixels apart.
struct PixelArea {
    const uint32_t* Bits = nullptr;
    int Width = 0;
    int Height = 0;
    ptrdiff_t Stride = 0;
};

// A picture of 0xAARRGGBB pixels, rows one after another.
struct Pixels {
    std::vector<uint32_t> Bits;
    int Width = 0;
    int Height = 0;

    PixelArea Area() const { return {Bits.data(), Width, Height, Width}; }
};

// A picture's size scaled to fit Box × Box keeping its shape, never below 1 × 1 (as Qt keeps the
// aspect ratio).
struct PictureSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize FitInSquare(PictureSize Size, int Box);

// Source scaled to ToWidth × ToHeight.
Pixels SmoothScaled(PixelArea Source, int ToWidth, int ToHeight);

// The picture scaled to fit Box × Box; one of that size already is copied as it is.
Pixels FittedSmoothly(PixelArea Picture, int Box);
