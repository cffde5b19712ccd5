#include "thumbnail.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>

QImage ArtThumbnail(TANSIPaintbox& Box, int Size) {
    Box.RenderFirstRows(FirstScreenRows);
    const int Width = std::min<int>(FirstScreenColumns, Box.FWidth) * Box.FCellWidth;
    const int Height = std::min(FirstScreenRows, std::max(1, Box.FLastRow)) * Box.FCellHeight;
    QImage Screen = Box.FBitmap.copy(0, 0, std::min(Width, Box.FBitmap.width()),
                                     std::min(Height, Box.FBitmap.height()));
    // Art that asks for a 4:3 screen's pixels is as much taller, by whole rows, as in the view.
    const auto [Numerator, Denominator] = Box.AskedStretch();
    if (Numerator != Denominator)
        Screen = Screen.scaled(Screen.width(),
                               (Screen.height() * Numerator + Denominator / 2) / Denominator);
    return Screen.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PictureThumbnail(const QImage& Picture, int Size) {
    if (Picture.width() <= Size && Picture.height() <= Size) return Picture;
    return Picture.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
