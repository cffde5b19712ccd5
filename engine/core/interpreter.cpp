// The byte-stream interpreter: plain bytes become cells, a few control bytes move the cursor, and
// ESC [ parameters final-byte sequences move the cursor, save and restore it, set the attribute
// and exact colours, or edit the grid (editing.cpp). Its state survives from one block to the
// next.
#include "ansiscreen.h"
#include "controlbytes.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int TabWidth = 8;

bool IsParamByte(uint8_t C) {
    return (C >= '0' && C <= '9') || C == ';' || C == '?';
}

// A count or coordinate of 0 (also what a missing parameter gives) counts as 1.
int64_t AtLeastOne(int64_t N) {
    return N == 0 ? 1 : N;
}

// Colour numbers of SGR 30..37 and 40..47 in the attribute's own order.
constexpr uint8_t AnsiToAttrColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The colour of a parameter of 24-bit colour: 0 to 255, a larger value 255.
uint32_t Level(int32_t V) {
    return uint32_t(std::min(V, 255));
}

// Entries 16 to 255 of xterm's 256 colours: the 6 × 6 × 6 cube, then 24 greys.
uint32_t ExtendedColour(int32_t N) {
    static constexpr uint32_t CubeLevel[6] = {0, 95, 135, 175, 215, 255};
    if (N >= 232) {
        const uint32_t Grey = uint32_t(8 + 10 * (N - 232));
        return CellColours::Rgb(Grey, Grey, Grey);
    }
    const int Index = N - 16;
    return CellColours::Rgb(CubeLevel[Index / 36], CubeLevel[Index / 6 % 6], CubeLevel[Index % 6]);
}

} // namespace

bool TAnsiScreen::ProcessBuffer(const uint8_t* Buffer, size_t Count) {
    for (size_t I = 0; I < Count; ++I) {
        if (FRow > FLastRow) {
            // The cursor reached a new row: it and every row above it now count. Rows that wraps
            // appended below it are dropped.
            FLastRow = FRow;
            FImage.resize(size_t(FLastRow) + 1);
        }
        const uint8_t C = Buffer[I];
        switch (C) {
        case LF:
            if (FRow == MaxRows) return true;
            ++FRow;
            FCol = 1;
            break;
        case CR: FCol = 1; break;
        case SUB: return true;
        default: ProcessChar(C); break;
        }
    }
    return false;
}

void TAnsiScreen::ProcessChar(uint8_t C) {
    switch (FState) {
    case Normal:
        switch (C) {
        case TAB:
            if (FTabIsGlyph) {
                PutCharacter(C);
                break;
            }
            GotoXY(int64_t(FCol) + TabWidth, FRow);
            break;
        case FF: break;
        case ESC: FState = Escape; break;
        default: PutCharacter(C); break;
        }
        break;
    case Escape:
        if (C == '[') {
            FParams.clear();
            FState = Control;
        } else {
            FState = Normal; // the byte after a lone ESC is dropped
        }
        break;
    default: ProcessCSI(C); break;
    }
}

void TAnsiScreen::PutCharacter(uint8_t C) {
    PutChar(C);
    FParams.clear();
}

void TAnsiScreen::ProcessCSI(uint8_t C) {
    if (IsParamByte(C)) {
        if (FParams.size() < MaxParamsLength) FParams.push_back(char(C));
        return;
    }
    switch (C) {
    case 'A': CursorUp(); break;
    case 'B': CursorDown(); break;
    case 'C': CursorForward(); break;
    case 'D': CursorBack(); break;
    case 'H':
    case 'f': CursorPosition(); break;
    case 'J': EraseInDisplay(); break;
    case 'K': EraseInLine(); break;
    case 'X': EraseCharacters(); break;
    case 'L': InsertLines(); break;
    case 'M': DeleteLines(); break;
    case '@': InsertCharacters(); break;
    case 'P': DeleteCharacters(); break;
    case 'm': SelectGraphicRendition(); break;
    case 't': TrueColour(); break;
    case 'h': SetMode(true); break;
    case 'l': SetMode(false); break;
    case 's':
        FSavedX = FCol;
        FSavedY = FRow;
        break;
    case 'u': GotoXY(FSavedX, FSavedY); break;
    default: break; // bytes below '0' abandon the sequence; other finals end it unperformed
    }
    ResetEscape();
}

// ESC [ ? 33 h and l turn iCE colours on and off; the other modes are not read.
void TAnsiScreen::SetMode(bool On) {
    if (!FParams.starts_with('?')) return;
    while (!FParams.empty())
        if (NextParam(FParams) == 33) FIceColours = On;
}

void TAnsiScreen::ResetEscape() {
    FState = Normal;
    FParams.clear();
}

int32_t TAnsiScreen::NextParam(std::string& S) {
    const size_t Separator = S.find_first_of(";?");
    const size_t End = Separator == std::string::npos ? S.size() : Separator;
    constexpr int64_t Max = std::numeric_limits<int32_t>::max();
    int64_t Value = 0;
    for (size_t I = 0; I < End; ++I) {
        const char D = S[I];
        if (D < '0' || D > '9') break;
        Value = std::min(Value * 10 + (D - '0'), Max); // saturates rather than wrapping
    }
    S.erase(0, Separator == std::string::npos ? S.size() : Separator + 1);
    return int32_t(Value);
}

void TAnsiScreen::CursorUp() {
    const int64_t N = AtLeastOne(NextParam(FParams));
    GotoXY(FCol, std::max<int64_t>(FRow - N, 1));
    ResetEscape();
}

// Art up to 160 columns takes counts and coordinates modulo 256; wider art takes them whole.
int64_t TAnsiScreen::Coordinate(int32_t N) const {
    return FWidth > MaxColumns ? N : N % 256;
}

// A count of cells or rows: a coordinate, 0 or missing counting as 1.
int64_t TAnsiScreen::Count() {
    return AtLeastOne(Coordinate(NextParam(FParams)));
}

void TAnsiScreen::CursorDown() {
    GotoXY(FCol, int64_t(FRow) + Count());
    ResetEscape();
}

void TAnsiScreen::CursorForward() {
    const int64_t N = AtLeastOne(NextParam(FParams));
    int64_t Column = FCol + N;
    if (Column > FWidth) {
        // The move goes on once on the next row; a column still too far is clamped.
        Column -= FWidth;
        ++FRow;
    }
    GotoXY(Column, FRow);
    ResetEscape();
}

void TAnsiScreen::CursorBack() {
    const int64_t N = AtLeastOne(NextParam(FParams));
    GotoXY(std::max<int64_t>(FCol - N, 1), FRow);
    ResetEscape();
}

void TAnsiScreen::CursorPosition() {
    const int64_t Row = AtLeastOne(Coordinate(NextParam(FParams)));
    const int64_t Column = AtLeastOne(Coordinate(NextParam(FParams)));
    GotoXY(Column, Row);
    ResetEscape();
}

void TAnsiScreen::SelectGraphicRendition() {
    // ESC [ m has no parameter text and changes nothing; ESC [ 0 m and ESC [ ; m reset.
    while (!FParams.empty()) {
        const int32_t V = NextParam(FParams);
        if ((V == 38 || V == 48) && ApplyExtendedColour(V)) continue;
        ApplyGraphicRendition(V);
    }
}

// 38 or 48 (foreground or background) followed by 5;N, one of xterm's 256 colours, or by 2;R;G;B,
// a 24-bit colour: applied, and the parameters taken. Anything else leaves them to be read as
// usual, and 38 or 48 has no effect.
bool TAnsiScreen::ApplyExtendedColour(int32_t V) {
    const bool Foreground = V == 38;
    std::string Rest = FParams;
    if (Rest.empty()) return false;
    const int32_t Kind = NextParam(Rest);
    uint32_t Colour = 0;
    if (Kind == 5 && !Rest.empty()) {
        const int32_t N = std::min(NextParam(Rest), 255);
        if (N < 16) {
            // The palette's own colours, by the attribute: a named palette changes them.
            const uint8_t Index = uint8_t(AnsiToAttrColour[N & 7] | (N & 8));
            if (Foreground)
                FAttr = uint8_t((FAttr & 0xF0) | Index);
            else
                FAttr = uint8_t((FAttr & 0x0F) | Index << 4);
        } else {
            Colour = ExtendedColour(N);
        }
    } else if (Kind == 2) {
        int32_t Rgb[3];
        for (int32_t& Value : Rgb) {
            if (Rest.empty()) return false;
            Value = NextParam(Rest);
        }
        Colour = CellColours::Rgb(Level(Rgb[0]), Level(Rgb[1]), Level(Rgb[2]));
    } else {
        return false;
    }
    (Foreground ? FColours.Foreground : FColours.Background) = Colour;
    (Foreground ? FFromT.Foreground : FFromT.Background) = false;
    FParams = std::move(Rest);
    return true;
}

void TAnsiScreen::ApplyGraphicRendition(int32_t V) {
    if (V == 0) {
        FAttr = DefaultAttr;
        FColours = {};
        FFromT = {};
    } else if (V == 1) {
        FAttr |= 0x08;
        if (FFromT.Foreground) EndExactColour(true);
    } else if (V == 5) {
        FAttr |= 0x80;
        if (FFromT.Background) EndExactColour(false);
    } else if (V == 7) {
        ReverseVideo();
    } else if (V >= 30 && V <= 37) {
        FAttr = uint8_t((FAttr & 0xF8) | AnsiToAttrColour[V - 30]);
        EndExactColour(true);
    } else if (V >= 40 && V <= 47) {
        // Only the background colour changes: blink (the bright background) stays, so that
        // "5;47" and "47;5" both give a bright background, as art editors write them.
        FAttr = uint8_t((FAttr & 0x8F) | AnsiToAttrColour[V - 40] << 4);
        EndExactColour(false);
    }
}

// The foreground (or background) is the attribute's palette colour again.
void TAnsiScreen::EndExactColour(bool Foreground) {
    (Foreground ? FColours.Foreground : FColours.Background) = 0;
    (Foreground ? FFromT.Foreground : FFromT.Background) = false;
}

// Swap foreground and background colours, exact or not; bright foreground is lost, blink is kept.
void TAnsiScreen::ReverseVideo() {
    const uint8_t Fg = FAttr & 0x07;
    const uint8_t Bg = (FAttr >> 4) & 0x07;
    FAttr = uint8_t((FAttr & 0x80) | Fg << 4 | Bg);
    std::swap(FColours.Foreground, FColours.Background);
    std::swap(FFromT.Foreground, FFromT.Background);
}

// ESC [ 0 ; R ; G ; B t sets the background, ESC [ 1 ; R ; G ; B t the foreground, to a 24-bit
// colour. Other forms (xterm's window operations) have no effect. Art editors write it right after
// the SGR of its 16-colour stand-in, so a later SGR 1 (SGR 5) asks for the bright palette colour
// and ends it.
void TAnsiScreen::TrueColour() {
    int32_t Values[4];
    for (int32_t& Value : Values) {
        if (FParams.empty()) return;
        Value = NextParam(FParams);
    }
    if (Values[0] != 0 && Values[0] != 1) return;
    const uint32_t Colour = CellColours::Rgb(Level(Values[1]), Level(Values[2]), Level(Values[3]));
    const bool Foreground = Values[0] == 1;
    (Foreground ? FColours.Foreground : FColours.Background) = Colour;
    (Foreground ? FFromT.Foreground : FFromT.Background) = true;
}
