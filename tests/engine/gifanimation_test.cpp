// Animated GIFs read back with giflib and drawn as a viewer draws them, each image over the ones
// before for its time; and a file that cannot be written whole is not left behind.
#include "../common/readrights.h"
#include "gifanimation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

namespace {

// Writes animations with GifAnimation, reads them back with giflib and compares what a viewer
// would show with the frames given. Pictures are generated from a seed; the decoder paints each
// image over one running screen and records the result, its area, its disposal and its delay.
// Given and decoded frames are both merged into runs of equal pictures before they are compared,
// because the writer may join or split frames. The last test makes writing fail in several ways
// and checks the message and the folder left behind.
const QRgb Vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Text-art-like pictures in the 16 colours: cells of 8 x 16 pixels, a foreground pattern on a
// background, both depending on Seed.
QImage Art(int Seed, QSize Size = {48, 32}) {
    QImage Image(Size, QImage::Format_RGB32);
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X) {
            // Constant within a block of 8 x 16 pixels, since the divisions drop the remainder.
            // For Seed 0, pixel (10, 0) lies in cell 3, and 30 % 5 = 0 makes it ink of colour (3 *
            // 7 + 3) % 16 = 8 on background 3.
            const int Cell = X / 8 * 3 + Y / 16 * 5 + Seed;
            const bool Ink = (X * 3 + Y + Seed) % 5 < 2;
            // Ink and background never share an entry: they differ by Cell * 6 + 3, which is odd
            // and so no multiple of 16.
            Image.setPixel(X, Y, 0xFF000000 | Vga[(Ink ? Cell * 7 + 3 : Cell) % 16]);
        }
    return Image;
}

struct Shown {
    QImage Picture;
    // Hundredths of a second, the unit of a GIF's delay; after merging, the sum over several
    // images.
    int64_t Centiseconds;
};

// What a file holds, and what it shows after each of its images.
struct Decoded {
    QSize Screen;
    bool LoopsForever = false;
    // One entry for each image in the file, in step with Disposals and Frames.
    std::vector<QRect> Areas;
    std::vector<int> Disposals;
    std::vector<Shown> Frames;
};

Decoded Decode(const std::string& Path) {
    int Error = 0;
    GifFileType* Gif = DGifOpenFileName(Path.c_str(), &Error);
    if (!Gif) {
        ADD_FAILURE() << Path << ": " << GifErrorString(Error);
        // An empty result, so that the caller's comparisons fail as well. ASSERT_* needs a
        // function returning void and cannot be used here.
        return {};
    }
    EXPECT_EQ(DGifSlurp(Gif), GIF_OK) << GifErrorString(Gif->Error);
    Decoded D;
    D.Screen = QSize(Gif->SWidth, Gif->SHeight);
    // Not black: whatever the first image leaves uncovered shows.
    QImage Screen(D.Screen, QImage::Format_RGB32);
    Screen.fill(qRgb(1, 2, 3));
    for (int I = 0; I < Gif->ImageCount; ++I) {
        const SavedImage& Image = Gif->SavedImages[I];
        // The loop count sits in the block after the one naming NETSCAPE2.0, so blocks are looked
        // at in pairs. Its data is a 1 and then a 16-bit count, where 0 means for ever.
        for (int E = 0; E + 1 < Image.ExtensionBlockCount; ++E) {
            const ExtensionBlock& App = Image.ExtensionBlocks[E];
            const ExtensionBlock& Data = Image.ExtensionBlocks[E + 1];
            if (App.Function == APPLICATION_EXT_FUNC_CODE && App.ByteCount == 11 &&
                std::memcmp(App.Bytes, "NETSCAPE2.0", 11) == 0 && Data.ByteCount == 3)
                D.LoopsForever = Data.Bytes[0] == 1 && Data.Bytes[1] == 0 && Data.Bytes[2] == 0;
        }
        // What holds for an image without a control block: no delay, and a transparent index of
        // -1, which no pixel's index can equal.
        GraphicsControlBlock Control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(Gif, I, &Control);
        const GifImageDesc& Desc = Image.ImageDesc;
        // An image's own colour table takes precedence over the one for the whole file.
        const ColorMapObject* Map = Desc.ColorMap ? Desc.ColorMap : Gif->SColorMap;
        for (int Y = 0; Y < Desc.Height; ++Y)
            for (int X = 0; X < Desc.Width; ++X) {
                const int Index = Image.RasterBits[Y * Desc.Width + X];
                // A transparent pixel lets the images before it show through, as Screen is not
                // cleared between images.
                if (Index == Control.TransparentColor) continue;
                EXPECT_LT(Index, Map->ColorCount);
                const GifColorType C = Map->Colors[Index];
                Screen.setPixel(Desc.Left + X, Desc.Top + Y, qRgb(C.Red, C.Green, C.Blue));
            }
        D.Areas.push_back(QRect(Desc.Left, Desc.Top, Desc.Width, Desc.Height));
        // Recorded but not acted on: the next image is painted over this one whatever the mode
        // says, so the pictures are right only for images that stay in place.
        D.Disposals.push_back(Control.DisposalMode);
        D.Frames.push_back({Screen.copy(), Control.DelayTime});
    }
    DGifCloseFile(Gif, &Error);
    return D;
}

// The pictures in turn, each for as long as it stays.
std::vector<Shown> Merged(const std::vector<Shown>& Frames) {
    std::vector<Shown> Result;
    for (const Shown& F : Frames) {
        // {A, 3}, {A, 4}, {B, 5} becomes {A, 7}, {B, 5}. Only neighbours are joined, so a picture
        // that returns later starts a new entry.
        if (!Result.empty() && Result.back().Picture == F.Picture)
            Result.back().Centiseconds += F.Centiseconds;
        else
            Result.push_back(F);
    }
    return Result;
}

// Frame on a screen of Size: at the top left over black, cut at the screen's edges.
QImage OnScreen(const QImage& Frame, QSize Size) {
    const QImage Rgb = Frame.convertToFormat(QImage::Format_RGB32);
    QImage Screen(Size, QImage::Format_RGB32);
    // A null frame has an empty rectangle that contains no point, so it gives an all-black screen.
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X)
            Screen.setPixel(X, Y, Rgb.rect().contains(X, Y) ? Rgb.pixel(X, Y) : qRgb(0, 0, 0));
    return Screen;
}

class GifAnimationTest : public testing::Test {
protected:
    QTemporaryDir Folder;
    std::string Path(const std::string& Name) const {
        return Folder.path().toStdString() + "/" + Name;
    }

    std::string Write(QSize Screen, const std::vector<Shown>& Frames) {
        const std::string Name = Path("art.gif");
        GifAnimation Gif(Name, Screen);
        for (const Shown& F : Frames)
            Gif.AddFrame(F.Picture, int(F.Centiseconds));
        // Needed for the file to appear under its name: an animation dropped without it leaves an
        // earlier file as it was.
        Gif.Finish();
        return Name;
    }
};

TEST_F(GifAnimationTest, ShowsEachFrameForItsTime) {
    struct Case {
        const char* Name;
        QSize Screen;
        std::vector<Shown> Frames;
        size_t Images;
    };
    const QImage A = Art(0), B = Art(1), C = Art(2);
    // Images is the count in the file before merging. A GIF delay has 16 bits, at most 65535, so
    // 70000 takes two images and the two Cs, joined to 80000, take two more; with B and the last
    // A, which just fits, that makes 6.
    const std::vector<Case> Cases{
        {"16-colour frames", {48, 32}, {{A, 5}, {B, 10}, {C, 7}, {A, 1}}, 4},
        {"smaller frame over black, larger one cut",
         {48, 32},
         {{A, 4}, {Art(1, {20, 10}), 6}, {Art(2, {60, 40}), 8}, {QImage(), 2}},
         4},
        {"other formats",
         {48, 32},
         {{A.convertToFormat(QImage::Format_RGB888), 3},
          {B.convertToFormat(QImage::Format_Indexed8), 3},
          {C.convertToFormat(QImage::Format_ARGB32), 3}},
         3},
        {"a frame like the one before lengthens it",
         {48, 32},
         {{A, 3}, {A, 4}, {B, 5}, {B, 1}, {B, 1}, {A, 2}},
         3},
        {"longer than one image can last",
         {48, 32},
         {{A, 70000}, {B, 3}, {C, 40000}, {C, 40000}, {A, 65535}},
         6},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        std::vector<Shown> Expected;
        for (const Shown& F : Row.Frames)
            Expected.push_back({OnScreen(F.Picture, Row.Screen), F.Centiseconds});
        Expected = Merged(Expected);
        const Decoded Back = Decode(Write(Row.Screen, Row.Frames));
        EXPECT_EQ(Back.Screen, Row.Screen);
        EXPECT_TRUE(Back.LoopsForever);
        EXPECT_EQ(Back.Frames.size(), Row.Images);
        const std::vector<Shown> Seen = Merged(Back.Frames);
        // Stops the test on a mismatch, since the loop indexes both lists by one count.
        ASSERT_EQ(Seen.size(), Expected.size());
        for (size_t I = 0; I < Seen.size(); ++I) {
            EXPECT_TRUE(Seen[I].Picture == Expected[I].Picture) << "picture " << I;
            EXPECT_EQ(Seen[I].Centiseconds, Expected[I].Centiseconds) << "picture " << I;
        }
    }
}

// Each image after the first covers just the pixels that changed and stays under the next.
TEST_F(GifAnimationTest, WritesOnlyTheChangedRectangle) {
    QImage Frames[4] = {Art(0)};
    Frames[1] = Frames[0];
    // A block of 3 x 2 pixels in a colour that is not among the 16, so all six of them change.
    for (int Y = 4; Y < 6; ++Y)
        for (int X = 5; X < 8; ++X)
            Frames[1].setPixel(X, Y, qRgb(0x12, 0x34, 0x56));
    Frames[2] = Frames[1];
    // Inverting a colour is sure to change it. The two points are far apart, so the image must
    // span both: columns 1 to 30 and rows 2 to 8.
    Frames[2].setPixel(1, 8, qRgb(0xFF, 0xFF, 0xFF) ^ Frames[1].pixel(1, 8));
    Frames[2].setPixel(30, 2, qRgb(0xFF, 0xFF, 0xFF) ^ Frames[1].pixel(30, 2));
    Frames[3] = Frames[2];
    // The bottom right corner, where an area counted one too small would miss the change.
    Frames[3].setPixel(47, 31, qRgb(0xFF, 0xFF, 0xFF) ^ Frames[2].pixel(47, 31));
    std::vector<Shown> Given;
    for (const QImage& F : Frames)
        Given.push_back({F, 10});
    const Decoded Back = Decode(Write({48, 32}, Given));
    EXPECT_EQ(Back.Areas,
              (std::vector<QRect>{QRect(0, 0, 48, 32), QRect(5, 4, 3, 2),
                                  QRect(QPoint(1, 2), QPoint(30, 8)), QRect(47, 31, 1, 1)}));
    EXPECT_EQ(Back.Disposals, std::vector<int>(4, DISPOSE_DO_NOT));
    ASSERT_EQ(Back.Frames.size(), 4u);
    for (size_t I = 0; I < 4; ++I)
        EXPECT_TRUE(Back.Frames[I].Picture == Frames[I]) << "frame " << I;
}

// More than 256 colours in a frame: each pixel comes back near its colour.
TEST_F(GifAnimationTest, ManyColoursComeBackClose) {
    // Red and green alone make all 64 * 64 = 4096 colours distinct, far above the 256 a GIF
    // image's table can hold. The largest value is (63 + 63) * 2 = 252, so no channel overflows.
    QImage Gradient(64, 64, QImage::Format_RGB32);
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X)
            Gradient.setPixel(X, Y, qRgb(X * 4, Y * 4, (X + Y) * 2));
    const Decoded Back = Decode(Write({64, 64}, {{Gradient, 5}}));
    ASSERT_EQ(Back.Frames.size(), 1u);
    int Worst = 0;
    int64_t Total = 0;
    for (int Y = 0; Y < 64; ++Y)
        for (int X = 0; X < 64; ++X) {
            const QRgb Was = Gradient.pixel(X, Y), Is = Back.Frames[0].Picture.pixel(X, Y);
            for (const int Error :
                 {qRed(Was) - qRed(Is), qGreen(Was) - qGreen(Is), qBlue(Was) - qBlue(Is)}) {
                Worst = std::max(Worst, std::abs(Error));
                Total += std::abs(Error);
            }
        }
    // No channel of any pixel may be off by more than 8, and the mean over all 12288 channel
    // values may not pass 4; the mean catches a picture that is slightly wrong everywhere.
    EXPECT_LE(Worst, 8);
    EXPECT_LE(double(Total) / (64 * 64 * 3), 4.0);
}

// Writes beyond this many bytes fail, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t Bytes) {
        // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error the code under test can report.
        Signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &Old);
        rlimit Limit = Old;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without privileges. The limit holds for the whole process, so keep the object's life
        // short.
        Limit.rlim_cur = Bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &Limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        // After the limit is back, so that the default action does not meet the lowered one.
        std::signal(SIGXFSZ, Signal);
    }

private:
    rlimit Old{};
    void (*Signal)(int);
};

QImage Noise(int Seed) {
    QImage Image(256, 256, QImage::Format_RGB32);
    uint32_t State = uint32_t(Seed) * 2654435761u + 1;
    for (int Y = 0; Y < 256; ++Y)
        for (int X = 0; X < 256; ++X) {
            // Unsigned arithmetic wraps, so a seed gives the same picture on every run. The shift
            // below takes the upper 24 bits, as the low bits of such a generator repeat after
            // short periods.
            State = State * 1664525u + 1013904223u;
            Image.setPixel(X, Y, State >> 8);
        }
    return Image;
}

// A failure says which file and why; a file that was there is kept, and nothing else is left.
TEST_F(GifAnimationTest, AFailureNamesTheFileAndLeavesNothing) {
    struct Case {
        const char* Name;
        std::string File;
        QSize Screen;
        std::function<void(GifAnimation&)> Use;
        const char* Reason; // in the message; none when nothing fails
        bool ReadOnlyFolder = false;
    };
    const auto Finish = [](GifAnimation& Gif) {
        Gif.AddFrame(Art(0), 5);
        Gif.Finish();
    };
    // Width and height must lie in 1 to 65535, the range of a GIF's 16-bit sizes, hence 65536 and
    // 0 here.
    const std::vector<Case> Cases{
        {"missing folder", "no/such/folder/art.gif", {48, 32}, Finish, "No such file"},
        {"read-only folder", "art.gif", {48, 32}, Finish, "Permission denied", true},
        {"too wide", "art.gif", {65536, 10}, Finish, "65536 x 10 pixels"},
        {"too tall", "art.gif", {10, 65536}, Finish, "10 x 65536 pixels"},
        {"empty", "art.gif", {0, 10}, Finish, "0 x 10 pixels"},
        {"no frames", "art.gif", {48, 32}, [](GifAnimation& Gif) { Gif.Finish(); }, "no frames"},
        {"the file cannot grow",
         "art.gif",
         {256, 256},
         [](GifAnimation& Gif) {
             // Ends with the lambda, also when an exception leaves it, so the checks afterwards
             // run without the limit. Twenty pictures of 65536 noisy pixels, which hardly
             // compress, go well past 50000 bytes.
             FileSizeLimit Limit(50000);
             for (int I = 0; I < 20; ++I)
                 Gif.AddFrame(Noise(I), 5);
             Gif.Finish();
         },
         "File too large"},
        {"not finished",
         "art.gif",
         {48, 32},
         [](GifAnimation& Gif) { Gif.AddFrame(Art(0), 5); },
         nullptr},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        QTemporaryDir Here;
        const std::string Name = Here.path().toStdString() + "/" + Row.File;
        const std::string Kept = Here.path().toStdString() + "/art.gif";
        // The temporary stream is closed at the end of the statement, so the bytes are on file
        // before the folder's rights change.
        std::ofstream(Kept) << "old bytes";
        if (Row.ReadOnlyFolder) {
            ASSERT_EQ(::chmod(Here.path().toLocal8Bit().data(), 0555), 0);
        }
        try {
            std::optional<WithoutReadRights> Unprivileged; // root writes into read-only folders
            if (Row.ReadOnlyFolder) Unprivileged.emplace();
            // Declared after Unprivileged and so destroyed before it: its cleanup still runs under
            // the reduced rights. The constructor stands inside the try because an error may come
            // from it as well as from Use.
            GifAnimation Gif(Name, Row.Screen);
            Row.Use(Gif);
            if (Row.Reason) ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& Error) {
            const std::string Message = Error.what();
            EXPECT_NE(Message.find('"' + Name + '"'), std::string::npos) << Message;
            // An exception in a case without a Reason fails here, as its message does not contain
            // "(none)".
            EXPECT_NE(Message.find(Row.Reason ? Row.Reason : "(none)"), std::string::npos)
                << Message;
        }
        ::chmod(Here.path().toLocal8Bit().data(), 0700);
        // Hidden entries are listed too, so a temporary file left under a dotted name would show.
        EXPECT_EQ(
            QDir(Here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"art.gif"});
        std::ifstream In(Kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "old bytes");
    }
}

} // namespace
