// Memory for large bitmaps. A drawing of thousands of rows takes hundreds of megabytes; fresh
// memory is slow to fault in, so large bitmaps live in huge-page mappings that are kept for the
// next drawing of a similar size instead of being returned at once.
#pragma once

#include <QImage>

// A Width × Height RGB32 bitmap, contents undefined; a null image when the memory cannot be had.
QImage AllocateBitmap(int Width, int Height);

// Returns every kept mapping to the system.
void ReleaseSpareBitmapMemory();
