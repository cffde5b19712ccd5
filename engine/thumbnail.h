// Thumbnails: the first screen of a piece of art, or a picture, scaled smoothly to fit a square.
// The renderer's --thumbnail and the viewer's grid draw them here, so that both give the same
// pixels and share the desktop's thumbnail cache.
#pragma once

#include "firstscreen.h"

#include <QImage>

#include <utility>

class TANSIPaintbox;

// Draws the first screen of the art loaded in Box (only its rows, however tall the art) at the
// art's own cell size, and scales it to fit Size × Size.
QImage ArtThumbnail(TANSIPaintbox& Box, int Size);
// The same from a drawing's bitmap of Columns × Rows cells of Cell pixels (the first screen's
// rows drawn at least), stretched by the fraction Stretch as the art asks.
QImage FirstScreenThumbnail(const QImage& Bitmap, int Columns, int Rows, QSize Cell,
                            std::pair<int, int> Stretch, int Size);
// A picture scaled to fit Size × Size; one that fits already is kept at its own size, as the
// desktop's thumbnailers keep small pictures.
QImage PictureThumbnail(const QImage& Picture, int Size);
