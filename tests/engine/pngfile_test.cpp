// PNG files hold the bitmap exactly, whatever colour type its colours need, and a failed write
// leaves nothing behind.
#include "engine_fixture.h"
#include "pngfile.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

namespace {

// Gives a picture with exactly Colours different colours when it is large enough to reach every N.
// The green part tells N from 0 to 255 apart, and blue steps up at 256: N = 0 is (0, 0, 0) while N
// = 256 is (0, 0, 40). With 16 colours the pixel (1, 1) has N = 20 % 16 = 4 and the colour (148,
// 4, 0).
QImage Pattern(int Colours, int Width, int Height) {
    QImage Image(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const int N = (X * 7 + Y * 13) % Colours;
            Image.setPixel(X, Y, qRgb(N * 37 % 256, N % 256, N / 256 * 40));
        }
    return Image;
}

TEST(WritePng, RoundTripsEveryColourType) {
    struct Row {
        int Colours, Width;
        const char* Kind;
    };
    TempFolder Folder;
    // The counts sit on both sides of the limits: 16 colours are the most that 4 bits can index
    // and 256 the most a PNG palette can hold. The widths 5 and 33 make rows of less than 8 bits a
    // pixel end inside a byte.
    for (const Row& R : std::vector<Row>{{1, 5, "1 colour, odd width"},
                                         {16, 33, "4-bit palette"},
                                         {17, 32, "8-bit palette"},
                                         {256, 40, "full palette"},
                                         {257, 40, "RGB"}}) {
        const QImage Image = Pattern(R.Colours, R.Width, 21);
        const QString Name = QString::fromStdString(Folder.Path("out.png"));
        WritePng(Image, Name);
        QImageReader Reader(Name);
        // A file with a palette may be read as an indexed image, so it is converted back before
        // the comparison, which also looks at the format.
        const QImage Back = Reader.read().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Back, Image) << R.Kind << ": " << Reader.errorString().toStdString();
    }
}

TEST(WritePng, FailureNamesTheFileAndLeavesNothing) {
    TempFolder Folder;
    const std::string Missing = Folder.Path("no/such/folder/out.png");
    try {
        WritePng(Pattern(2, 4, 4), QString::fromStdString(Missing));
        FAIL() << "no error raised";
    } catch (const std::runtime_error& Error) {
        EXPECT_NE(std::string(Error.what()).find(Missing), std::string::npos) << Error.what();
    }
    // An empty folder shows that the failed call did not create the missing parent folders either.
    EXPECT_TRUE(QDir(QString::fromStdString(Folder.Path(""))).isEmpty());
}

TEST(WritePng, ReplacesAnExistingFileOnlyWhenWrittenWhole) {
    TempFolder Folder;
    const std::string Name = Folder.Write("keep.png", "old bytes");
    // A null image makes WritePng throw, and the old contents must survive that. The second call
    // then shows that a good image does replace the same file.
    EXPECT_THROW(WritePng(QImage(), QString::fromStdString(Name)), std::runtime_error);
    std::ifstream In(Name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "old bytes");
    WritePng(Pattern(3, 4, 4), QString::fromStdString(Name));
    EXPECT_EQ(QImage(QString::fromStdString(Name)).convertToFormat(QImage::Format_RGB32),
              Pattern(3, 4, 4));
}

// Text goes in tEXt chunks, uncompressed, however long (readers that parse the chunks themselves
// look for nothing else), and a picture with transparency keeps it.
TEST(WritePng, ToADeviceWithTextChunksAndAlpha) {
    QImage Image(6, 3, QImage::Format_ARGB32);
    // The fill is fully transparent but has a colour. The exact comparison below therefore fails
    // if the colour under alpha 0 is dropped, as premultiplied pixels would drop it.
    Image.fill(qRgba(10, 20, 30, 0));
    Image.setPixel(1, 1, qRgba(200, 100, 50, 128));
    const std::string Long(300, 'u');
    QBuffer Device;
    Device.open(QIODevice::WriteOnly);
    WritePng(Image, Device, {{"Thumb::URI", Long}, {"Thumb::MTime", "17"}});
    const QByteArray Bytes = Device.data();
    // A tEXt chunk holds the keyword, a zero byte and then the plain text. The zero is added as a
    // separate char because inside the literal it would end the string.
    EXPECT_TRUE(Bytes.contains(QByteArray("tEXtThumb::URI") + '\0' + Long.c_str()));
    EXPECT_TRUE(Bytes.contains(QByteArray("tEXtThumb::MTime") + '\0' + "17"));
    const QImage Back = QImage::fromData(Bytes, "png").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(Back, Image);
    EXPECT_EQ(QImage::fromData(Bytes).text("Thumb::MTime"), "17");
}

// A drawing beyond PNG's limit of a million pixels a side is refused by name and size, before
// anything is drawn or written.
TEST(WritePng, ADrawingBeyondPngsLimitIsRefusedClearly) {
    // The height is one over the limit. Draw reports a failure if it is called at all, which
    // proves that the size is checked first.
    struct Endless : PixelRows {
        QSize Size() const override { return {160, 1000001}; }
        void Draw(const QRect&, QImage&) override { ADD_FAILURE() << "drawn"; }
    } Rows;
    TempFolder Folder;
    try {
        WritePng(Rows, QString::fromStdString(Folder.Path("long.png")));
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& Error) {
        EXPECT_NE(std::string(Error.what()).find("160 x 1000001 pixels"), std::string::npos)
            << Error.what();
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder.Path("long.png"))));
}

} // namespace
