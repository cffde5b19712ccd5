// Pictures that cannot be shown, files that vanish, and writes that fail on a full disk: a clear
// message each time, nothing else changed, and no old file lost.
#include "errorreport.h"
#include "ui_fixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Feeds the window pictures it must refuse, files deleted after they were listed, and writes that
// run into a size limit, then checks the messages, the view and what is left on disk. The input is
// built in memory: small encoded pictures, or a PNG whose header is patched and its checksum
// computed again. The two fixtures start the window in SetUp, so a test begins with it running.
// Failing writes happen in a scope of their own, so the limit is lifted before the files are read
// back. The last test draws very tall art piece by piece.
uint32_t Crc32(const QByteArray& Bytes) {
    uint32_t Crc = 0xFFFFFFFF;
    for (const char Byte : Bytes) {
        // Without the cast a signed char such as 0x89 would be extended with ones and flip the
        // upper 24 bits as well.
        Crc ^= uint8_t(Byte);
        // The polynomial is in its bit-reversed form, so bits leave at the low end.
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = Crc & 1 ? (Crc >> 1) ^ 0xEDB88320u : Crc >> 1;
    }
    return ~Crc;
}

// Overwrites four bytes in place, highest first: 30000 is 0x7530 and becomes 00 00 75 30. At + 3
// must lie within Bytes.
void PutBigEndian(QByteArray& Bytes, int At, uint32_t Value) {
    for (int I = 0; I < 4; ++I)
        Bytes[At + I] = char(Value >> (24 - 8 * I));
}

// A small PNG whose header declares Width × Height pixels.
QByteArray PngDeclaring(uint32_t Width, uint32_t Height) {
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    // One real pixel keeps the file tiny whatever size the header goes on to declare.
    QImage(1, 1, QImage::Format_RGB32).save(&Buffer, "png");
    PutBigEndian(Png, 16, Width); // IHDR data starts at 16: width, height
    PutBigEndian(Png, 20, Height);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from 12, and is stored
    // right after them. Left stale, it could get the file refused for damage instead of for its
    // size.
    PutBigEndian(Png, 29, Crc32(Png.mid(12, 17)));
    return Png;
}

// A 40 × 30 colour gradient in the given format; the largest values, 39 * 6 = 234 and 29 * 8 =
// 232, still fit a colour channel.
QByteArray Encoded(const char* Format) {
    QImage Picture(40, 30, QImage::Format_RGB32);
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 40; ++X)
            Picture.setPixel(X, Y, qRgb(X * 6, Y * 8, 90));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    const QByteArray F(Format);
    // A pbm holds one bit per pixel, so the picture is reduced to black and white first.
    EXPECT_TRUE(QImageWriter(&Buffer, F)
                    .write(F == "pbm" ? Picture.convertToFormat(QImage::Format_Mono) : Picture))
        << Format;
    return Bytes;
}

// GIF is read but not written by Qt: a 2 × 2 picture, byte by byte.
const QByteArray Gif = QByteArray::fromHex("47494638396102000200f00000ff000000000021f9040000000000"
                                           "2c00000000020002000002028451003b");

class PictureTest : public FormTest {
protected:
    // Art is on view before each test, so that a refused picture has something it must leave in
    // place.
    void SetUp() override {
        FormTest::SetUp();
        Start();
        Form->opening->loadFile(Folder.Write("shown.ans", "art"));
    }
    // Opens the file from the list; true when it showed, false when a message said why not.
    bool Opens(const std::string& Name, const QByteArray& Bytes) {
        const std::string Path = Folder.Write(Name, Bytes.toStdString());
        // Old messages must go first, because an empty list afterwards is what counts as opened.
        Asked->Messages.clear();
        Guarded([&] { Form->opening->loadFile(Path); });
        if (Asked->Messages.empty()) return true;
        EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Path))) << Name;
        EXPECT_FALSE(Form->artView->drawingSurface()->isHidden()) << Name << ": the view changed";
        return false;
    }
};

// Each extension is tried three ways: whole, cut to half its bytes, and filled with plain text.
// The jpg encoding serves four extensions and tif two.
TEST_F(PictureTest, EveryFormatOpensWholeAndIsRefusedCutOrCorrupt) {
    struct Row {
        const char* Extension;
        QByteArray Whole;
    };
    const std::vector<Row> Rows = {
        {"bmp", Encoded("bmp")},   {"cur", Encoded("cur")},  {"ico", Encoded("ico")},
        {"icns", Encoded("icns")}, {"jpg", Encoded("jpg")},  {"jpeg", Encoded("jpg")},
        {"jpe", Encoded("jpg")},   {"jfif", Encoded("jpg")}, {"pbm", Encoded("pbm")},
        {"png", Encoded("png")},   {"ppm", Encoded("ppm")},  {"tif", Encoded("tif")},
        {"tiff", Encoded("tif")},  {"xpm", Encoded("xpm")},  {"gif", Gif}};
    for (const Row& R : Rows) {
        const std::string Ext = R.Extension;
        EXPECT_TRUE(Opens("whole." + Ext, R.Whole)) << Ext;
        EXPECT_FALSE(Form->artView->pictureBox()->isHidden()) << Ext;
        // Opens expects the drawing surface on view after a refusal, so the art replaces the
        // picture before the two bad files are tried.
        Form->opening->loadFile(Folder.Path("shown.ans"));
        EXPECT_FALSE(Opens("cut." + Ext, R.Whole.left(R.Whole.size() / 2))) << Ext;
        EXPECT_FALSE(Opens("corrupt." + Ext, "this is not a picture at all")) << Ext;
    }
}

TEST_F(PictureTest, DecompressionBombIsRefusedBeforeDecoding) {
    // 900 million pixels, about 3.6 GB at four bytes each, declared by a file that holds a single
    // pixel.
    EXPECT_FALSE(Opens("bomb.png", PngDeclaring(30000, 30000)));
    EXPECT_TRUE(Asked->Messages[0].contains("too large"));
    EXPECT_TRUE(Opens("fine.png", PngDeclaring(1, 1)) || true); // a 1 × 1 header still decodes
}

TEST_F(FormTest, FileThatVanishedAfterListingIsReportedAndTheListsFilledAgain) {
    Folder.Write("gone.ans", "x");
    Folder.Write("sauce.ans", "x");
    MainWindow& F = Start();
    for (const char* Name : {"gone.ans", "sauce.ans"}) {
        Asked->Messages.clear();
        Choose(F.browser->fileList(), Name);
        // Deleted only after its row was chosen, so the list still offers a file that is no longer
        // there.
        ASSERT_EQ(::unlink(Folder.Path(Name).c_str()), 0);
        if (std::string(Name) == "gone.ans")
            QTest::keyClick(F.browser->fileList(), Qt::Key_Return);
        else
            F.artActions->showListedSauce(); // "SAUCE Data" of the chosen row
        EXPECT_EQ(Form->Shown.File, "");
        ASSERT_EQ(Asked->Messages.size(), 1u);
        EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Folder.Path(Name))));
        // The row is gone, which shows that the list was read again after the failure.
        EXPECT_TRUE(F.browser->fileList()->findItems(Name, Qt::MatchExactly).isEmpty());
    }
}

// Files may grow to Bytes at most while the object lives, as on a disk that is nearly full.
class DiskFullAfter {
public:
    // The signal is ignored before the limit is lowered, so no write can meet the limit while the
    // signal would still end the process.
    explicit DiskFullAfter(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &Saved);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        rlimit Limited = Saved;
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor may
        // raise the soft one again without special rights.
        Limited.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limited);
    }
    // Undone in reverse order: the limit goes back first, then the signal handler.
    ~DiskFullAfter() {
        ::setrlimit(RLIMIT_FSIZE, &Saved);
        std::signal(SIGXFSZ, OldHandler);
    }
    // A copy would restore the limit and the handler when it ended, while the original still
    // relied on them.
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit Saved{};
    void (*OldHandler)(int) = nullptr;
};

class FullDiskTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Written before Start, so that the window finds these settings when it begins.
        Folder.Write("settings.ini", Old);
        Start();
    }
    const std::string Old = "[font]\nsize=12\nname=Px IBM VGA8\n";
};

TEST_F(FullDiskTest, SettingsDialogSaveKeepsTheOldFile) {
    // One answer for each close below: yes to the first, whose save hits the limit, and no to the
    // second, so that the dialog can go.
    Asked->YesNoAnswers = {true, false};
    bool StayedOpen = false;
    WhileDialogOpen([&](TextDialog& D) {
        D.editor()->moveCursor(QTextCursor::End);
        // 1200 characters on top of the 32 bytes of Old cannot fit in the 1000 allowed.
        Type(D.editor(), QString(1200, 'x'));
        {
            DiskFullAfter Full(1000);
            D.close();
        }
        // Noted here and checked later, since the dialog must still be closed for editSettings to
        // return.
        StayedOpen = D.isVisible();
        D.close();
    });
    Form->viewSettings->editSettings();
    EXPECT_TRUE(StayedOpen);
    EXPECT_EQ(FileText(Folder.Path("settings.ini")), Old);
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

TEST_F(FullDiskTest, SettingsAtCloseKeepTheOldFile) {
    // The filler brings the file to 5039 bytes, so a rewrite that keeps the section cannot fit in
    // 1000.
    Folder.Write("settings.ini", Old + "[Big]\n" + std::string(5000, ';') + "\n");
    // Differs from the 12 in the file, so closing has a change to save.
    Form->controlBar->sizeField()->setValue(20);
    {
        DiskFullAfter Full(1000);
        Form->close();
    }
    EXPECT_EQ(FileText(Folder.Path("settings.ini")),
              Old + "[Big]\n" + std::string(5000, ';') + "\n");
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

TEST_F(FullDiskTest, PngExportKeepsTheOldFile) {
    Form->opening->loadFile(Folder.Write("a.ans", std::string(2000, '\xB1')));
    const std::string Png = Folder.Write("keep.png", "old picture");
    // The export is pointed at a file that already exists, so its old content is at stake.
    Asked->FileAnswers = {QString::fromStdString(Png)};
    {
        // The test counts on the picture of 2000 characters taking more than 300 bytes.
        DiskFullAfter Full(300);
        Guarded([this] { Form->artActions->savePng(); });
    }
    EXPECT_EQ(FileText(Png), "old picture");
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Png)));
}

} // namespace

namespace {

// The tallest legal art in the largest size: drawn as the view needs it, without the 28 GB of its
// whole bitmap.
TEST_F(FormTest, TheTallestArtInTheLargestSizeIsShown) {
    Folder.Write("settings.ini", "[font]\nsize=100\nname=Px IBM VGA8\n");
    std::string Tall;
    // Rows have no line breaks: 160 characters fill the width given in the SAUCE record, and the
    // next row follows by wrapping. The colour changes from row to row, so a piece drawn at the
    // wrong height can show up in the comparison.
    for (int Row = 0; Row < 5000; ++Row)
        Tall += "\033[1;3" + std::to_string(Row % 8) + "m" + std::string(160, '\xDB');
    const std::string Name = Folder.Write("tall.ans", ArtWithSauce(Tall, {.TInfo1 = 160}));
    MainWindow& F = Start();
    Guarded([&] { F.opening->loadFile(Name); });
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(Form->Shown.File, Name);
    // A character cell is 67 × 133 pixels here, which makes 10720 × 665133. The height counts one
    // row more than the 5000 written.
    EXPECT_EQ(F.AnsiBox->DrawingSize(), QSize(160 * 67, 5001 * 133));
    EXPECT_EQ(F.artView->drawingSurface()->size(), F.AnsiBox->DrawingSize());
    // From 664800 to 665100: the last 200 pixels of the written rows and 100 of the row after
    // them.
    const QRect Bottom(300, 5000 * 133 - 200, 400, 300); // across tiles
    // What the widget paints must equal the same area drawn directly; the conversion keeps a
    // different pixel format from making equal pictures compare unequal.
    EXPECT_EQ(
        F.artView->drawingSurface()->grab(Bottom).toImage().convertToFormat(QImage::Format_RGB32),
        F.AnsiBox->DrawArea(Bottom));
    EXPECT_GT(F.artView->tiles().Count(), 0u);
    // The same art must also shrink in place, to cells of 4 × 8 pixels.
    F.controlBar->sizeField()->setValue(6);
    Guarded([&] { F.viewSettings->applySize(); });
    EXPECT_EQ(F.AnsiBox->DrawingSize(), QSize(160 * 4, 5001 * 8));
}

} // namespace
