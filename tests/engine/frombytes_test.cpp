// Art loaded from memory (an archive's entry) is loaded exactly as the same bytes in a file: the
// same grid, width, look and refusal.
#include "engine_fixture.h"

namespace {

// Loads the same bytes twice, from a file and from memory, and requires both engines to end in the
// same state. Each case is a file name with its bytes; the state that drawing depends on is copied
// out of each engine after its load and compared field by field. Refused and empty inputs are held
// to the same equality as pictures that load.
struct BytesCase {
    const char* Name;
    std::string FileName;
    std::string Bytes;
};

// What a load leaves in the engine that the drawing depends on.
struct Loaded {
    bool Shown;
    LoadRefusal Refusal;
    int Width, LastRow;
    std::vector<RecMessageLine> Rows;
    // Whether the file brought its own palette and font; their contents are not compared, only
    // their presence.
    bool OwnPalette, OwnFont, Blink;
};

Loaded StateOf(TANSIPaintbox& Box, bool Shown) {
    Loaded L{Shown,
             Box.FRefusal,
             Box.FWidth,
             Box.FLastRow,
             {},
             Box.FLook.Palette.has_value(),
             Box.FLook.Font.has_value(),
             Box.FLook.Blink};
    // Runs to the size of the buffer and not to FLastRow, so rows left over below the picture
    // count as a difference too.
    for (size_t Row = 0; Row < Box.FImage.size(); ++Row)
        L.Rows.push_back(Box.FImage[Row]);
    return L;
}

class FromBytes : public EngineTest, public testing::WithParamInterface<BytesCase> {
protected:
    TempFolder Folder;
};

TEST_P(FromBytes, LoadsAsTheSameFileDoes) {
    const BytesCase& C = GetParam();
    Box.Reset();
    const bool FromFile = Box.LoadFromFile(Folder.Write(C.FileName, C.Bytes));
    const Loaded File = StateOf(Box, FromFile);

    // A second engine, so that nothing of the first load can carry over and hide a difference.
    QFont OtherFont;
    TANSIPaintbox Other(&OtherFont);
    Other.Reset();
    const auto* Data = reinterpret_cast<const uint8_t*>(C.Bytes.data());
    // The folder part in front must not disturb the choice of a reader by extension, as for a.bin.
    const bool FromMemory = Other.LoadFromBytes("pack.zip/" + C.FileName, {Data, C.Bytes.size()});
    const Loaded Memory = StateOf(Other, FromMemory);

    EXPECT_EQ(Memory.Shown, File.Shown);
    EXPECT_EQ(Memory.Refusal, File.Refusal);
    EXPECT_EQ(Memory.Width, File.Width);
    EXPECT_EQ(Memory.LastRow, File.LastRow);
    EXPECT_TRUE(Memory.Rows == File.Rows) << "the grids (cells and colours) differ";
    EXPECT_EQ(Memory.OwnPalette, File.OwnPalette);
    EXPECT_EQ(Memory.OwnFont, File.OwnFont);
    EXPECT_EQ(Memory.Blink, File.Blink);
}

std::string Word(int Value) {
    // Low byte first: 2 becomes the bytes 2 and 0. Values must fit in 16 bits.
    return std::string{char(Value & 0xFF), char(Value >> 8)};
}

// Rows of coloured text longer than one 4096-byte block, so that escapes straddle blocks.
std::string LongAnsi() {
    std::string Art;
    // Rows take 15, 16 or 17 bytes by the digits of their number: 10 * 15 + 90 * 16 + 200 * 17 =
    // 4990 in all. Row 247 starts at byte 4089, so the first 4096 bytes end just before the m of
    // its colour sequence.
    for (int Row = 0; Row < 300; ++Row)
        Art += "\033[" + std::to_string(31 + Row % 7) + ";4" + std::to_string(Row % 8) + "mrow " +
               std::to_string(Row) + "\r\n";
    return Art;
}

INSTANTIATE_TEST_SUITE_P(
    Loading, FromBytes,
    testing::Values(BytesCase{"AnsiWithoutSauce", "a.ans",
                              "\033[1;33;44mHi\033[0m\r\n\xDB\xB1 there"},
                    BytesCase{"AnsiWithSauceWidth", "a.ans",
                              ArtWithSauce(std::string(50, 'w'), {.TInfo1 = 40})},
                    BytesCase{"AnsiSauceComments", "a.ans",
                              "AB\x1A"
                              "COMNT" +
                                  std::string(64, 'c') + SauceRecord({.Comments = 1})},
                    BytesCase{"LongerThanABlock", "long.ans", LongAnsi()},
                    BytesCase{"RefusedKind", "a.ans", ArtWithSauce("AB", {.FileType = 3})},
                    BytesCase{"BinaryTextByExtension", "a.bin",
                              "A\x1F"
                              "B\x2E"
                              "C\x4F"},
                    BytesCase{"BinaryTextBySauce", "a.dat",
                              "A\x1F"
                              "B\x2E" +
                                  SauceRecord({.DataType = 5, .FileType = 1})},
                    BytesCase{"XBinBySignature", "a.ans",
                              "XBIN\x1A" + Word(2) + Word(1) + char(16) + char(0) +
                                  "A\x4E"
                                  "B\x07"},
                    BytesCase{"XBinRefused", "bad.xb",
                              "XBIN\x1A" + Word(2) + Word(1) + char(33) + char(2) + "A\x07"},
                    BytesCase{"Empty", "empty.ans", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
