// Bitmaps the engine draws on: one pixel format and a fixed resolution everywhere.
#pragma once

#include "palette.h"

#include <QColor>
#include <QImage>

#include <cstdint>

// 96 dots per inch wherever the program runs, so a font size in points gives the same pixels in
// the viewer, on any screen, and in the headless renderer.
constexpr int DotsPerMeter = 3780;

// A new Width × Height bitmap, contents undefined; throws std::runtime_error naming the size when
// it cannot be allocated or would take more than BitmapMemoryBudget() bytes.
QImage NewBitmap(int Width, int Height);

// The device fonts are measured on: a bitmap of the engine's resolution.
const QPaintDevice& MeasuringDevice();

int64_t BitmapMemoryBudget();

inline QColor ToQColor(TDosColor C) {
    return QColor(C.Red, C.Green, C.Blue);
}

// The colour of 0xRRGGBB (higher bits ignored).
inline QColor FromRgb(uint32_t Rgb) {
    return QColor(int(Rgb >> 16 & 0xFF), int(Rgb >> 8 & 0xFF), int(Rgb & 0xFF));
}
