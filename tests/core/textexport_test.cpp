// The text exports as written: UTF-8 rows with their SGR colours, HTML pages with their runs,
// escaping and font, the colour mappings behind them, and what font files say of themselves.
#include "cellexport.h"
#include "fontfacts.h"
#include "htmlexport.h"
#include "utf8export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A cell of a fixture: character, attribute and, where given, exact colours.
struct FixtureCell {
    uint8_t Ch;
    uint8_t Attr;
    CellColours Own = {};
};

// Art of the given rows (all as wide as the first), in the default palette.
class Fixture {
public:
    // Rows must not be empty, since the width is taken from the first row. The image counts rows
    // and columns from 1, so Rows[0][0] lands in row 1, column 1, and Clear is asked for one row
    // more than there are.
    explicit Fixture(const std::vector<std::vector<FixtureCell>>& Rows) {
        Image.Clear(Rows.size() + 1, MaxColumns);
        for (size_t Row = 0; Row < Rows.size(); ++Row)
            for (size_t Column = 0; Column < Rows[Row].size(); ++Column) {
                const FixtureCell& C = Rows[Row][Column];
                Image[Row + 1].Set(int(Column) + 1, Cell{C.Ch, C.Attr}, C.Own);
            }
        // Art points to the Image of this very object, so a copied Fixture would still show the
        // first one's cells, and Art must not be used once its Fixture is gone.
        Art.Image = &Image;
        Art.Rows = int(Rows.size());
        Art.Columns = int(Rows.front().size());
        Art.Palette = DefaultPalette();
    }
    AnsiImage Image;
    ExportedArt Art;
};

std::string Utf8Of(const ExportedArt& Art, TerminalColours Colours) {
    std::string Text;
    WriteUtf8Art(Art, Colours, [&](std::string_view Block) { Text += Block; });
    return Text;
}

std::string HtmlOf(const ExportedArt& Art, const HtmlOptions& Options = {}) {
    std::string Text;
    WriteHtmlArt(Art, Options, [&](std::string_view Block) { Text += Block; });
    return Text;
}

// The page's text between <pre> and </pre>.
std::string PreOf(const std::string& Page) {
    // The 5 skips the tag itself, which the page must contain. The style rules begin with pre{ and
    // so do not match.
    const size_t Start = Page.find("<pre>") + 5;
    return Page.substr(Start, Page.find("</pre>") - Start);
}

size_t Occurrences(const std::string& Text, const std::string& Part) {
    size_t Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
        ++Count;
    return Count;
}

std::string Base64Decoded(const std::string& Text) {
    static const std::string Digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Out;
    uint32_t Bits = 0;
    int Count = 0;
    for (const char C : Text) {
        if (C == '=') break;
        // Collects 6 bits per digit and gives out a byte as soon as 8 are there. For "QUI=", Q
        // (16) and U (20) make 12 bits, whose upper 8 are 65, 'A'; I (8) brings the 4 left over to
        // 10, which gives 66, 'B'. Bits already used stay above the rest until they are shifted
        // out, so the byte is masked.
        Bits = Bits << 6 | uint32_t(Digits.find(C));
        if ((Count += 6) >= 8) {
            Count -= 8;
            Out += char(Bits >> Count & 0xFF);
        }
    }
    return Out;
}

// A TrueType file of an 'OS/2' table with this fsType and a 'name' table of Windows US English
// names, by ID: enough for what the exports read.
std::vector<uint8_t> MakeFont(uint16_t FsType, const std::map<uint16_t, std::string>& Names) {
    std::string Strings, Records;
    // Big-endian, as TrueType stores its numbers: U16(0x409) gives the bytes 04 09.
    const auto U16 = [](uint32_t V) { return std::string{char(V >> 8 & 0xFF), char(V & 0xFF)}; };
    const auto U32 = [&](uint32_t V) { return U16(V >> 16) + U16(V & 0xFFFF); };
    // The map yields the names in rising order of ID, the order the 'name' table requires of
    // records alike in platform, encoding and language.
    for (const auto& [Id, Text] : Names) {
        std::string Utf16;
        for (const char C : Text)
            Utf16 += U16(uint8_t(C));
        // A record of 12 bytes: Windows platform (3), Unicode encoding (1), US English, the ID,
        // the length in bytes and the offset within the string storage. It has to be built before
        // the text is added, while the size of Strings is still that text's offset.
        Records += U16(3) + U16(1) + U16(0x409) + U16(Id) + U16(uint32_t(Utf16.size())) +
                   U16(uint32_t(Strings.size()));
        Strings += Utf16;
    }
    // The string storage starts after the 6-byte header and the records: at 18 for one name, at 42
    // for three.
    const std::string Name = U16(0) + U16(uint32_t(Names.size())) +
                             U16(uint32_t(6 + Records.size())) + Records + Strings;
    // Version 4 of the table is 96 bytes long: five 16-bit fields, the last of them fsType at
    // offset 8, then 86 zero bytes.
    const std::string Os2 =
        U16(4) + U16(500) + U16(400) + U16(5) + U16(FsType) + std::string(86, '\0');
    // The tables follow a 12-byte header and two directory entries of 16 bytes, so 'OS/2' starts
    // at 44 and 'name' at 44 + 96 = 140, both multiples of 4 without padding.
    const uint32_t First = 12 + 2 * 16;
    std::string File = U32(0x00010000) + U16(2) + U16(32) + U16(1) + U16(0);
    // Each entry holds tag, checksum, offset from the start of the file and length. The checksums
    // are left at 0, so these tests need a reader that does not insist on them.
    File += "OS/2" + U32(0) + U32(First) + U32(uint32_t(Os2.size()));
    File += "name" + U32(0) + U32(First + uint32_t(Os2.size())) + U32(uint32_t(Name.size()));
    File += Os2 + Name;
    return std::vector<uint8_t>(File.begin(), File.end());
}

const char* const PxFont = "/usr/share/fonts/pc/Px_IBM_VGA8.ttf"; // fonts-pc

std::vector<uint8_t> ReadBytes(const char* Name) {
    // A file that cannot be opened gives an empty vector.
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TEST(CellCharacters, ShowTheCodePageAsTheViewDrawsIt) {
    // Bytes 0x0A, 0x0C and 0x0D are expected as spaces although code page 437 has glyphs for them,
    // while 0x08 and 0x09 keep theirs.
    const std::vector<std::pair<uint8_t, char32_t>> Cases = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x03, U'\u2665'}, {0x08, U'\u25D8'},
        {0x09, U'\u25CB'}, {0x0A, U' '},      {0x0C, U' '},      {0x0D, U' '},
        {0x0E, U'\u266B'}, {0x1A, U'\u2192'}, {0x1F, U'\u25BC'}, {' ', U' '},
        {'A', U'A'},       {'~', U'~'},       {0x7F, U'\u2302'}, {0x80, U'\u00C7'},
        {0xB0, U'\u2591'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'}, {0xDC, U'\u2584'},
        {0xDF, U'\u2580'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U' '},
    };
    for (const auto& [Byte, Character] : Cases)
        EXPECT_EQ(CellCharacter(Byte), Character) << "byte " << int(Byte);
    // No byte shows as a control character, which a terminal or a page would act on.
    for (int Byte = 0; Byte < 256; ++Byte) {
        const char32_t C = CellCharacter(uint8_t(Byte));
        EXPECT_FALSE(C < 0x20 || (C >= 0x7F && C < 0xA0)) << "byte " << Byte;
    }
}

TEST(CellColours, FollowTheAttributeAsTheStillPictureIsDrawn) {
    const TDosColors Palette = DefaultPalette();
    const auto Entry = [&](int E) { return ShownColour{RgbOf(Palette[size_t(E)]), E}; };
    struct Case {
        const char* Name;
        uint8_t Attr;
        CellColours Own;
        bool Blink, UpperGlyphs;
        ShownColours Expected;
    };
    // Attribute 0x9E is foreground 14 on background 9. When bit 7 means blinking, the background
    // loses it: 9 & 7 = 1. With 512 glyphs, bit 3 picks the glyph set and leaves 8 foregrounds, so
    // 0x4F gives 15 & 7 = 7 on 4. An exact colour has no palette entry and is expected with -1.
    const std::vector<Case> Cases = {
        {"iCE: bit 7 brightens the background", 0x9E, {}, false, false, {Entry(14), Entry(9)}},
        {"blinking: the plain background", 0x9E, {}, true, false, {Entry(14), Entry(1)}},
        {"512 glyphs: 8 foregrounds", 0x4F, {}, false, true, {Entry(7), Entry(4)}},
        {"exact colours",
         0x17,
         {CellColours::Rgb(1, 2, 3), CellColours::Rgb(4, 5, 6)},
         false,
         false,
         {{0x010203, -1}, {0x040506, -1}}},
        {"an exact foreground alone",
         0x17,
         {CellColours::Rgb(1, 2, 3), 0},
         true,
         false,
         {{0x010203, -1}, Entry(1)}},
    };
    for (const Case& C : Cases) {
        Fixture F({{{'x', C.Attr, C.Own}}});
        F.Art.Blink = C.Blink;
        F.Art.UpperGlyphs = C.UpperGlyphs;
        EXPECT_EQ(ColoursOf(F.Art, Cell{'x', C.Attr}, C.Own), C.Expected) << C.Name;
    }
}

TEST(TerminalColourMapping, NearestXtermColours) {
    // Entries 0 to 15, which terminals commonly let users recolour, are not expected here: black
    // is 16 and white 231. 0xADAAAD goes to 145 of the cube (AFAFAF) and not to grey 248 (A8A8A8),
    // with squared distances of 4 + 25 + 4 = 33 against 25 + 4 + 25 = 54.
    const std::vector<std::pair<uint32_t, int>> Cases = {
        {0x000000, 16},  {0xFFFFFF, 231}, {0xAD0000, 124}, {0x0000AD, 19},
        {0x5F87AF, 67},  {0xADAAAD, 145}, {0x808080, 244}, {0x0A0A0A, 232},
        {0x525552, 240}, {0xEEEEEE, 255}, {0xFF5255, 203}, {0x52FF52, 83},
    };
    for (const auto& [Rgb, Entry] : Cases)
        EXPECT_EQ(NearestXterm256(Rgb), Entry) << std::hex << Rgb;
    // Every colour of the cube and the greys is its own nearest.
    for (int Entry = 16; Entry < 256; ++Entry)
        EXPECT_EQ(NearestXterm256(Xterm256Rgb(Entry)), Entry);
    // Entry 209 takes steps 5, 2 and 1 of the cube's 0, 95, 135, 175, 215, 255, which gives FF,
    // 87, 5F. The greys are 8 + 10 x n, so entry 255, with n = 23, is 238 or EE.
    EXPECT_EQ(Xterm256Rgb(16 + 36 * 5 + 6 * 2 + 1), 0xFF875Fu);
    EXPECT_EQ(Xterm256Rgb(255), 0xEEEEEEu);
}

TEST(TerminalColourMapping, NearestPaletteEntry) {
    const TDosColors Palette = DefaultPalette();
    // This can hold only while no two entries of the default palette share a colour; of such a
    // pair, one could not find itself.
    for (int Entry = 0; Entry < 16; ++Entry)
        EXPECT_EQ(NearestPaletteEntry(Palette, RgbOf(Palette[size_t(Entry)])), Entry);
    EXPECT_EQ(NearestPaletteEntry(Palette, 0xFF4040), 12);
    EXPECT_EQ(NearestPaletteEntry(Palette, 0xF00000), 4);
    EXPECT_EQ(NearestPaletteEntry(Palette, 0x101010), 0);
    EXPECT_EQ(TerminalColoursNamed("16"), TerminalColours::Sixteen);
    EXPECT_EQ(TerminalColoursNamed("256"), TerminalColours::Xterm256);
    EXPECT_EQ(TerminalColoursNamed("24bit"), TerminalColours::TrueColour);
    EXPECT_FALSE(TerminalColoursNamed("truecolor"));
}

TEST(Utf8Export, WritesColourChangesOnlyAndEndsEveryRowWithAReset) {
    // Two different colours that share xterm entry 130 (AF5F00): in 256 colours they must merge
    // into one run, in 24-bit colour they must not.
    const CellColours Rust{CellColours::Rgb(0xB7, 0x41, 0x0E), 0};
    const CellColours NearRust{CellColours::Rgb(0xAF, 0x5F, 0x00), 0};
    struct Case {
        const char* Name;
        std::vector<std::vector<FixtureCell>> Rows;
        TerminalColours Colours;
        bool Blink;
        std::string Expected;
    };
    // The PC has blue in bit 0 and red in bit 2, SGR the other way round, so 1 becomes 4 and 3
    // becomes 6. Attribute 0x1F is thus 97 on 44. Each row starts from the reset state and gives
    // both colours; after that only the side that changed is written, as in the last cell of the
    // first case, 30 without 40. With Blink, 0x9E has background 1 like the cell before it, so 93
    // alone is enough.
    const std::vector<Case> Cases = {
        {"16: bright colours without bold, black backgrounds given",
         {{{'A', 0x1F}, {'B', 0x1F}, {'<', 0x9E}}, {{0x01, 0x07}, {0xDB, 0x07}, {0, 0x00}}},
         TerminalColours::Sixteen,
         false,
         "\033[97;44mAB\033[93;104m<\033[0m\n\033[37;40m\u263A\u2588\033[30m \033[0m\n"},
        {"16: the PC's colour numbers as the terminal's",
         {{{'0', 0x00},
           {'1', 0x11},
           {'2', 0x22},
           {'3', 0x33},
           {'4', 0x44},
           {'5', 0x55},
           {'6', 0x66},
           {'7', 0x77},
           {'8', 0x88},
           {'9', 0x99},
           {'A', 0xAA},
           {'B', 0xBB},
           {'C', 0xCC},
           {'D', 0xDD},
           {'E', 0xEE},
           {'F', 0xFF}}},
         TerminalColours::Sixteen,
         false,
         "\033[30;40m0\033[34;44m1\033[32;42m2\033[36;46m3\033[31;41m4\033[35;45m5\033[33;43m6"
         "\033[37;47m7\033[90;100m8\033[94;104m9\033[92;102mA\033[96;106mB\033[91;101mC"
         "\033[95;105mD\033[93;103mE\033[97;107mF\033[0m\n"},
        {"16: a blinking cell keeps its plain background",
         {{{'A', 0x1F}, {'B', 0x9E}}},
         TerminalColours::Sixteen,
         true,
         "\033[97;44mA\033[93mB\033[0m\n"},
        {"16: exact colours take the nearest palette entry",
         {{{'x', 0x07, Rust}, {'y', 0x07}}},
         TerminalColours::Sixteen,
         false,
         "\033[33;40mx\033[37my\033[0m\n"},
        {"256: the palette's colours, nearest",
         {{{'A', 0x1F}, {'B', 0x8E}}},
         TerminalColours::Xterm256,
         false,
         "\033[38;5;231;48;5;19mA\033[38;5;227;48;5;240mB\033[0m\n"},
        {"256: colours of the same code are not given again",
         {{{'x', 0x07, Rust}, {'y', 0x07, NearRust}, {'z', 0x07}}},
         TerminalColours::Xterm256,
         false,
         "\033[38;5;130;48;5;16mxy\033[38;5;145mz\033[0m\n"},
        {"24bit: exact colours kept, the palette's as they are",
         {{{'x', 0x07, Rust}, {'y', 0x07, NearRust}, {'z', 0x9E}}},
         TerminalColours::TrueColour,
         false,
         "\033[38;2;183;65;14;48;2;0;0;0mx\033[38;2;175;95;0my"
         "\033[38;2;255;255;82;48;2;82;85;255mz\033[0m\n"},
    };
    for (const Case& C : Cases) {
        Fixture F(C.Rows);
        F.Art.Blink = C.Blink;
        EXPECT_EQ(Utf8Of(F.Art, C.Colours), C.Expected) << C.Name;
    }
}

TEST(Utf8Export, HandsOnWholeRowsInBlocksForLargeArt) {
    // 700 x 160 cells of a three-byte character come to 336,000 bytes even without colours. One
    // cell per row differs, at a column that moves with the row, so colours also change in the
    // middle of rows.
    std::vector<std::vector<FixtureCell>> Rows(700, std::vector<FixtureCell>(160, {0xB1, 0x1E}));
    for (size_t Row = 0; Row < Rows.size(); ++Row)
        Rows[Row][Row % 160].Attr = 0x4F;
    Fixture F(Rows);
    std::vector<std::string> Blocks;
    WriteUtf8Art(F.Art, TerminalColours::TrueColour,
                 [&](std::string_view Block) { Blocks.emplace_back(Block); });
    ASSERT_GT(Blocks.size(), 1u);
    std::string Whole;
    for (const std::string& Block : Blocks) {
        // A block may pass BlockSize by the row that filled it. A row here takes 480 bytes of
        // characters and a few colour sequences, well under the 2048 allowed. Ending on a finished
        // row also means that no character or escape sequence is split between blocks.
        EXPECT_LE(Block.size(), ExportBuffer::BlockSize + 2048);
        EXPECT_TRUE(Block.ends_with("\033[0m\n"));
        Whole += Block;
    }
    EXPECT_EQ(Occurrences(Whole, "\n"), Rows.size());
    EXPECT_EQ(Occurrences(Whole, "\u2592"), 700u * 160u);
}

// The clipboard's text: characters only, code page 437 as Unicode, every row ending in a newline
// with its trailing spaces cut (an empty row stays a row).
TEST(PlainArtText, CharactersOnlyRowByRow) {
    // In the first row both the space on a coloured background and the 0 byte, which shows as a
    // space, are cut. The third row keeps its leading space.
    const Fixture F({{{'A', 0x1F}, {0xB0, 0x4E}, {' ', 0x70}, {0, 0x07}},
                     {{' ', 0x07}, {' ', 0x17}, {' ', 0x07}, {' ', 0x07}},
                     {{' ', 0x07}, {0xC9, 0x07}, {0xCD, 0x07}, {0x01, 0x07}}});
    EXPECT_EQ(PlainArtText(F.Art), "A\u2591\n\n \u2554\u2550\u263A\n");
}

TEST(HtmlExport, MergesRunsAndEscapesTextAndTitle) {
    Fixture F({{{'<', 0x07}, {'&', 0x07}, {'>', 0x1F}, {'"', 0x1F}},
               {{0xDB, 0x9E},
                {0x01, 0x9E},
                {'x', 0x07, {CellColours::Rgb(1, 2, 3), 0}},
                {'y', 0x07, {CellColours::Rgb(1, 2, 3), CellColours::Rgb(10, 11, 12)}}}});
    F.Art.Title = "Fire & Ice </title><script>alert(1)</script>";
    const std::string Page = HtmlOf(F.Art);
    EXPECT_NE(Page.find("<title>Fire &amp; Ice &lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;"
                        "</title>"),
              std::string::npos);
    EXPECT_EQ(Page.find("<script"), std::string::npos);
    // Neighbours with equal colours share a span. Palette colours become classes, f for the
    // foreground and b for the background, so 0x9E is f14 b9. An exact colour goes into the style
    // attribute, while a side without one keeps its class. The quote needs no escape in text
    // outside a tag.
    EXPECT_EQ(PreOf(Page), "<span class=\"f7 b0\">&lt;&amp;</span>"
                           "<span class=\"f15 b1\">&gt;\"</span>\n"
                           "<span class=\"f14 b9\">\u2588\u263A</span>"
                           "<span class=\"b0\" style=\"color:#010203\">x</span>"
                           "<span style=\"color:#010203;background:#0A0B0C\">y</span>");
    EXPECT_NE(Page.find(".f14{color:#FFFF52}.b14{background:#FFFF52}"), std::string::npos);
}

TEST(HtmlExport, RowsAreOneCellHighAndLettersOneCellWide) {
    Fixture F({{{' ', 0x10}}, {{' ', 0x20}}, {{' ', 0x30}}});
    struct Case {
        int CellHeight;
        double FontPixels, LetterSpacing;
        std::string Pre, Runs;
    };
    // Fractions are written with three decimals, and a letter spacing of 0 leaves the property
    // out. The spacing makes up the difference to a whole cell: 7 - 6.667 = 0.333 and 9 - 9.333 =
    // -0.333. The line height stays the whole CellHeight even where the font size is 13.333.
    for (const Case& C : std::vector<Case>{
             {24, 24, 0, "font-size:24px;line-height:24px;font-kerning", "height:24px}"},
             {13, 13.0 + 1 / 3.0, 7 - 6.0 - 2 / 3.0,
              "font-size:13.333px;line-height:13px;letter-spacing:0.333px;font-kerning",
              "height:13px}"},
             {19, 18.0 + 2 / 3.0, 9 - 9.0 - 1 / 3.0,
              "font-size:18.667px;line-height:19px;letter-spacing:-0.333px;font-kerning",
              "height:19px}"}}) {
        HtmlOptions Options;
        Options.CellHeight = C.CellHeight;
        Options.FontPixels = C.FontPixels;
        Options.LetterSpacing = C.LetterSpacing;
        Options.Font.Family = "Px IBM VGA8";
        const std::string Page = HtmlOf(F.Art, Options);
        EXPECT_NE(Page.find("pre{margin:0;font-family:\"Px IBM VGA8\",monospace;" + C.Pre),
                  std::string::npos)
            << Page;
        EXPECT_NE(Page.find("pre span{display:inline-block;vertical-align:top;" + C.Runs),
                  std::string::npos);
        EXPECT_EQ(Occurrences(PreOf(Page), "\n"), 2u); // no blank line after the last row
    }
}

TEST(HtmlExport, EmbedsTheFontWithItsLicenceOrFallsBack) {
    Fixture F({{{'A', 0x07}}});
    struct Case {
        const char* Name;
        std::vector<uint8_t> File;
        bool Embedded;
        std::string Comment;
    };
    const std::vector<uint8_t> Px = ReadBytes(PxFont);
    // Without the real font, building the truncated case below would read past the end of an empty
    // vector.
    ASSERT_FALSE(Px.empty()) << PxFont << " (fonts-pc) cannot be read";
    const std::vector<Case> Cases = {
        {"the console font", Px, true,
         "<!-- The font embedded in this page is Px IBM VGA8 (font.ttf). Outline (vector) version "
         "(c) 2015 VileR. Licence: Creative Commons Attribution-ShareAlike 4.0 International, "
         "http://creativecommons.org/licenses/by-sa/4.0/. -->"},
        {"installable, its comment kept a comment",
         MakeFont(0, {{1, "Odd--Font"}, {0, "(c) <b>me</b> -->"}, {13, "Free-->"}}), true,
         "<!-- The font embedded in this page is Odd- -Font (font.ttf). (c)  b me /b  - - . "
         "Licence: Free- - . -->"},
        {"no licence stated", MakeFont(8, {{1, "Plain"}}), true,
         "<!-- The font embedded in this page is Plain (font.ttf). Its file states no licence. "
         "-->"},
        {"restricted licence embedding", MakeFont(2, {{1, "Kept"}}), false, ""},
        {"bitmap embedding only", MakeFont(0x0200, {{1, "Kept"}}), false, ""},
        {"not a font file", {'<', 'h', 't', 'm', 'l', '>', 0, 0, 0, 0, 0, 0, 0}, false, ""},
        {"a truncated font", std::vector<uint8_t>(Px.begin(), Px.begin() + 200), false, ""},
        {"no file", {}, false, ""},
    };
    for (const Case& C : Cases) {
        HtmlOptions Options;
        // Written as it stands, this family name would end its string and the style element. It
        // appears only when the font is not embedded; the quote then becomes \22 and the opening
        // angle bracket \3C, each with a space that ends the escape and is not part of the name.
        Options.Font = {"My \"Font\"</style>", C.File, "font.ttf"};
        EXPECT_EQ(EmbedsFont(Options.Font), C.Embedded) << C.Name;
        const std::string Page = HtmlOf(F.Art, Options);
        const size_t Data = Page.find("src:url(data:font/ttf;base64,");
        if (C.Embedded) {
            ASSERT_NE(Data, std::string::npos) << C.Name;
            const size_t From = Page.find(',', Data) + 1;
            const std::string Decoded =
                Base64Decoded(Page.substr(From, Page.find(')', From) - From));
            EXPECT_EQ(Decoded, std::string(C.File.begin(), C.File.end())) << C.Name;
            EXPECT_NE(Page.find("font-family:\"Quillomarde Art\",monospace;"), std::string::npos);
            EXPECT_NE(Page.find(C.Comment + "\n<style>"), std::string::npos) << C.Name << Page;
        } else {
            EXPECT_EQ(Data, std::string::npos) << C.Name;
            EXPECT_EQ(Page.find("<!--"), std::string::npos) << C.Name;
            EXPECT_NE(Page.find("font-family:\"My \\22 Font\\22 \\3C /style>\",monospace;"),
                      std::string::npos)
                << C.Name;
        }
    }
}

TEST(FontFacts, ReadsNamesAndEmbeddingFromTheFile) {
    const std::optional<FontFacts> Px = ReadFontFacts(ReadBytes(PxFont));
    ASSERT_TRUE(Px);
    EXPECT_EQ(Px->Family, "Px IBM VGA8");
    EXPECT_EQ(Px->Licence, "Creative Commons Attribution-ShareAlike 4.0 International");
    EXPECT_EQ(Px->LicenceUrl, "http://creativecommons.org/licenses/by-sa/4.0/");
    EXPECT_TRUE(Px->Embeddable);
    EXPECT_FALSE(Px->OpenTypeOutlines);
    // ID 16, the typographic family, wins over ID 1, and ID 14 holds the address of the licence.
    const std::optional<FontFacts> Made =
        ReadFontFacts(MakeFont(4, {{1, "Family"}, {16, "Typographic"}, {14, "https://x"}}));
    ASSERT_TRUE(Made);
    EXPECT_EQ(Made->Family, "Typographic");
    EXPECT_EQ(Made->LicenceUrl, "https://x");
    EXPECT_TRUE(Made->Embeddable); // preview and print
    std::vector<uint8_t> Collection = ReadBytes(PxFont);
    // The tag ttcf marks a collection of several fonts. The rest of the file is left intact, so
    // the refusal can come only from these four bytes.
    Collection[0] = 't', Collection[1] = 't', Collection[2] = 'c', Collection[3] = 'f';
    EXPECT_FALSE(ReadFontFacts(Collection));
}

TEST(SauceText, TitleFromTheRecordElseTheFallback) {
    RecSauceInfo Sauce;
    // Bytes of code page 437, where 0x82 is an accented e and 0x01 a smiling face, so the title
    // has to be converted and not just copied.
    const std::string Title = "Caf\x82 \x01 \xB0\xB1\xB2";
    std::copy(Title.begin(), Title.end(), Sauce.Title.begin());
    std::fill(Sauce.Title.begin() + ptrdiff_t(Title.size()), Sauce.Title.end(), ' ');
    EXPECT_EQ(ExportTitle(&Sauce, "file.ans"), "Caf\u00E9 \u263A \u2591\u2592\u2593");
    Sauce.Title.fill(' ');
    EXPECT_EQ(ExportTitle(&Sauce, "file.ans"), "file.ans");
    EXPECT_EQ(ExportTitle(nullptr, "file.ans"), "file.ans");
    // The length is given because a view made from the bare literal would already end at its NUL,
    // and the test would not reach the bytes behind it.
    EXPECT_EQ(SauceFieldText(std::string_view("ab\0cd", 5)), "ab");
}

} // namespace
