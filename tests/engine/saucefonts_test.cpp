// The faces of the SAUCE font table are installed under the names the table gives, with the cells
// it gives, and hold the characters their art is read as.
#include "saucefonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every face of the table, from the names that reach each of them.
std::vector<SauceFont> EveryFace() {
    std::vector<SauceFont> Faces;
    for (const char* Name :
         {"IBM VGA", "IBM VGA50", "IBM VGA25G", "IBM EGA", "IBM EGA43", "Amiga Topaz 1"})
        for (LetterWidth Letters : {LetterWidth::Eight, LetterWidth::Nine})
            for (const SauceFont& Face : FontsFor(Name, Letters))
                if (std::find(Faces.begin(), Faces.end(), Face) == Faces.end())
                    Faces.push_back(Face);
    return Faces;
}

TEST(SauceFontFaces, AreInstalledWithTheirCells) {
    const std::vector<SauceFont> Faces = EveryFace();
    EXPECT_EQ(Faces.size(), 7u);
    for (const SauceFont& Face : Faces) {
        QFont Font(QString::fromStdString(Face.Family));
        Font.setPixelSize(Face.PixelSize);
        EXPECT_EQ(QFontInfo(Font).family().toStdString(), Face.Family);
        const QFontMetrics Metrics(Font);
        EXPECT_EQ(Metrics.horizontalAdvance(QChar('M')), Face.CellWidth) << Face.Family;
        EXPECT_EQ(Metrics.height(), Face.CellHeight) << Face.Family;
    }
}

TEST(SauceFontFaces, HoldTheCharactersOfTheirCharset) {
    // Shade, block and line characters for code page 437; accented letters and the guillemet for
    // ISO 8859-1.
    const std::u16string Cp437 = u"\u2591\u2592\u2593\u2588\u2580\u2584\u2550\u256C\u2514\u00C7";
    const std::u16string Latin1 = u"\u00E9\u00BB\u00B7\u00AF\u00FF";
    for (const SauceFont& Face : EveryFace()) {
        QFont Font(QString::fromStdString(Face.Family));
        Font.setPixelSize(Face.PixelSize);
        const QRawFont Raw = QRawFont::fromFont(Font);
        for (char16_t C : Face.Charset == ByteCharset::Cp437 ? Cp437 : Latin1)
            EXPECT_TRUE(Raw.supportsCharacter(QChar(C)))
                << Face.Family << " U+" << std::hex << int(C);
    }
}

} // namespace
