// Thumbnails of art: the first screen of a piece, as a console showed it at once, cut from its
// drawing and scaled smoothly to fit a square. The viewer's grid, the renderer and its lean path
// all make them here, so that each gives the same pixels.
#pragma once

#include "smoothscale.h"

// The first screen: the top rows and left columns of art that a console shows at once.
constexpr int FirstScreenColumns = 80;
constexpr int FirstScreenRows = 25;

// The first screen's part of the drawing of art Columns × Rows cells of Cell pixels (its first
// screen's rows drawn at least).
PixelArea FirstScreenArea(PixelArea Drawing, int Columns, int Rows, PictureSize Cell);
