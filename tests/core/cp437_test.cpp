// The code page 437 table against the system's own converter.
#include "cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

char32_t SystemConversion(iconv_t Converter, uint8_t Byte) {
    char In = char(Byte);
    char32_t Out = 0;
    char* InPtr = &In;
    char* OutPtr = reinterpret_cast<char*>(&Out);
    size_t InLeft = 1, OutLeft = sizeof Out;
    iconv(Converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft) == size_t(-1)) return char32_t(-1);
    return Out;
}

TEST(Cp437, MatchesTheSystemsIbm437Table) {
    iconv_t Converter = iconv_open("UTF-32LE", "IBM437");
    ASSERT_NE(Converter, iconv_t(-1)) << "the system has no IBM437 converter";
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_EQ(char32_t(Cp437ToUnicode[Byte]), SystemConversion(Converter, uint8_t(Byte)))
            << "byte " << Byte;
    iconv_close(Converter);
}

TEST(Cp437, ControlBytesStayControlCharacters) {
    EXPECT_EQ(Cp437ToUnicode[0x03], u'\x03');
    EXPECT_EQ(Cp437ToUnicode[0xB0], u'\u2591');
    EXPECT_EQ(Cp437ToUnicode[0xC4], u'\u2500');
    EXPECT_EQ(Cp437ToUnicode[0xDB], u'\u2588');
    EXPECT_EQ(Cp437ToUnicode[0xFF], u'\u00A0');
}

TEST(Cp437, EveryByteComesBackFromItsCharacter) {
    for (int Byte = 0; Byte < 256; ++Byte)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode[Byte]), uint8_t(Byte)) << Byte;
    EXPECT_FALSE(UnicodeToCp437(u'\u20AC')); // the euro sign is not in the code page
    EXPECT_FALSE(UnicodeToCp437(u'\u00C0'));
}

} // namespace
