// The interpreter's state survives between blocks: the same bytes fed whole, split in two at every
// offset, or byte by byte leave the same cells, cursors and state.
#include "core_fixture.h"

#include <random>
#include <vector>

namespace {

// What one run leaves behind, held by value so that it can be compared after the Feeder that made
// it is gone.
struct Snapshot {
    AnsiImage Image;
    int32_t Col, Row, LastRow, SavedX, SavedY;
    uint8_t Attr, State;
    CellColours Colours;
    std::optional<bool> IceColours;
    std::string Params;
    bool Stopped;

    // Compares member by member, so a member added later takes part in the comparisons without
    // further code.
    bool operator==(const Snapshot&) const = default;
};

// State builds up in Screen, so each run needs a fresh Feeder of its own, as in Feeder().Run(...).
class Feeder {
public:
    // A narrow screen makes lines wrap early: the 200 letters W in Corpus fill five rows of 40.
    Feeder() { Screen.FWidth = 40; }

    // Feeds the blocks in order, stopping where the interpreter says so, as the loader does.
    Snapshot Run(const std::vector<std::string_view>& Blocks) {
        bool Stopped = false;
        for (std::string_view Block : Blocks) {
            // A true result means that the interpreter wants no more input, so the blocks after it
            // are dropped. A split behind that point must still match the run that got everything
            // in one buffer.
            Stopped =
                Screen.ProcessBuffer(reinterpret_cast<const uint8_t*>(Block.data()), Block.size());
            if (Stopped) break;
        }
        // Runs after a stop as well, and before the snapshot, so that whatever it changes is part
        // of the comparison.
        Screen.EndOfStream();
        // The initialisers go by position. Five int32_t members stand side by side, so two of them
        // swapped would still compile.
        return Snapshot{Screen.FImage,   Screen.FCol,        Screen.FRow,    Screen.FLastRow,
                        Screen.FSavedX,  Screen.FSavedY,     Screen.FAttr,   Screen.FState,
                        Screen.FColours, Screen.FIceColours, Screen.FParams, Stopped};
    }

private:
    TAnsiScreen Screen;
};

// Bytes that exercise every state: text, line ends, tabs, sequences, stray ESCs and the end mark.
std::string RandomArt(unsigned Seed, size_t Length) {
    // Whole sequences stand beside loose parts such as ESC, the bracket, digits and final letters,
    // so joining pieces at random gives valid, broken and interrupted sequences.
    static const std::vector<std::string> Pieces = {"\033[",
                                                    "\033",
                                                    "[",
                                                    ";",
                                                    "?",
                                                    "0",
                                                    "1",
                                                    "5",
                                                    "7",
                                                    "31",
                                                    "44",
                                                    "m",
                                                    "H",
                                                    "f",
                                                    "A",
                                                    "B",
                                                    "C",
                                                    "D",
                                                    "K",
                                                    "s",
                                                    "u",
                                                    "J",
                                                    "\r",
                                                    "\n",
                                                    "\t",
                                                    "\f",
                                                    "\xDB",
                                                    "\xB0",
                                                    "x",
                                                    "\033[0m",
                                                    "\033[1;33;41m",
                                                    "\033[5;10H",
                                                    "\033[u",
                                                    "\033[s",
                                                    "\033[255B",
                                                    "\033[20;1H",
                                                    "\033[9B",
                                                    "\033[?33l",
                                                    "\033[?33h",
                                                    "\033[30C",
                                                    "\033[1;200;100;50t",
                                                    "\033[0;9;8;7t",
                                                    "\033[38;2;1;2;3m",
                                                    "\033[48;5;200m",
                                                    "\033[2J",
                                                    "\033[J",
                                                    "\033[1K",
                                                    "\033[3X",
                                                    "\033[2L",
                                                    "\033[M",
                                                    "\033[4@",
                                                    "\033[P",
                                                    "t",
                                                    "X",
                                                    "L",
                                                    "@"};
    // A fixed seed gives the same bytes on each run, and taking remainders instead of using a
    // standard distribution keeps them the same with any standard library.
    std::mt19937 Random(Seed);
    std::string Art;
    while (Art.size() < Length) {
        // The end mark is kept rare, about once in 400 pieces, because an early one would end the
        // art with little of it read.
        if (Random() % 400 == 0) Art += '\x1A';
        Art += Pieces[Random() % Pieces.size()];
    }
    return Art;
}

std::vector<std::string> Corpus() {
    // The first input saves the cursor, moves on and restores it; the second breaks into an
    // unfinished sequence with a new ESC; the third wraps, goes back up and left and writes over
    // its own text.
    std::vector<std::string> Inputs = {
        "\033[1;31mRed\033[0m plain\r\n\033[44m\033[K\033[5C*\033[s\n\n\033[u#",
        "\033[31\033[0m\033x\033[?7h\033[2J\t\tTab\f",
        std::string(200, 'W') + "\033[3A\033[99D" + std::string(50, 'V'),
    };
    // SplitAtEveryOffset makes a complete run for each offset, so its work grows with the square
    // of the length given here.
    for (unsigned Seed = 1; Seed <= 6; ++Seed)
        Inputs.push_back(RandomArt(Seed, 600));
    return Inputs;
}

TEST(SplitBlocks, SplitAtEveryOffsetGivesTheSameResult) {
    for (const std::string& Input : Corpus()) {
        const Snapshot Whole = Feeder().Run({Input});
        // Both ends are included, so an empty first block and an empty second block are tried as
        // well.
        for (size_t Offset = 0; Offset <= Input.size(); ++Offset) {
            const std::string_view All(Input);
            // ASSERT ends the test at the first offset that differs, where EXPECT could report
            // hundreds for one cause.
            ASSERT_EQ(Feeder().Run({All.substr(0, Offset), All.substr(Offset)}), Whole)
                << "split at " << Offset << " of " << Input.size();
        }
    }
}

TEST(SplitBlocks, ByteByByteGivesTheSameResult) {
    for (const std::string& Input : Corpus()) {
        std::vector<std::string_view> Bytes;
        // Takes the view before the substring: substr on the std::string itself would return a
        // temporary, and the stored view would outlive its bytes.
        for (size_t I = 0; I < Input.size(); ++I)
            Bytes.push_back(std::string_view(Input).substr(I, 1));
        EXPECT_EQ(Feeder().Run(Bytes), Feeder().Run({Input}));
    }
}

} // namespace
