// Art of the other formats in the engine: which reader a file goes to (SAUCE kind, signature,
// extension), refusals with their reason, and pictures drawn with their own palette, glyphs,
// blink and 24-bit colours, the user's palette left alone.
#include "engine_fixture.h"

#include <sys/stat.h>

#include <variant>

namespace {

QRgb ToQColorRgb(TDosColor C) {
    return qRgb(C.Red, C.Green, C.Blue);
}

std::string Word(int Value) {
    return std::string{char(Value & 0xFF), char(Value >> 8)};
}

// An XBin header of Width × Height cells, font height 16, with the given flags.
std::string XBinHeader(int Width, int Height, uint8_t Flags) {
    return "XBIN\x1A" + Word(Width) + Word(Height) + char(16) + char(Flags);
}

class FormatsTest : public EngineTest {
protected:
    TempFolder Folder;
    void SetUp() override {
        Box.LoadDefaultPalette();
        Box.Canvas.Font = QFont(FallbackFontName, 12);
    }
    bool Load(const std::string& Name, std::string_view Bytes) {
        Box.ClearCanvas();
        Box.Reset();
        return Box.LoadFromFile(Folder.Write(Name, Bytes));
    }
    QRgb Pixel(int X, int Y) const { return Box.Bitmap().pixel(X, Y); }
};

struct DispatchCase {
    const char* Name;
    std::string File;
    std::string Bytes;
    int Width;
    Cell First, Second; // cells (1, 1) and (1, 2)
};

class Dispatch : public FormatsTest, public testing::WithParamInterface<DispatchCase> {};

TEST_P(Dispatch, EachFileGoesToItsReader) {
    const DispatchCase& C = GetParam();
    ASSERT_TRUE(Load(C.File, C.Bytes)) << Why(Box.FRefusal);
    EXPECT_EQ(Box.FWidth, C.Width);
    EXPECT_EQ(At(1, 1), C.First);
    EXPECT_EQ(At(1, 2), C.Second);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Dispatch,
    testing::Values(
        DispatchCase{"BinByExtension",
                     "a.BIN",
                     "A\x07"
                     "B\x1F",
                     160,
                     {'A', 7},
                     {'B', 0x1F}},
        DispatchCase{"BinBySauceWidth",
                     "a.ans",
                     "A\x07"
                     "B\x07"
                     "C\x07" +
                         SauceRecord({.DataType = 5, .FileType = 2}),
                     4,
                     {'A', 7},
                     {'B', 7}},
        DispatchCase{"XBinBySignature",
                     "x.ans",
                     XBinHeader(2, 1, 0) + "A\x4E"
                                           "B\x07",
                     2,
                     {'A', 0x4E},
                     {'B', 7}},
        // iCE Draw's signature, which the desktop's type announces, in a file renamed .ans: its
        // header, two cells, then its font and palette.
        DispatchCase{"IceDrawBySignature",
                     "i.ans",
                     "\x04"
                     "1.4" +
                         Word(0) + Word(0) + Word(1) + Word(0) + "A\x4E" + "B\x07" +
                         std::string(4096 + 48, '\0'),
                     2,
                     {'A', 0x4E},
                     {'B', 7}},
        DispatchCase{"PcBoardBySauce",
                     "p.ans",
                     "@X1FHi" + SauceRecord({.FileType = 4}),
                     80,
                     {'H', 0x1F},
                     {'i', 0x1F}},
        DispatchCase{"PcBoardByExtension", "p.pcb", "@X4EHi", 80, {'H', 0x4E}, {'i', 0x4E}},
        DispatchCase{"AnsiStaysAnsi", "a.ans", "\033[1;31mHi", 80, {'H', 12}, {'i', 12}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct RefusalCase {
    const char* Name;
    std::string File;
    std::string Bytes;
    LoadRefusal Refusal;
};

class Refusals : public FormatsTest, public testing::WithParamInterface<RefusalCase> {};

// Why a file was not shown is decided by the loader, the same from disk and from memory, and a
// file shown after a refused one leaves nothing of that refusal.
TEST_P(Refusals, SayWhyAsTheLoaderDecided) {
    const RefusalCase& C = GetParam();
    const bool Shown = std::holds_alternative<NotRefused>(C.Refusal);
    EXPECT_EQ(Load(C.File, C.Bytes), Shown);
    EXPECT_EQ(Box.FRefusal, C.Refusal);
    Box.Reset();
    const auto* Data = reinterpret_cast<const uint8_t*>(C.Bytes.data());
    EXPECT_EQ(Box.LoadFromBytes(C.File, {Data, C.Bytes.size()}), Shown);
    EXPECT_EQ(Box.FRefusal, C.Refusal);
    ASSERT_TRUE(Load("shown.ans", "x"));
    EXPECT_EQ(Box.FRefusal, LoadRefusal(NotRefused{}));
}

const KindNotShown Rip{RefusedKind::RipScript};

INSTANTIATE_TEST_SUITE_P(
    Formats, Refusals,
    testing::Values(
        RefusalCase{"RipScript", "rip.ans", ArtWithSauce("x", {.FileType = 3}), Rip},
        RefusalCase{"RipScriptWithoutAnAnsiName", "rip", ArtWithSauce("x", {.FileType = 3}), Rip},
        // Only character data names a RIP script; PCBoard and Avatar have their readers.
        RefusalCase{"FileType3OfBitmapData", "b.ans",
                    ArtWithSauce("x", {.DataType = 2, .FileType = 3}), NotRefused{}},
        RefusalCase{"PcBoard", "p.ans", ArtWithSauce("@X1Fx", {.FileType = 4}), NotRefused{}},
        RefusalCase{"Avatar", "v.ans", ArtWithSauce("x", {.FileType = 5}), NotRefused{}},
        RefusalCase{"AnsiMation", "m.ans", ArtWithSauce("x", {.FileType = 2}), NotRefused{}},
        RefusalCase{"XBinFontTooTall", "bad.xb",
                    XBinHeader(2, 1, 0x02).replace(9, 1, 1, char(33)) + "A\x07",
                    ReaderRefused{"The XBin header announces a font height of 33; it must be 1 "
                                  "to 32."}},
        RefusalCase{"XBinCut", "cut.xb", "XBIN\x1A\x50",
                    ReaderRefused{"The file ends inside the XBin header: 6 of its 11 bytes."}},
        RefusalCase{"XBinWithoutItsSignature", "x.xb", ArtWithSauce("x", {.DataType = 6}),
                    ReaderRefused{"The file does not begin with \"XBIN\", so it is not an XBin "
                                  "file."}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A name that leads to no regular file is refused as such, whatever it is.
TEST_F(FormatsTest, ANameThatIsNoRegularFileIsRefusedAsSuch) {
    ASSERT_EQ(::mkdir(Folder.Path("folder.ans").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(Folder.Path("fifo.ans").c_str(), 0600), 0);
    for (const char* Name : {"folder.ans", "fifo.ans", "missing.ans"}) {
        Box.Reset();
        EXPECT_FALSE(Box.LoadFromFile(Folder.Path(Name))) << Name;
        EXPECT_EQ(Box.FRefusal, LoadRefusal(NotARegularFile{})) << Name;
    }
}

TEST_F(FormatsTest, OwnPaletteAndGlyphsAreDrawnAtTheirPixelsAndScaled) {
    // One cell whose glyph has its top-left pixel set, in entry 1 on entry 0 of the file's palette.
    std::string Palette(48, '\0');
    Palette.replace(3, 3, std::string{char(63), char(0), char(21)}); // entry 1: 6-bit colours
    std::string Font(256 * 16, '\0');
    Font['A' * 16] = char(0x80);
    const std::string File = XBinHeader(1, 1, 0x03) + Palette + Font + "A\x01";
    const TDosColors UserPalette = Box.FPalette;
    for (const auto& [Size, Cell] :
         std::vector<std::pair<int, QSize>>{{12, {8, 16}}, {24, {16, 32}}}) {
        Box.Canvas.Font.setPointSize(Size);
        ASSERT_TRUE(Load("own.xb", File)) << Why(Box.FRefusal);
        Box.Render();
        EXPECT_EQ(QSize(Box.FCellWidth, Box.FCellHeight), Cell);
        const QRgb Foreground = Pixel(0, 0);
        EXPECT_EQ(qRed(Foreground), 255);
        EXPECT_EQ(qGreen(Foreground), 0);
        EXPECT_EQ(Pixel(Cell.width() / 8, 0), qRgb(0, 0, 0)) << "the second glyph column is off";
        EXPECT_EQ(Pixel(Cell.width() / 8 - 1, Cell.height() / 16 - 1), Foreground)
            << "scaled whole";
    }
    EXPECT_EQ(Box.FPalette, UserPalette);
    Box.Reset(); // the next file is drawn in the user's font and palette again
    EXPECT_FALSE(Box.FLook.Font);
    EXPECT_FALSE(Box.FLook.Palette);
}

// Loading starts from a clean grid: ANSI art loaded after an XBin, with no reset between them, is
// drawn in the user's font and palette, exactly as into a new engine.
TEST_F(FormatsTest, AnsiLoadedAfterAnXBinIsDrawnAsIfLoadedFirst) {
    std::string Palette;
    for (int Entry = 0; Entry < 16; ++Entry)
        Palette += std::string{char(63 - Entry), char(Entry * 4), char(Entry)};
    const std::string Glyphs(256 * 16, char(0xA5));
    std::string Cells;
    for (int I = 0; I < 6; ++I)
        Cells += std::string{char('a' + I), char(0x1F + I * 0x0F)};
    ASSERT_TRUE(Box.LoadFromFile(
        Folder.Write("own.xb", XBinHeader(3, 2, 0x03) + Palette + Glyphs + Cells)));
    Box.Render();
    const std::string Ansi =
        Folder.Write("next.ans", "\033[1;33mHi\r\n\033[0;36;44mthere \xDB\xB1");
    ASSERT_TRUE(Box.LoadFromFile(Ansi));
    Box.Render();

    QFont FreshFont;
    TANSIPaintbox Fresh(&FreshFont);
    Fresh.LoadDefaultPalette();
    Fresh.Canvas.Font = Box.Canvas.Font;
    ASSERT_TRUE(Fresh.LoadFromFile(Ansi));
    Fresh.Render();
    ASSERT_EQ(QSize(Box.FCellWidth, Box.FCellHeight), QSize(Fresh.FCellWidth, Fresh.FCellHeight));
    ASSERT_EQ(Box.Bitmap().size(), Fresh.Bitmap().size());
    const QRect Rows(0, 0, Fresh.FWidth * Fresh.FCellWidth, Fresh.FLastRow * Fresh.FCellHeight);
    EXPECT_TRUE(Box.Bitmap().copy(Rows) == Fresh.Bitmap().copy(Rows));
    EXPECT_EQ(Pixel(0, 0), Fresh.Bitmap().pixel(0, 0));
}

TEST_F(FormatsTest, BlinkAndOwnColours) {
    TextPicture Picture = BlankPicture(2, 1);
    Picture.At(0, 0) = {' ', 0x9F}; // blinking: background entry 1, not 9
    Picture.At(0, 1) = {' ', 0x9F};
    Picture.Blink = true;
    Box.TakePicture(std::move(Picture));
    Box.Render();
    EXPECT_EQ(Pixel(1, 1), ToQColorRgb(Box.FPalette[1]));

    TextPicture Coloured = BlankPicture(2, 1);
    Coloured.At(0, 0) = {' ', 7};
    Coloured.At(0, 1) = {0xDB, 7};
    Coloured.Colours = {{CellColours::Rgb(0x10, 0x20, 0x30), CellColours::Rgb(0x40, 0x50, 0x60)},
                        {CellColours::Rgb(0xA0, 0xB0, 0xC0), CellColours::Rgb(0, 0, 0)}};
    Box.Reset();
    Box.TakePicture(std::move(Coloured));
    Box.Render();
    EXPECT_EQ(Pixel(1, 1), qRgb(0x40, 0x50, 0x60));  // a space: its own background
    EXPECT_EQ(Pixel(12, 8), qRgb(0xA0, 0xB0, 0xC0)); // a full block: its own foreground
}

} // namespace
