// Avatar/0 text: characters drawn as in ANSI art, with a few binary control codes.
//
//   ^L (12)            clears the screen: the picture starts again at the top left, attribute 3.
//   ^Y (25) ch n       draws ch n times (none for 0); ch is drawn as a character, whatever it is.
//   ^V (22) ^A attr    sets the attribute. The whole byte is kept: bit 7 gives blink (or a bright
//                      background) as ^V^B does. A byte 16 is attribute 16, not an escape: files
//                      store the attribute as it is, and the block character that often follows
//                      would otherwise be taken for the attribute.
//   ^V ^B              turns blink (bit 7 of the attribute) on.
//   ^V ^C, ^D, ^E, ^F  move the cursor up, down, left, right; not past the picture's edges.
//   ^V ^G              blanks the rest of the row in the current attribute.
//   ^V ^H row col      moves the cursor to row and column counted from 1 (0 counts as 1); a row
//                      below the picture adds rows, a column past the width means the last.
//
// The attribute starts at 3, as after ^L. The commands that Avatar/0+ added (insert mode, area
// scrolls and fills, pattern repeats) are not drawn: their parameter bytes are skipped, and the
// area commands still set the attribute. Other ^V commands are dropped with the byte that names
// them. A command that the end of the file cuts off is dropped. LF, CR, TAB and byte 26 act as in
// ANSI art; every other byte is drawn.
#include "controlbytes.h"
#include "readers.h"
#include "textgrid.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t CLS = 12;
constexpr uint8_t CMD = 22;
constexpr uint8_t REP = 25;
// Avatar art starts in cyan on black, where the engine starts in light grey.
constexpr uint8_t AvatarStartAttr = 3;
constexpr uint8_t Blink = 0x80;

// The bytes that are not plain characters.
constexpr std::array<bool, 256> Special = [] {
    std::array<bool, 256> Table{};
    for (uint8_t C : {LF, CR, TAB, SUB, CLS, CMD, REP})
        Table[C] = true;
    return Table;
}();

class AvatarReader : public TextStreamReader<AvatarReader> {
public:
    AvatarReader(ArtBytes Art, int Width)
        : TextStreamReader(Art, Width, AvatarStartAttr, Special) {}

private:
    friend class TextStreamReader<AvatarReader>;

    // Whether Count more bytes are there to read.
    bool Have(size_t Count) const { return Art.size() - Pos >= Count; }

    // One byte of text other than the shared controls; false when reading stops.
    bool Byte(uint8_t C) {
        switch (C) {
        case CLS:
            Grid.ClearScreen();
            Grid.Attr = AvatarStartAttr;
            return true;
        case REP: return Repeat();
        case CMD: return Command();
        default: return Grid.Put(C);
        }
    }

    bool Repeat() {
        if (!Have(2)) return CutOffCode();
        const uint8_t Ch = Art[Pos];
        const int Count = Art[Pos + 1];
        Pos += 2;
        for (int I = 0; I < Count; ++I)
            if (!Grid.Put(Ch)) return false;
        return true;
    }

    // The byte after ^V and its parameters.
    bool Command() {
        if (!Have(1)) return CutOffCode();
        const uint8_t Code = Art[Pos++];
        switch (Code) {
        case 1:
            if (!Have(1)) return CutOffCode();
            Grid.Attr = Art[Pos++];
            return true;
        case 2: Grid.Attr |= Blink; return true;
        case 3: Grid.MoveTo(Grid.Row() - 1, Grid.Column()); return true;
        case 4: Grid.MoveTo(Grid.Row() + 1, Grid.Column()); return true;
        case 5: Grid.MoveTo(Grid.Row(), Grid.Column() - 1); return true;
        case 6: Grid.MoveTo(Grid.Row(), Grid.Column() + 1); return true;
        case 7: Grid.ClearToEndOfRow(); return true;
        case 8: {
            if (!Have(2)) return CutOffCode();
            const int Row = Art[Pos];
            const int Column = Art[Pos + 1];
            Pos += 2;
            Grid.MoveTo(std::max(Row, 1) - 1, std::max(Column, 1) - 1);
            return true;
        }
        case 10: // scroll area up: lines, top, left, bottom, right
        case 11: // scroll area down
            return Skip(5);
        case 12: // clear area: attribute, lines, columns
        case 13: // fill area: attribute, character, lines, columns
            if (!Have(Code == 12 ? 3 : 4)) return CutOffCode();
            Grid.Attr = Art[Pos];
            return Skip(Code == 12 ? 3 : 4);
        case 25: // repeat pattern: length, the pattern, count
            if (!Have(1)) return CutOffCode();
            return Skip(size_t(Art[Pos]) + 2);
        default: return true; // insert mode, delete character, and codes no version defines
        }
    }

    bool Skip(size_t Count) {
        if (!Have(Count)) return CutOffCode();
        Pos += Count;
        return true;
    }
};

} // namespace

TextPicture ReadAvatar(ArtBytes Art, int Width) {
    return AvatarReader(Art, Width).Read();
}

std::unique_ptr<TextStepper> StepAvatar(ArtBytes Art, int Width) {
    return std::make_unique<StreamStepper<AvatarReader>>(Art, Width);
}
