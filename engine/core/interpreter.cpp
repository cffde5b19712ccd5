// The byte-stream interpreter: plain bytes become cells, a few control bytes move the cursor, and
// ESC [ parameters final-byte sequences move the cursor, blank a row's end, save and restore the
// cursor and change the attribute. Its state survives from one block to the next.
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
        case TAB: GotoXY(int64_t(FCol) + TabWidth, FRow); break;
        case FF: break;
        case ESC: FState = Escape; break;
        default:
            PutChar(C);
            FParams.clear();
            break;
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
    case 'K': EraseToEndOfRow(); break;
    case 'm': SelectGraphicRendition(); break;
    case 's':
        FSavedX = FCol;
        FSavedY = FRow;
        break;
    case 'u': GotoXY(FSavedX, FSavedY); break;
    default: break; // bytes below '0' abandon the sequence; other finals end it unperformed
    }
    ResetEscape();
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

void TAnsiScreen::CursorDown() {
    const int64_t N = AtLeastOne(Coordinate(NextParam(FParams)));
    GotoXY(FCol, int64_t(FRow) + N);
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

void TAnsiScreen::EraseToEndOfRow() {
    RecMessageLine& Line = FImage[FRow];
    for (int Column = FCol; Column <= FWidth; ++Column)
        Line[Column] = Cell{' ', FAttr};
}

void TAnsiScreen::SelectGraphicRendition() {
    // ESC [ m has no parameter text and changes nothing; ESC [ 0 m and ESC [ ; m reset.
    while (!FParams.empty())
        ApplyGraphicRendition(NextParam(FParams));
}

void TAnsiScreen::ApplyGraphicRendition(int32_t V) {
    if (V == 0) {
        FAttr = DefaultAttr;
    } else if (V == 1) {
        FAttr |= 0x08;
    } else if (V == 5) {
        FAttr |= 0x80;
    } else if (V == 7) {
        // Swap foreground and background colours; bright foreground is lost, blink is kept.
        const uint8_t Fg = FAttr & 0x07;
        const uint8_t Bg = (FAttr >> 4) & 0x07;
        FAttr = uint8_t((FAttr & 0x80) | Fg << 4 | Bg);
    } else if (V >= 30 && V <= 37) {
        FAttr = uint8_t((FAttr & 0xF8) | AnsiToAttrColour[V - 30]);
    } else if (V >= 40 && V <= 47) {
        // Only the background colour changes: blink (the bright background) stays, so that
        // "5;47" and "47;5" both give a bright background, as art editors write them.
        FAttr = uint8_t((FAttr & 0x8F) | AnsiToAttrColour[V - 40] << 4);
    }
}
