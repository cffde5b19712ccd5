// Hostile files through the loader and the SAUCE reader: each gives its documented result with the
// buffer and the parameter text bounded, and nothing blocks.
#include "../common/readrights.h"
#include "engine_fixture.h"
#include "fileerror.h"

#include <sys/stat.h>
#include <variant>

namespace {

// The counter is an int because a one-byte counter would wrap after 255 and the loop would not
// end. The zero byte is kept, as the string carries its own length.
std::string EveryByte() {
    std::string Bytes;
    for (int B = 0; B < 256; ++B)
        Bytes += char(B);
    return Bytes;
}

std::string Lines(int Count) {
    std::string Text;
    for (int I = 0; I < Count; ++I)
        Text += "line\r\n";
    return Text;
}

// One file and what loading it must give. Width is checked for refused files too: they leave 80.
struct HostileCase {
    const char* Name;
    std::string Bytes;
    bool Loaded;
    int Width;
    int LastRow;                      // -1: not checked
    // The test also compares this name with the default to choose the row limit and to decide
    // whether a refusal must carry a reason.
    std::string File = "hostile.ans"; // the extension picks the reader
};

// Low byte first, as XBin and IceDraw headers store numbers: 4096 gives 00 10. Zero bytes stay in
// the string.
std::string Word(int Value) {
    return std::string{char(Value & 0xFF), char(Value >> 8 & 0xFF)};
}

// An XBin header of 11 bytes: the mark, width, height, font height and flags. Flag 2 announces a
// font in the file, flag 4 compressed data. Nothing checks the values, so a case can claim a size
// its data does not hold.
std::string XBin(int Width, int Height, int FontHeight, int Flags) {
    return "XBIN\x1A" + Word(Width) + Word(Height) + char(FontHeight) + char(Flags);
}

// Files of the other formats whose headers or data are short or inconsistent: each draws what it
// holds or is refused with a reason, within the picture's bounds.
std::vector<HostileCase> OtherFormats() {
    const std::string Tundra = "\x18TUNDRA24";
    // Some literals are split because a hex escape takes all hex digits after it: "\xFFA" would be
    // one escape, not FF and the letter A. In the compressed cases the byte FF asks for 64 equal
    // cells where the picture has 2, and 03 announces four pairs where one byte follows.
    return {
        {"XBinWidth0", XBin(0, 5, 16, 0) + "A\x07", false, 80, -1, "w.xb"},
        {"XBinBeyondTheCellLimit", XBin(4096, 65535, 16, 0), false, 80, -1, "h.xb"},
        {"XBinFontHeight0", XBin(2, 1, 0, 2), false, 80, -1, "f0.xb"},
        {"XBinFontHeight33", XBin(2, 1, 33, 2) + std::string(33 * 256, '\xFF'), false, 80, -1,
         "f33.xb"},
        {"XBinHeightBeyondTheData", XBin(3, 200, 16, 0) + "A\x07", true, 3, 200, "d.xb"},
        {"XBinRunPastTheEnd",
         XBin(2, 1, 16, 4) + "\xFF"
                             "A\x07",
         true, 2, 1, "r.xb"},
        {"XBinRunCutByTheFile",
         XBin(4, 1, 16, 4) + "\x03"
                             "A",
         true, 4, 1, "c.xb"},
        {"BinaryTextOddByte", "A\x07B", true, 160, 1, "o.bin"},
        {"ArtworxEmpty", "", false, 80, -1, "e.adf"},
        {"ArtworxCutInItsFont", std::string(1 + 192 + 100, '\x01'), false, 80, -1, "c.adf"},
        {"IceDrawTooShort",
         "\x04"
         "1.4" +
             Word(0) + Word(0) + Word(79) + Word(0),
         false, 80, -1, "s.idf"},
        {"TundraPositionFarAway", Tundra + "\x01\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFFx", true, 80, -1,
         "p.tnd"},
        {"TundraCommandCutOff", Tundra + "ab\x06\xB1\x00\x10", true, 80, 1, "c.tnd"},
        {"PcBoardCodeCutOff", "Hi@X1", true, 80, -1, "c.pcb"},
        {"AvatarRepeatCutOff", "Hi\x19", true, 80, -1, "r.avt"},
        {"AvatarRepeat255", "\x19\xDB\xFF", true, 80, -1, "b.avt"},
    };
}

// Only whole units are added, so a sequence is not cut and the result may be longer than Bytes:
// "\033[2Jx" has 5 bytes, and 65536 bytes asked for give 13108 units or 65540 bytes. Unit must not
// be empty, or the loop would not end.
std::string Repeat(std::string_view Unit, size_t Bytes) {
    std::string Text;
    while (Text.size() < Bytes)
        Text += Unit;
    return Text;
}

// The sequences that edit the grid and set exact colours, at and beyond their limits: each is
// bounded in its effect and its cost, however tall the picture.
std::vector<HostileCase> EditingAndColours() {
    // The line feeds lead to the last allowed row, the x makes the picture that tall, and the
    // final sequence takes the cursor home. Edits that follow therefore have the full height below
    // them.
    const std::string Tall = std::string(MaxRows - 1, '\n') + "x\033[H";
    // Too large for a 32-bit int, so a count has to be limited while it is read.
    const std::string Huge = "99999999999";
    // In HugeCounts the 256 rows expected are the row of the x and 255 more. The repeated cases
    // send about 64 KB of short sequences, so work that grew with the picture's height at each one
    // would show as a very slow test.
    return {
        {"HugeCounts",
         "x\033[" + Huge + "L\033[" + Huge + "M\033[" + Huge + "@\033[" + Huge + "P\033[" + Huge +
             "X\033[" + Huge + "J",
         true, 80, 256},
        {"TrueColourWith3And9Parameters", "\033[1;2;3t\033[1;1;2;3;4;5;6;7;8tx", true, 80, 1},
        {"ExtendedColourCutShort", "\033[38;5mx\033[48;2m\033[38;2;1;2my\033[48;5;", true, 80, 1},
        {"EditingAtTheLastRowAndColumn",
         std::string(MaxRows - 1, '\n') + std::string(79, 'x') +
             "\033[1;2;3tY\033[L\033[M\033[@\033[P\033[X\033[J\033[1J\033[2K\033[255L",
         true, 80, MaxRows},
        {"ClearAsTheLastBytes", "one\r\ntwo\033[2J", true, 80, 2},
        {"ClearAfterClear", Repeat("\033[2Jx", 1 << 16), true, 80, 1},
        {"EraseAllOfATallPictureOverAndOver",
         Tall + Repeat("\033[31m\033[J\033[32m\033[1J", 1 << 16), true, 80, MaxRows},
        {"InsertAndDeleteRowsOverAndOver", Tall + Repeat("\033[255L\033[M", 1 << 16), true, 80,
         MaxRows},
    };
}

// Moves below the picture, to the row limit, beyond it and back: the picture grows to the row the
// cursor reached and no further.
std::vector<HostileCase> CursorMoves() {
    // From row 1 these moves would reach row 5101, past MaxRows, so the cursor has to be held at
    // the limit. The 6 is the length of one sequence in bytes.
    const std::string ToTheLimit = Repeat("\033[255B", 20 * 6); // 20 moves of 255 rows
    // A width of 200 needs rows wider than the usual 160 cells, so these cases combine wide rows
    // with the full height.
    const auto Wide = [](const std::string& Art) { return ArtWithSauce(Art, {.TInfo1 = 200}); };
    // A move alone does not lengthen the picture: DownAsTheLastBytes stays at one row because no
    // character follows. In the last case the x lands on row 1 + 255 + 255 = 511 each time, and
    // going home in between keeps the rows from adding up.
    return {
        {"DownToTheRowLimit", ToTheLimit + "x", true, 80, MaxRows},
        {"DownToTheRowLimitThenLineFeed", ToTheLimit + "x\n" + Lines(10), true, 80, MaxRows},
        {"DownToTheRowLimitAndBack", ToTheLimit + "x\033[H\033[255Ay", true, 80, MaxRows},
        {"DownAsTheLastBytes", "top\033[200B", true, 80, 1},
        {"PositionOnTheLastRow", Wide("\033[5000;1HX"), true, 200, MaxRows},
        {"PositionBeyondTheLastRow", Wide("\033[9000;1HX\033[1;1HY\033[5001B\n"), true, 200,
         MaxRows},
        {"BelowAndBackOverAndOver", Repeat("\033[255B\033[255Bx\033[Hy", 1 << 16), true, 80, 511},
    };
}

std::vector<HostileCase> Cases() {
    // 2 + 70 + 128 bytes make 200, while 255 comment lines would need 5 + 255 * 64 = 16325 bytes
    // before the record.
    std::string NoSpaceForComments =
        "x\x1A" + std::string(70, 'y') + SauceRecord({.Comments = 255});
    // A block for one comment takes 69 bytes and must end where the record begins. Here two more
    // bytes follow it, so the 69 bytes before the record start at "MNT" and the block is not
    // found.
    std::string MisplacedComments =
        "COMNT" + std::string(64, 'c') + "x\x1A" + SauceRecord({.Comments = 1});
    // 127 bytes are one too few for a SAUCE record, so they are text: 80 and 47 characters on two
    // rows. Ten megabytes would fill 131072 rows of 80 and stop at the limit of 5000.
    std::vector<HostileCase> List = {
        {"Empty", "", true, 80, 1},
        {"127Bytes", std::string(127, 'a'), true, 80, 2},
        {"OnlyASauceRecord", SauceRecord({.TInfo1 = 100}), true, 100, 1},
        {"CommentCountBeforeTheStart", std::string(70, 'x') + SauceRecord({.Comments = 255}), true,
         80, 1},
        {"ComntMissing", std::string(69, 'y') + SauceRecord({.Comments = 1}), true, 80, 1},
        {"255CommentsIn200Bytes", NoSpaceForComments, true, 80, 1},
        {"ComntInTheWrongPlace", MisplacedComments, true, 80, 1},
        {"TenMegabytesWithoutLineFeed", std::string(10 << 20, 'w'), true, 80, 5000},
        {"100000Lines", Lines(100000), true, 80, 5000},
        {"EscBracketAnd100000Digits", "\033[" + std::string(100000, '7') + "Cx", true, 80, 2},
        {"100000NestedEsc", std::string(100000, '\033') + "[" + "x", true, 80, 1},
        {"EveryByteValue", EveryByte() + EveryByte(), true, 80, -1},
    };
    // Widths around the 160-cell row and the largest width. Zero means the default of 80, and
    // 65535 is cut to MaxPictureColumns. The last row varies with the width, so it is left
    // unchecked.
    for (const int Width : {0, 1, 159, 160, 161, 4096, 65535}) {
        const int Expected = Width == 0 ? 80 : std::min(Width, MaxPictureColumns);
        // The empty name makes the suite build one from the index: twelve cases come before, so
        // width 0 is called Width12. The cast is needed because braces refuse a narrowing int.
        List.push_back({"", ArtWithSauce(std::string(400, 'z'), {.TInfo1 = uint16_t(Width)}), true,
                        Expected, -1});
    }
    for (HostileCase& C : OtherFormats())
        List.push_back(std::move(C));
    for (HostileCase& C : EditingAndColours())
        List.push_back(std::move(C));
    for (HostileCase& C : CursorMoves())
        List.push_back(std::move(C));
    return List;
}

class HostileFiles : public EngineTest, public testing::WithParamInterface<HostileCase> {};

// Each case runs on a reset engine. The exact results come first, then the limits that hold
// whatever the file contains, for refused files as well.
TEST_P(HostileFiles, GiveTheDocumentedResultWithinBounds) {
    const HostileCase& C = GetParam();
    TempFolder Folder;
    const std::string Name = Folder.Write(C.File, C.Bytes);
    Box.Reset();
    EXPECT_EQ(Box.LoadFromFile(Name), C.Loaded) << Why(Box.FRefusal);
    EXPECT_EQ(Box.FWidth, C.Width);
    if (C.LastRow >= 0) {
        EXPECT_EQ(Box.FLastRow, C.LastRow);
    }
    if (!C.Loaded && C.File != "hostile.ans") {
        // get_if gives null when the refusal is of another kind, so the pointer is tested before
        // the reason is read.
        const auto* Reader = std::get_if<ReaderRefused>(&Box.FRefusal);
        EXPECT_TRUE(Reader && !Reader->Reason.empty())
            << "refused without a reason: " << Why(Box.FRefusal);
    }
    // Rows count from 1, so the buffer is one longer than the last row. ANSI art is held to
    // MaxRows, the other formats to MaxPictureRows.
    EXPECT_LE(Box.BufferLength(), C.File == "hostile.ans" ? MaxRows + 1 : MaxPictureRows + 1);
    // The product is formed in 64 bits so that it cannot overflow and pass by accident. The
    // allowance is two rows of 4096 cells.
    EXPECT_LE(int64_t(Box.BufferLength()) * Box.FImage.RowWidth(), MaxPictureCells + 2 * 4096);
    EXPECT_LE(Box.FParams.size(), TANSIPaintbox::MaxParamsLength);
    EXPECT_GE(Box.FCol, 1);
    EXPECT_LE(Box.FCol, Box.FWidth);
    EXPECT_LE(Box.FRow, MaxRows);
    if (Box.FLastRow < 100) Box.Render(); // a small picture is also drawn whole
}

// Test names must be unique and hold only letters, digits and underscores, so the unnamed width
// cases take their index.
INSTANTIATE_TEST_SUITE_P(Loading, HostileFiles, testing::ValuesIn(Cases()), [](const auto& Info) {
    const std::string Name = Info.param.Name;
    return Name.empty() ? "Width" + std::to_string(Info.index) : Name;
});

TEST(HostileNames, NamesThatAreNotFilesAreRefusedWithoutBlocking) {
    TempFolder Folder;
    const std::string Fifo = Folder.Path("pipe.ans");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The setup
    // is asserted because a pipe that was not made would be refused as a missing file, and the
    // test would prove nothing.
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Folder.Path("folder.ans").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Folder.Path("nowhere").c_str(), Folder.Path("dangling.ans").c_str()), 0);
    QFont Font;
    TANSIPaintbox Box(&Font);
    for (const char* Name : {"pipe.ans", "folder.ans", "dangling.ans", "vanished.ans"}) {
        RecSauceInfo Rec;
        EXPECT_FALSE(ReadSauce(Folder.Path(Name), Rec)) << Name;
        EXPECT_FALSE(Box.LoadFromFile(Folder.Path(Name))) << Name;
    }
}

TEST(HostileNames, UnreadableFileRaisesAnErrorNamingIt) {
    TempFolder Folder;
    const std::string Name = Folder.Write("locked.ans", "x");
    ASSERT_EQ(::chmod(Name.c_str(), 0), 0);
    // The folder stays open to other users, so that the error comes from the file's own mode 0.
    ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0755), 0);
    QFont Font;
    TANSIPaintbox Box(&Font);
    // Made after the files are in place. Being declared later than Folder, it is also destroyed
    // before it.
    WithoutReadRights Guard;
    RecSauceInfo Rec;
    EXPECT_THROW(ReadSauce(Name, Rec), FileError);
    EXPECT_THROW(Box.LoadFromFile(Name), FileError);
}

} // namespace
