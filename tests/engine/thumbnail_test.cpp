// Thumbnails: only the first screen of the art is drawn, each of its pixels as the whole drawing
// has it; pictures are scaled down to fit and never up.
#include "engine_fixture.h"
#include "thumbnail.h"

#include <random>

namespace {

// Rows of coloured shades and blocks, a colour change every few cells.
std::string ColouredRows(int Rows, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::string Art;
    for (int Row = 0; Row < Rows; ++Row) {
        for (int Column = 0; Column < 80; ++Column) {
            if (Random() % 4 == 0)
                Art += "\x1b[" + std::to_string(Random() % 2) + ";" +
                       std::to_string(30 + Random() % 8) + ";" + std::to_string(40 + Random() % 8) +
                       "m";
            Art += char(0xB0 + Random() % 48);
        }
        Art += "\r\n";
    }
    return Art;
}

class ThumbnailTest : public EngineTest {
protected:
    QImage DrawWhole(const std::string& Art) {
        Load(Art);
        Box.Render();
        return Box.Bitmap();
    }
    void Load(const std::string& Art) {
        Box.Canvas.BrushColor = Qt::black;
        Box.Reset();
        Feed(Art);
    }
};

TEST_F(ThumbnailTest, FirstRowsArePixelForPixelThoseOfTheWholeDrawing) {
    struct Row {
        int Rows, Size;
    };
    for (const Row& R : std::vector<Row>{{3, 12}, {25, 12}, {60, 12}, {60, 18}, {40, 9}}) {
        Box.LoadDefaultPalette();
        Box.Canvas.Font.setFamily(FallbackFontName);
        Box.Canvas.Font.setPointSize(R.Size);
        const std::string Art = ColouredRows(R.Rows, unsigned(R.Rows * 100 + R.Size));
        const QImage Whole = DrawWhole(Art);
        Load(Art);
        Box.RenderFirstRows(FirstScreenRows);
        const int Shown = std::min(R.Rows, FirstScreenRows) * Box.FCellHeight;
        ASSERT_GE(Box.Bitmap().height(), Shown) << R.Rows << " rows at " << R.Size;
        EXPECT_LE(Box.Bitmap().height(), (FirstScreenRows + 1) * Box.FCellHeight);
        EXPECT_EQ(Box.Bitmap().copy(0, 0, Whole.width(), Shown),
                  Whole.copy(0, 0, Whole.width(), Shown))
            << R.Rows << " rows at " << R.Size;
    }
}

TEST(PictureThumbnail, ScalesDownToFitAndKeepsSmallPictures) {
    struct Row {
        QSize Picture, Thumbnail;
    };
    for (const Row& R : std::vector<Row>{{{400, 100}, {128, 32}},
                                         {{100, 400}, {32, 128}},
                                         {{300, 300}, {128, 128}},
                                         {{16, 16}, {16, 16}},
                                         {{128, 20}, {128, 20}}}) {
        QImage Picture(R.Picture, QImage::Format_ARGB32);
        Picture.fill(Qt::red);
        EXPECT_EQ(PictureThumbnail(Picture, 128).size(), R.Thumbnail) << R.Picture.width();
    }
}

} // namespace
