// PCBoard text: characters drawn as in ANSI art, with "@" codes in place of escape sequences.
//
//   @Xbf       attribute 0xbf: background (with bit 7, blink or bright background) and foreground
//              as two hex digits, either case. @X00 saves the current attribute and @XFF brings
//              back the one saved (the start attribute, 7, until a save).
//   @CLS@      clears the screen: the picture starts again at the top left, in the same attribute.
//   @POS:n@    advances the cursor to column n of its row (1 to 4 digits; no move backwards).
//   @CLREOL@   blanks the rest of the row in the current attribute.
//   @AUTOMORE@, @BEEP@, @DELAY:n@, @HANGUP@, @MORE@, @PAUSE@, @POFF@, @PON@, @QOFF@, @QON@,
//   @WAIT@     act on the caller's session and print nothing: dropped.
//
// Any other "@" is drawn as a character, so macros the board would fill in for the caller
// (@USER@, @DATE@, ...) show as their names, and an "@" in text stays. A code that the end of the
// file cuts off after its "@" is dropped. LF, CR, TAB and byte 26 act as in ANSI art; every other
// byte is drawn.
//
// Read a step at a time, an "@" that starts no code is read on to the byte that shows it starts
// none: the picture at every step is the one the bytes read so far give.
#include "controlbytes.h"
#include "readers.h"
#include "textgrid.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr uint8_t StartAttr = 7;
constexpr uint8_t SaveAttr = 0x00;
constexpr uint8_t RestoreAttr = 0xFF;
constexpr int MaxPositionDigits = 4; // enough for the widest picture

// The bytes that are not plain characters.
constexpr std::array<bool, 256> Special = [] {
    std::array<bool, 256> Table{};
    for (uint8_t C : {LF, CR, TAB, SUB, uint8_t('@')})
        Table[C] = true;
    return Table;
}();

// Macros that only act on the caller's session.
constexpr std::array<std::string_view, 10> SilentMacros = {
    "@AUTOMORE@", "@BEEP@", "@HANGUP@", "@MORE@", "@PAUSE@",
    "@POFF@",     "@PON@",  "@QOFF@",   "@QON@",  "@WAIT@"};

// How the bytes at a position compare with a code.
enum class Match { No, Yes, CutOff };

int HexDigit(uint8_t C) {
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

class PcBoardReader : public TextStreamReader<PcBoardReader> {
public:
    PcBoardReader(ArtBytes Art, int Width) : TextStreamReader(Art, Width, StartAttr, Special) {}

private:
    friend class TextStreamReader<PcBoardReader>;
    uint8_t Saved = StartAttr;

    // One byte of text other than the shared controls; false when reading stops.
    bool Byte(uint8_t C) {
        switch (C) {
        case '@': return Code();
        default: return Grid.Put(C);
        }
    }

    // The bytes after an "@": a code, or an "@" drawn as it is.
    bool Code() {
        const size_t At = Pos - 1;
        if (Pos == Art.size()) return Grid.Put('@');   // the last byte: text, or a macro's end
        if (Art[Pos] == 'X' && Pos + 2 < Art.size()) { // the common case, a colour, at once
            const int High = HexDigit(Art[Pos + 1]);
            const int Low = HexDigit(Art[Pos + 2]);
            if (High >= 0 && Low >= 0) {
                SetColour(uint8_t(High << 4 | Low));
                Pos += 3;
                return true;
            }
        }
        return OtherCode(At);
    }

    // The code at At other than a colour at once, or an "@" drawn as it is.
    bool OtherCode(size_t At) {
        bool CutOff = false;
        size_t End = 0;
        size_t Unfit = Pos; // the byte that shows the "@" starts no code
        auto Found = [&CutOff, &End, &Unfit](Match M) {
            CutOff = CutOff || M == Match::CutOff;
            if (M == Match::No) Unfit = std::max(Unfit, End);
            return M == Match::Yes;
        };
        int64_t Number = 0;
        if (Found(Colour(At, End, Number))) {
            SetColour(uint8_t(Number));
        } else if (Found(Compare(At, "@CLS@", End))) {
            Grid.ClearScreen();
        } else if (Found(Compare(At, "@CLREOL@", End))) {
            Grid.ClearToEndOfRow();
        } else if (Found(Numbered(At, "@POS:", End, Number))) {
            if (Number - 1 > Grid.Column()) Grid.MoveTo(Grid.Row(), Number - 1);
        } else if (Found(Numbered(At, "@DELAY:", End, Number)) || Found(Silent(At, End))) {
            // acts on the caller's session only: nothing to draw
        } else {
            if (CutOff) return CutOffCode();
            // Read a step at a time, the "@" is text only once the byte that shows it is read.
            ReadOnTo = Unfit + 1;
            return Grid.Put('@');
        }
        Pos = End;
        return true;
    }

    void SetColour(uint8_t Attr) {
        if (Attr == SaveAttr)
            Saved = Grid.Attr;
        else if (Attr == RestoreAttr)
            Grid.Attr = Saved;
        else
            Grid.Attr = Attr;
    }

    // Whether the bytes from At hold Text. End is the position after it or, for Match::No, that of
    // the byte that does not fit; the matchers below give End the same way.
    Match Compare(size_t At, std::string_view Text, size_t& End) const {
        for (size_t I = 0; I < Text.size(); ++I) {
            if (At + I >= Art.size()) return Match::CutOff;
            if (Art[At + I] != uint8_t(Text[I])) {
                End = At + I;
                return Match::No;
            }
        }
        End = At + Text.size();
        return Match::Yes;
    }

    // "@X" and two hex digits, their value in Value.
    Match Colour(size_t At, size_t& End, int64_t& Value) const {
        const Match M = Compare(At, "@X", End);
        if (M != Match::Yes) return M;
        for (int Digits = 0; Digits < 2; ++Digits, ++End) {
            if (End >= Art.size()) return Match::CutOff;
            const int Digit = HexDigit(Art[End]);
            if (Digit < 0) return Match::No;
            Value = Digits == 0 ? Digit : Value << 4 | Digit;
        }
        return Match::Yes;
    }

    // Prefix, 1 to MaxPositionDigits decimal digits and "@", their value in Number.
    Match Numbered(size_t At, std::string_view Prefix, size_t& End, int64_t& Number) const {
        const Match M = Compare(At, Prefix, End);
        if (M != Match::Yes) return M;
        Number = 0;
        for (int Digits = 0;; ++Digits, ++End) {
            if (End >= Art.size()) return Match::CutOff;
            const uint8_t C = Art[End];
            if (C == '@' && Digits > 0) break;
            if (C < '0' || C > '9' || Digits == MaxPositionDigits) return Match::No;
            Number = Number * 10 + (C - '0');
        }
        ++End;
        return Match::Yes;
    }

    Match Silent(size_t At, size_t& End) const {
        bool CutOff = false;
        size_t Unfit = At;
        for (std::string_view Macro : SilentMacros) {
            const Match M = Compare(At, Macro, End);
            if (M == Match::Yes) return M;
            CutOff = CutOff || M == Match::CutOff;
            if (M == Match::No) Unfit = std::max(Unfit, End);
        }
        End = Unfit;
        return CutOff ? Match::CutOff : Match::No;
    }
};

} // namespace

TextPicture ReadPcBoard(ArtBytes Art, int Width) {
    return PcBoardReader(Art, Width).Read();
}

std::unique_ptr<TextStepper> StepPcBoard(ArtBytes Art, int Width) {
    return std::make_unique<StreamStepper<PcBoardReader>>(Art, Width);
}
