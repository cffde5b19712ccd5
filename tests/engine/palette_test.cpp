// The engine's palette: the one it starts with, the default one, and what a reset keeps.
#include "engine_fixture.h"

namespace {

// Nothing is loaded first, so this sees the palette just as the fixture's engine starts with it.
// Entry 4 begins with 170 here and with 173 after LoadDefaultPalette, so the two palettes are not
// interchangeable.
TEST_F(EngineTest, StartsWithTheBuiltInPalette) {
    EXPECT_EQ(Box.FPalette[4], (TDosColor{170, 0, 0}));
    EXPECT_EQ(Box.FPalette[7], (TDosColor{192, 192, 192}));
    EXPECT_EQ(Box.FPalette, BuiltInPalette);
}

TEST_F(EngineTest, LoadDefaultPaletteSetsEveryEntry) {
    // The filler {1, 2, 3} is not among the expected colours, so an entry that LoadDefaultPalette
    // skipped would show up as a difference.
    Box.FPalette.fill(TDosColor{1, 2, 3});
    Box.LoadDefaultPalette();
    const TDosColors Expected = {{{0, 0, 0},
                                  {0, 0, 173},
                                  {0, 170, 0},
                                  {0, 170, 173},
                                  {173, 0, 0},
                                  {173, 0, 173},
                                  {173, 85, 0},
                                  {173, 170, 173},
                                  {82, 85, 82},
                                  {82, 85, 255},
                                  {82, 255, 82},
                                  {82, 255, 255},
                                  {255, 82, 85},
                                  {255, 85, 255},
                                  {255, 255, 82},
                                  {255, 255, 255}}};
    EXPECT_EQ(Box.FPalette, Expected);
}

TEST_F(EngineTest, ResetKeepsThePalette) {
    Box.LoadDefaultPalette();
    // Reset comes after the palette is loaded; if it put the starting palette back, entry 4 would
    // return to 170.
    Box.Reset();
    Box.ClearCanvas();
    EXPECT_EQ(Box.FPalette[6], (TDosColor{173, 85, 0}));
}

} // namespace
