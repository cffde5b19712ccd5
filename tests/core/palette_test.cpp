// Colour text and the canvas value of a palette entry.
#include "palette.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    const char* Text;
    TDosColor Colour;
};

class StrToDosColorTest : public testing::TestWithParam<ColourCase> {};

TEST_P(StrToDosColorTest, ReadsTheText) {
    EXPECT_EQ(StrToDosColor(GetParam().Text), GetParam().Colour) << '"' << GetParam().Text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Palette, StrToDosColorTest,
    testing::Values(ColourCase{"000,170,173", {0, 170, 173}}, ColourCase{"10;20;30", {10, 20, 30}},
                    ColourCase{"10, 20,\t30", {10, 20, 30}}, ColourCase{"10 ,20,30", {}},
                    ColourCase{"1,2", {}}, ColourCase{"1,2,3,4", {1, 2, 3}},
                    ColourCase{"1,2,3,x", {1, 2, 3}}, ColourCase{"1,,3", {}},
                    ColourCase{"1,2,", {}}, ColourCase{"300,0,0", {44, 0, 0}},
                    ColourCase{"-1,0,0", {255, 0, 0}}, ColourCase{"+7,0,0", {7, 0, 0}},
                    ColourCase{"$FF,0,0", {255, 0, 0}}, ColourCase{"x10,X1f,0x7F", {16, 31, 127}},
                    ColourCase{"-$1,0,0", {255, 0, 0}}, ColourCase{"%101,&17,0", {5, 15, 0}},
                    ColourCase{"%102,0,0", {}}, ColourCase{"&8,0,0", {}}, ColourCase{"$G,0,0", {}},
                    ColourCase{"$,0,0", {}}, ColourCase{"-,0,0", {}}, ColourCase{"", {}},
                    ColourCase{"0", {}}, ColourCase{"2147483647,0,0", {255, 0, 0}},
                    ColourCase{"2147483648,0,0", {}}, ColourCase{"-2147483648,1,1", {0, 1, 1}},
                    ColourCase{"-2147483649,1,1", {}}, ColourCase{"99999999999999999999,1,1", {}}));

TEST(Palette, CanvasValueHasRedInTheLowestByte) {
    EXPECT_EQ(DosColorValue({0x12, 0x34, 0x56}), 0x563412u);
}

} // namespace
