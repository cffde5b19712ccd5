// What a SAUCE record asks of the drawing, the kinds it names that are not shown, and the
// installed fonts that draw each SAUCE font name.
#include "refusal.h"
#include "saucefonts.h"
#include "saucehints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Shown in the messages of failed comparisons.
void PrintTo(const ArtHints& H, std::ostream* Out) {
    *Out << '"' << H.FontName << "\" letters " << int(H.Letters) << " aspect " << int(H.Aspect);
}

namespace {

constexpr LetterWidth AnyWidth = LetterWidth::Unspecified;
constexpr LetterWidth Eight = LetterWidth::Eight;
constexpr LetterWidth Nine = LetterWidth::Nine;
constexpr AspectRatio AnyAspect = AspectRatio::Unspecified;
constexpr AspectRatio Legacy = AspectRatio::Legacy;
constexpr AspectRatio Square = AspectRatio::Square;
// Used as the fourth member of an expected ArtHints. Rows whose flags come from Flags() leave it
// out and expect the default, because that helper sets bit 0.
constexpr bool Blinks = true; // iCE colours (TFlags bit 0) off

// Font is a std::string and not a C string, so that a row can put bytes after a NUL and see them
// ignored.
RecSauceInfo Record(uint8_t DataType, uint8_t FileType, uint8_t Flags, const std::string& Font) {
    RecSauceInfo Rec;
    Rec.DataType = DataType;
    Rec.FileType = FileType;
    Rec.TFlags = Flags;
    // Copies at most the size of the field, so a longer name is cut instead of written past the
    // end of the array.
    std::copy_n(Font.begin(), std::min(Font.size(), Rec.TInfoS.size()), Rec.TInfoS.begin());
    return Rec;
}

// Flags from the letter width bits (1-2) and the aspect bits (3-4), iCE colours (bit 0) set.
constexpr uint8_t Flags(int Letters, int Aspect) {
    // Flags(2, 1) is 1 | 4 | 8 = 13. Each argument must stay within 0 to 3, since a letters value
    // of 4 would already set the lowest aspect bit.
    return uint8_t(1 | Letters << 1 | Aspect << 3);
}

// The rows that expect std::nullopt carry the same valid flags and font as the first row, so only
// their data type and file type can be the cause.
TEST(SauceHints, TheKindsThatCarryThemGiveFontLettersAndAspect) {
    struct Row {
        const char* Name;
        RecSauceInfo Rec;
        std::optional<ArtHints> Want;
    };
    // Fills all 22 bytes, so the reader has to stop at the end of the field without finding a NUL
    // there.
    const std::string Full22 = "IBM VGA50 437 and more"; // the whole field, no NUL
    // BinaryText keeps half its width in the file type, so 80 stands for 160 columns and is not a
    // kind of its own. In the row on bits above 4, 0xE0 | Flags(2, 2) is 0xF5, where bits 1-2 and
    // 3-4 still read 2 and 2. The NUL row passes its length, 14, because a std::string made from
    // the bare literal would end at the NUL.
    for (const Row& R : std::vector<Row>{
             {"ASCII", Record(1, 0, Flags(2, 1), "IBM VGA"), ArtHints{"IBM VGA", Nine, Legacy}},
             {"ANSI", Record(1, 1, Flags(1, 2), "IBM EGA"), ArtHints{"IBM EGA", Eight, Square}},
             {"ANSiMation", Record(1, 2, Flags(0, 0), ""), ArtHints{}},
             {"BinaryText, 160 wide", Record(5, 80, Flags(2, 0), "IBM VGA"),
              ArtHints{"IBM VGA", Nine, AnyAspect}},
             {"BinaryText, 2 wide", Record(5, 1, Flags(0, 1), ""), ArtHints{"", AnyWidth, Legacy}},
             {"letters 3 is undefined", Record(1, 1, Flags(3, 1), ""),
              ArtHints{"", AnyWidth, Legacy}},
             {"aspect 3 is undefined", Record(1, 1, Flags(1, 3), ""),
              ArtHints{"", Eight, AnyAspect}},
             {"bits above 4 are not read", Record(1, 1, 0xE0 | Flags(2, 2), ""),
              ArtHints{"", Nine, Square}},
             {"name padded with spaces", Record(1, 1, 0, "Amiga Topaz 2+        "),
              ArtHints{"Amiga Topaz 2+", AnyWidth, AnyAspect, Blinks}},
             {"name ends at its first NUL", Record(1, 1, 0, std::string("IBM VGA  \0junk", 14)),
              ArtHints{"IBM VGA", AnyWidth, AnyAspect, Blinks}},
             {"leading spaces kept", Record(1, 1, 0, " IBM VGA"),
              ArtHints{" IBM VGA", AnyWidth, AnyAspect, Blinks}},
             {"all spaces", Record(1, 1, 0, std::string(22, ' ')),
              ArtHints{"", AnyWidth, AnyAspect, Blinks}},
             {"all 22 bytes", Record(1, 1, 0, Full22),
              ArtHints{Full22, AnyWidth, AnyAspect, Blinks}},
             {"RIP", Record(1, 3, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"PCBoard", Record(1, 4, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"Avatar", Record(1, 5, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"TundraDraw", Record(1, 8, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"XBin", Record(6, 0, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"no data type", Record(0, 0, Flags(2, 1), "IBM VGA"), std::nullopt},
             {"bitmap", Record(2, 1, Flags(2, 1), "IBM VGA"), std::nullopt}}) {
        EXPECT_EQ(HintsOf(R.Rec), R.Want) << R.Name;
    }
}

// Each positive case sets one of font, letters and aspect and leaves the other two unset, so each
// has to count by itself.
TEST(SauceHints, AskForSomethingWhenAnyHintIsGiven) {
    EXPECT_FALSE(AsksForSomething(ArtHints{}));
    EXPECT_TRUE(AsksForSomething(ArtHints{"IBM VGA", AnyWidth, AnyAspect}));
    EXPECT_TRUE(AsksForSomething(ArtHints{"", Eight, AnyAspect}));
    EXPECT_TRUE(AsksForSomething(ArtHints{"", AnyWidth, Square}));
}

using Families = std::vector<std::string>;

// Of every kind a record can name, only a RIP script (character data, file type 3) is not shown:
// PCBoard (4) and Avatar (5) have readers of their own, and the other data types never name one.
TEST(SauceRefusal, OnlyARipScriptIsAKindNotShown) {
    for (const int DataType : {0, 1, 2, 5, 6, 8}) {
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not
        // end.
        for (int FileType = 0; FileType < 256; ++FileType) {
            // Flags and font are empty, so the answer can rest only on the two type bytes.
            const std::optional<RefusedKind> Kind =
                RefusedKindOf(Record(uint8_t(DataType), uint8_t(FileType), 0, ""));
            if (DataType == 1 && FileType == 3) {
                EXPECT_EQ(Kind, RefusedKind::RipScript);
            } else {
                EXPECT_EQ(Kind, std::nullopt) << DataType << "/" << FileType;
            }
        }
    }
}

// The lists are compared element by element, so the right faces in the wrong order fail too.
TEST(SauceFonts, EachNameGetsItsFacesBestFirst) {
    struct Row {
        std::string Name;
        LetterWidth Letters;
        Families Want;
    };
    const Families Vga8 = {"Px IBM VGA8"};
    // The nine-pixel lists go on to the eight-pixel face of the same set, and the EGA lists end
    // with the VGA faces as a further fallback.
    const Families Vga9 = {"Px IBM VGA9", "Px IBM VGA8"};
    const Families Ega9 = {"Px IBM EGA9", "Px IBM EGA8", "Px IBM VGA9", "Px IBM VGA8"};
    const Families Amiga = {"Amiga"};
    // For IBM VGA an unspecified width gives the eight-pixel list; for the Amiga names the width
    // makes no difference. Case, trailing spaces and whatever follows the first NUL are ignored.
    // One code page may follow after a single space: "IBM VGA 437" is known, while "IBM VGA 4370",
    // "IBM VGA 437 850" and a name with a leading or doubled space give an empty list, as does a
    // face's own name, "Px IBM VGA8".
    for (const Row& R : std::vector<Row>{
             {"IBM VGA", AnyWidth, Vga8},
             {"IBM VGA", Eight, Vga8},
             {"IBM VGA", Nine, Vga9},
             {"IBM VGA 437", Nine, Vga9},
             {"IBM VGA 866", Eight, Vga8},
             {"IBM VGA MIK", Eight, Vga8},
             {"IBM EGA", Eight, {"Px IBM EGA8", "Px IBM VGA8"}},
             {"IBM EGA", Nine, Ega9},
             {"IBM EGA 850", Nine, Ega9},
             {"IBM VGA50", Eight, {"Px IBM BIOS", "Px IBM VGA8"}},
             {"IBM VGA50 437", Nine, {"Px IBM BIOS", "Px IBM VGA9", "Px IBM VGA8"}},
             {"IBM EGA43", Eight, {"Px IBM BIOS", "Px IBM EGA8", "Px IBM VGA8"}},
             {"IBM EGA43",
              Nine,
              {"Px IBM BIOS", "Px IBM EGA9", "Px IBM EGA8", "Px IBM VGA9", "Px IBM VGA8"}},
             {"IBM VGA25G", Eight, {"Px VGA SquarePx", "Px IBM VGA8"}},
             {"IBM VGA25G 865", Nine, {"Px VGA SquarePx", "Px IBM VGA9", "Px IBM VGA8"}},
             {"ibm vga", Nine, Vga9},
             {"Ibm Ega 850", Eight, {"Px IBM EGA8", "Px IBM VGA8"}},
             {std::string("IBM VGA   \0\0\0", 13), Eight, Vga8},
             {std::string("IBM VGA\0junk", 12), Eight, Vga8},
             {"Amiga Topaz 1", AnyWidth, Amiga},
             {"Amiga Topaz 1+", Nine, Amiga},
             {"Amiga Topaz 2", Eight, Amiga},
             {"Amiga Topaz 2+", AnyWidth, Amiga},
             {"Amiga P0T-NOoDLE", AnyWidth, Amiga},
             {"AMIGA MICROKNIGHT", AnyWidth, Amiga},
             {"Amiga MicroKnight+", AnyWidth, Amiga},
             {"Amiga mOsOul", AnyWidth, Amiga},
             {"", Nine, {}},
             {"C64 PETSCII unshifted", AnyWidth, {}},
             {"C64 PETSCII shifted", AnyWidth, {}},
             {"Atari ATASCII", AnyWidth, {}},
             {"IBM", AnyWidth, {}},
             {"IBM ", AnyWidth, {}},
             {"IBM VGA8", AnyWidth, {}},
             {"IBM CGA", AnyWidth, {}},
             {"IBM VGA 4370", AnyWidth, {}},
             {"IBM VGA 437 850", AnyWidth, {}},
             {"IBM  VGA", AnyWidth, {}},
             {" IBM VGA", AnyWidth, {}},
             {"Amiga Topaz", AnyWidth, {}},
             {"Amiga Topaz 3", AnyWidth, {}},
             {"Px IBM VGA8", AnyWidth, {}}}) {
        EXPECT_EQ(FontFamiliesFor(R.Name, R.Letters), R.Want)
            << '"' << R.Name << "\" " << int(R.Letters);
    }
}

TEST(SauceFonts, NineIsTheWidthOfTheNinePixelFacesOnly) {
    // Asking for Nine brings both widths into one list: for IBM VGA it holds Px IBM VGA9, whose
    // cell must be 9 wide, and Px IBM VGA8, whose cell must stay 8. Faces without a digit at the
    // end, such as Px IBM BIOS, count as 8 too.
    for (const char* Name : {"IBM VGA", "IBM VGA50", "IBM VGA25G", "IBM EGA", "IBM EGA43"})
        for (const SauceFont& Font : FontsFor(Name, Nine))
            EXPECT_EQ(Font.CellWidth, Font.Family.ends_with('9') ? 9 : 8) << Font.Family;
}

TEST(SauceFonts, AmigaBytesAreLatin1AndPcBytesCodePage437) {
    // A code page suffix leaves the charset alone: "IBM VGA50 850" still expects Cp437.
    for (const char* Name : {"IBM VGA", "IBM VGA50 850", "IBM VGA25G", "IBM EGA", "IBM EGA43"})
        for (const SauceFont& Font : FontsFor(Name, Nine))
            EXPECT_EQ(Font.Charset, ByteCharset::Cp437) << Font.Family;
    for (const char* Name : {"Amiga Topaz 1", "Amiga MicroKnight+", "Amiga mOsOul"})
        for (const SauceFont& Font : FontsFor(Name, AnyWidth))
            EXPECT_EQ(Font.Charset, ByteCharset::Latin1) << Font.Family;
}

} // namespace
