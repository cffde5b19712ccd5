// The blank picture every reader starts from: its bounds, refused before anything is allocated.
#include "core_fixture.h"

namespace {

TEST(BlankPicture, SizesWithinTheBoundsAreBlank) {
    for (const auto& [Width, Height] :
         std::vector<std::pair<int, int>>{{1, 0}, {80, 25}, {4096, 4096}, {256, 65535}}) {
        const TextPicture P = BlankPicture(Width, Height);
        EXPECT_EQ(P.Width, Width);
        EXPECT_EQ(P.Height, Height);
        EXPECT_EQ(P.Cells.size(), size_t(Width) * size_t(Height));
        EXPECT_TRUE(P.Cells.empty() || P.Cells.back() == Cell{});
    }
}

TEST(BlankPicture, SizesBeyondTheBoundsAreRefusedWithTheSize) {
    for (const auto& [Width, Height] : std::vector<std::pair<int64_t, int64_t>>{
             {0, 10}, {4097, 1}, {80, 65536}, {4096, 4097}, {-1, 5}, {80, -1}}) {
        try {
            BlankPicture(Width, Height);
            ADD_FAILURE() << Width << " x " << Height << " was not refused";
        } catch (const FormatError& Error) {
            EXPECT_NE(std::string(Error.what())
                          .find(std::to_string(Width) + " x " + std::to_string(Height)),
                      std::string::npos)
                << Error.what();
        }
    }
}

} // namespace
