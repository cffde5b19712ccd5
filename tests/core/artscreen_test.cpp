// Loading starts from a clean grid: whatever an earlier file left (cells, cursor, attribute and
// colours, the interpreter inside a sequence, iCE colours, a picture's own palette, font and
// blink, the SAUCE record's hints, the reading of byte 9, a refusal) the next file loads exactly
// as into a new screen, with no reset between them. Only the saved cursor position carries over,
// as a restore may use a position saved while an earlier file was read.
#include "artscreen.h"
#include "core_fixture.h"
#include "saucemaker.h"

#include <span>

namespace {

std::string Word(int Value) {
    return std::string{char(Value & 0xFF), char(Value >> 8)};
}

// An XBin of 3 × 2 cells with a palette and an 8-row font of its own, its bit 7 blinking.
std::string XBinWithOwnLook() {
    std::string File = "XBIN\x1A" + Word(3) + Word(2) + char(8) + char(0x03);
    for (int Entry = 0; Entry < 16; ++Entry)
        File += std::string{char(Entry * 4), char(63 - Entry * 4), char(Entry)};
    for (int Glyph = 0; Glyph < 256; ++Glyph)
        for (int Line = 0; Line < 8; ++Line)
            File += char(Glyph ^ Line);
    for (int I = 0; I < 6; ++I)
        File += std::string{char('a' + I), char(0x9C)};
    return File;
}

std::string Rows(int Count, std::string_view Row) {
    std::string Art;
    for (int I = 0; I < Count; ++I)
        (Art += Row) += "\r\n";
    return Art;
}

// The state a load leaves that the next file could inherit, the saved cursor position aside.
struct Loaded {
    AnsiImage Image;
    int32_t Col, Row, LastRow;
    uint16_t Width;
    uint8_t Attr, State;
    std::string Params;
    CellColours Colours;
    TAnsiScreen::ColoursFromT FromT;
    bool TabIsGlyph;
    std::optional<bool> IceColours;
    std::optional<TDosColors> Palette;
    std::optional<BitmapFont> Font;
    bool OwnBlink, Blinks;
    std::optional<ArtHints> Hints;
    LoadRefusal Refusal;

    bool operator==(const Loaded&) const = default;
};

Loaded StateOf(const ArtScreen& Screen) {
    return Loaded{Screen.FImage,        Screen.FCol,       Screen.FRow,        Screen.FLastRow,
                  Screen.FWidth,        Screen.FAttr,      Screen.FState,      Screen.FParams,
                  Screen.FColours,      Screen.FFromT,     Screen.FTabIsGlyph, Screen.FIceColours,
                  Screen.FLook.Palette, Screen.FLook.Font, Screen.FLook.Blink, Screen.Blinks(),
                  Screen.FLook.Hints,   Screen.FRefusal};
}

TEST(ArtScreenLoading, NothingOfTheFileBeforeCarriesOver) {
    struct Earlier {
        const char* What;
        const char* Name;
        std::string Bytes;
    };
    const Earlier Files[] = {
        {"an XBin with its own palette, font and blink", "own.xb", XBinWithOwnLook()},
        {"wide ANSI asking for blink, iCE colours on, exact colours, 300 rows", "wide.ans",
         ArtWithSauce("\033[?33h\033[1;44m\033[1;255;0;0t" + Rows(300, "\033[s<>\033[K"),
                      {.TInfo1 = 200})},
        {"ANSI ending inside a sequence", "cut.ans", "\033[5;7HX\033[1;3"},
        {"ANSI ending on a clear", "clear.ans", Rows(40, "old") + "\033[2J"},
        {"an XBin refused", "bad.xb", "XBIN\x1A" + Word(0) + Word(1) + char(16) + char(0)},
    };
    const std::string Next = "\033[1;33mHi\r\n\033[0;5;44mthere";
    const auto* NextBytes = reinterpret_cast<const uint8_t*>(Next.data());
    TempFolder Folder;
    const std::string NextName = Folder.Write("next.ans", Next);
    for (const bool FromBytes : {false, true}) {
        for (const Earlier& E : Files) {
            SCOPED_TRACE(std::string(E.What) + (FromBytes ? ", from bytes" : ", from a file"));
            auto LoadNext = [&](ArtScreen& Screen) {
                return FromBytes ? Screen.LoadFromBytes(NextName, {NextBytes, Next.size()})
                                 : Screen.LoadFromFile(NextName);
            };
            ArtScreen Fresh, Screen;
            Fresh.FAsArtAsks = Screen.FAsArtAsks = true; // the SAUCE record's blink counts
            ASSERT_TRUE(LoadNext(Fresh));
            Screen.LoadFromFile(Folder.Write(E.Name, E.Bytes));
            const int32_t SavedX = Screen.FSavedX, SavedY = Screen.FSavedY;
            ASSERT_TRUE(LoadNext(Screen));

            const Loaded Got = StateOf(Screen), Wanted = StateOf(Fresh);
            EXPECT_TRUE(Got.Image == Wanted.Image);
            EXPECT_EQ(std::tie(Got.Col, Got.Row, Got.LastRow, Got.Width),
                      std::tie(Wanted.Col, Wanted.Row, Wanted.LastRow, Wanted.Width));
            EXPECT_EQ(std::tie(Got.Attr, Got.State, Got.Params),
                      std::tie(Wanted.Attr, Wanted.State, Wanted.Params));
            EXPECT_EQ(std::tie(Got.FromT, Got.TabIsGlyph),
                      std::tie(Wanted.FromT, Wanted.TabIsGlyph));
            EXPECT_EQ(Got.IceColours, Wanted.IceColours);
            EXPECT_FALSE(Got.Palette || Got.Font || Got.OwnBlink || Got.Hints);
            EXPECT_EQ(Got.Blinks, Wanted.Blinks);
            EXPECT_TRUE(Got == Wanted);
            EXPECT_EQ(std::tie(Screen.FSavedX, Screen.FSavedY), std::tie(SavedX, SavedY));
        }
    }
}

} // namespace
