#include "thumbnail.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>

QImage ArtThumbnail(TANSIPaintbox& Box, int Size) {
    Box.RenderFirstRows(FirstScreenRows);
    return FirstScreenThumbnail(Box.Bitmap(), Box.FWidth, Box.FLastRow,
                                QSize(Box.FCellWidth, Box.FCellHeight), Box.AskedStretch(), Size);
}

QImage FirstScreenThumbnail(const QImage& Bitmap, int Columns, int Rows, QSize Cell,
                            std::pair<int, int> Stretch, int Size) {
    const int Width = std::min<int>(FirstScreenColumns, Columns) * Cell.width();
    const int Height = std::min(FirstScreenRows, std::max(1, Rows)) * Cell.height();
    QImage Screen =
        Bitmap.copy(0, 0, std::min(Width, Bitmap.width()), std::min(Height, Bitmap.height()));
    // Art that asks for a 4:3 screen's pixels is as much taller, by whole rows, as in the view.
    const auto [Numerator, Denominator] = Stretch;
    if (Numerator != Denominator)
        Screen = Screen.scaled(Screen.width(),
                               (Screen.height() * Numerator + Denominator / 2) / Denominator);
    return Screen.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PictureThumbnail(const QImage& Picture, int Size) {
    if (Picture.width() <= Size && Picture.height() <= Size) return Picture;
    return Picture.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
