// The Qt-free smooth scaling gives the very pixels of QImage's smooth scaling, up and down in
// each direction, from noise (where any rounding shows) and from art-like blocks of colour.
#include "smoothscale.h"

#include <gtest/gtest.h>

#include <QImage>

#include <random>

namespace {

// Every pixel is independent of its neighbours, and the top byte is kept at 0xff, as RGB32 pixels
// have it. The same seed gives the same picture.
QImage Noise(int Width, int Height, unsigned Seed) {
    std::mt19937 Random(Seed);
    QImage Picture(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y) {
        auto* Line = reinterpret_cast<uint32_t*>(Picture.scanLine(Y));
        for (int X = 0; X < Width; ++X)
            Line[X] = 0xff000000u | (Random() & 0xffffff);
    }
    return Picture;
}

// Cells of 9 × 16 pixels in a few colours, as a screen of art is.
QImage Blocks(int Width, int Height, unsigned Seed) {
    std::mt19937 Random(Seed);
    const uint32_t Colours[] = {0xff000000, 0xffaa0000, 0xff00aa00, 0xffffff55, 0xff5555ff};
    QImage Picture(Width, Height, QImage::Format_RGB32);
    // One extra column and row hold the cells cut off at the right and bottom edges. At width 100,
    // pixel 99 lies in cell column 11, so 100 / 9 + 1 = 12 columns are needed.
    std::vector<uint32_t> CellColour(size_t((Width / 9 + 1) * (Height / 16 + 1)));
    for (uint32_t& Colour : CellColour)
        Colour = Colours[Random() % 5];
    for (int Y = 0; Y < Height; ++Y) {
        auto* Line = reinterpret_cast<uint32_t*>(Picture.scanLine(Y));
        // Each third diagonal is grey, so the cells have fine detail inside them as well as edges
        // between them.
        for (int X = 0; X < Width; ++X)
            Line[X] =
                (X + Y) % 3 ? CellColour[size_t((Y / 16) * (Width / 9 + 1) + X / 9)] : 0xffaaaaaa;
    }
    return Picture;
}

// Bits holds the rows packed with no gap, so row Y starts at Y × Width. The copy goes row by row
// because QImage decides where its own lines start.
QImage AsImage(const Pixels& Scaled) {
    QImage Image(Scaled.Width, Scaled.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Scaled.Height; ++Y)
        std::copy_n(&Scaled.Bits[size_t(Y) * size_t(Scaled.Width)], Scaled.Width,
                    reinterpret_cast<uint32_t*>(Image.scanLine(Y)));
    return Image;
}

// Points into the image's own pixels, so the image must outlive the use of the area. The division
// by 4 turns the line length from bytes into pixels, which is right only for 32-bit formats.
PixelArea AreaOf(const QImage& Image) {
    return {reinterpret_cast<const uint32_t*>(Image.constBits()), Image.width(), Image.height(),
            Image.bytesPerLine() / 4};
}

// The sizes include growing one way while shrinking the other (100 × 100 to 300 × 30), changes of
// a single pixel (64 × 64 to 63 × 65) and a source of one pixel.
TEST(SmoothScaled, EveryPixelAsQtScalesItUpAndDown) {
    struct Row {
        int Width, Height, ToWidth, ToHeight;
    };
    const std::vector<Row> Rows{
        {720, 400, 128, 71},  {720, 400, 256, 142}, {640, 400, 128, 80}, {1440, 400, 128, 35},
        {720, 16, 128, 2},    {9, 16, 128, 227},    {90, 16, 128, 22},   {720, 48, 128, 8},
        {100, 100, 300, 30},  {100, 100, 30, 300},  {7, 5, 8, 6},        {1, 1, 5, 3},
        {3, 1000, 1, 200},    {333, 77, 334, 76},   {64, 64, 63, 65},    {2, 2, 1, 1},
        {1280, 400, 127, 39}, {17, 31, 256, 256},   {400, 3, 200, 1},    {5, 5, 5, 4}};
    for (const Row& R : Rows) {
        for (const QImage& Source : {Noise(R.Width, R.Height, unsigned(R.Width + R.ToHeight)),
                                     Blocks(R.Width, R.Height, unsigned(R.Height))}) {
            // Calling the variable Qt does not hide the namespace, since a name before :: is
            // looked up only among namespaces and types.
            const QImage Qt = Source.scaled(R.ToWidth, R.ToHeight, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
            const Pixels Ours = SmoothScaled(AreaOf(Source), R.ToWidth, R.ToHeight);
            EXPECT_EQ(AsImage(Ours), Qt)
                << R.Width << "x" << R.Height << " to " << R.ToWidth << "x" << R.ToHeight;
        }
    }
}

// The longer side takes the box size and the other follows: 720 × 400 in 128 gives 128 × 71. For
// 2000 × 1 the height would round down to 0, but Qt keeps at least one row, and so must
// FittedSmoothly. Pictures smaller than the box are enlarged.
TEST(SmoothScaled, FitsASquareAsQtKeepsTheAspectRatio) {
    for (const QSize Size :
         {QSize(720, 400), QSize(400, 720), QSize(128, 40), QSize(128, 128), QSize(127, 400),
          QSize(2000, 1), QSize(1, 2000), QSize(50, 50), QSize(300, 299)}) {
        for (const int Box : {1, 32, 128, 256}) {
            const QImage Source = Blocks(Size.width(), Size.height(), unsigned(Box));
            const QImage Qt =
                Source.scaled(Box, Box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            EXPECT_EQ(AsImage(FittedSmoothly(AreaOf(Source), Box)), Qt)
                << Size.width() << "x" << Size.height() << " in " << Box;
        }
    }
}

} // namespace
