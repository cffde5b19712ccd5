#include "thumbnail.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>

QImage ArtThumbnail(TANSIPaintbox& Box, int Size) {
    Box.RenderFirstRows(FirstScreenRows);
    return FirstScreenThumbnail(Box.Bitmap(), Box.FWidth, Box.FLastRow,
                                QSize(Box.FCellWidth, Box.FCellHeight), Box.AskedStretch(), Size);
}

namespace {

PixelArea AreaOf(const QImage& Bitmap) {
    return {reinterpret_cast<const uint32_t*>(Bitmap.constBits()), Bitmap.width(), Bitmap.height(),
            Bitmap.bytesPerLine() / 4};
}

QImage ImageOf(const Pixels& Picture) {
    if (Picture.Bits.empty()) return {};
    QImage Image(Picture.Width, Picture.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Picture.Height; ++Y)
        std::copy_n(&Picture.Bits[size_t(Y) * size_t(Picture.Width)], Picture.Width,
                    reinterpret_cast<uint32_t*>(Image.scanLine(Y)));
    return Image;
}

} // namespace

QImage FirstScreenThumbnail(const QImage& Drawing, int Columns, int Rows, QSize Cell,
                            std::pair<int, int> Stretch, int Size) {
    const QImage Bitmap = Drawing.format() == QImage::Format_RGB32
                              ? Drawing
                              : Drawing.convertToFormat(QImage::Format_RGB32);
    const PixelArea Screen =
        FirstScreenArea(AreaOf(Bitmap), Columns, Rows, {Cell.width(), Cell.height()});
    const auto [Numerator, Denominator] = Stretch;
    if (Numerator == Denominator || !Screen.Bits) return ImageOf(FittedSmoothly(Screen, Size));
    // Art that asks for a 4:3 screen's pixels is as much taller, by whole rows, as in the view.
    const QImage Stretched =
        Bitmap.copy(0, 0, Screen.Width, Screen.Height)
            .scaled(Screen.Width, (Screen.Height * Numerator + Denominator / 2) / Denominator)
            .convertToFormat(QImage::Format_RGB32);
    return ImageOf(FittedSmoothly(AreaOf(Stretched), Size));
}

QImage PictureThumbnail(const QImage& Picture, int Size) {
    if (Picture.width() <= Size && Picture.height() <= Size) return Picture;
    return Picture.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
