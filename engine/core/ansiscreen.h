// The cell grid of character art and the ANSI interpreter that fills it: plain bytes become cells
// at the cursor, a few control bytes move it, and ESC [ sequences move it, erase, insert and
// delete cells and rows, clear the picture, save and restore the cursor and set the attribute or
// exact 24-bit colours. Free of Qt; the drawing engine builds on it.
//
// Files: cellgrid.h (the grid's rows), ansiscreen.cpp (the grid cleared, the cursor),
// interpreter.cpp (the state machine and SGR), editing.cpp (erasing, inserting, deleting and
// clearing).
#pragma once

#include "cellgrid.h"
#include "textpicture.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ByteSource;

constexpr int MaxRows = 5000; // the row limit of a picture
constexpr uint8_t DefaultAttr = 7;

class TAnsiScreen {
public:
    // Two blank rows of 160 cells, the cursor on row 1, column 1, the interpreter in Normal.
    TAnsiScreen() { ClearCells(); }

    // Buffer and cursor.
    bool PutChar(uint8_t C);
    void GotoXY(int64_t X, int64_t Y);
    int BufferLength() const { return int(FImage.size()); }

    // Interpreter: a block of the stream; true when reading must stop (the end-of-file mark or the
    // row limit).
    bool ProcessBuffer(const uint8_t* Buffer, size_t Count);
    // Takes the next parameter off the front of S, a control sequence's parameter text.
    static int32_t NextParam(std::string& S);

    // The end of the stream: a clear that nothing was drawn after leaves the picture as it was
    // before it, so that an animation that ends by clearing the screen shows its last frame.
    void EndOfStream();

    // Fields of the buffer and the interpreter.
    uint8_t FAttr = DefaultAttr;
    CellColours FColours; // the exact colours cells are written in, where the art gives them
    // Which of them came from ESC[1;R;G;Bt (foreground) and ESC[0;R;G;Bt (background): a later
    // SGR 1 ends such a foreground and SGR 5 such a background, the palette colour made bright.
    struct ColoursFromT {
        bool Foreground = false;
        bool Background = false;
        bool operator==(const ColoursFromT&) const = default;
    };
    ColoursFromT FFromT;
    AnsiImage FImage;
    std::string FParams;
    int32_t FLastRow = 1;
    uint8_t FState = 0;
    int32_t FSavedX = 0;
    int32_t FSavedY = 0;
    int32_t FRow = 1;
    int32_t FCol = 1;
    uint16_t FWidth = 80;
    // iCE colours as the art last set them: ESC[?33h on (bit 7 brightens the background), ESC[?33l
    // off (bit 7 blinks); nothing while the art has said neither.
    std::optional<bool> FIceColours;
    // Byte 9 is a character like any other (the glyph ○ in one cell), as art editors store it,
    // rather than a move 8 columns to the right. A load sets it, as it sets the width: on for ANSI
    // art that has a SAUCE record.
    bool FTabIsGlyph = false;

    enum State : uint8_t { Normal = 0, Escape = 1, Control = 2 };
    static constexpr size_t MaxParamsLength = 255;

protected:
    void ResetEscape();
    // The grid as before any file is read: two blank rows of 160 cells, the cursor on row 1,
    // column 1 in the default attribute without exact colours, the last row 1, the interpreter in
    // Normal and iCE colours unsaid. The width and the reading of byte 9 stay (a load sets its
    // own), and so does the saved cursor position: a restore may use a position saved while an
    // earlier file was read.
    void ClearGrid();
    // Two blank rows of 160 cells.
    void ClearCells() {
        FImage.Clear(2, MaxColumns);
        FBeforeClear.reset();
    }
    // Feeds the file (or bytes) from its current position up to the offset End, in blocks of 4096
    // bytes, until the interpreter says to stop.
    void ReadBlocks(ByteSource& File, int64_t End);

private:
    // The interpreter's steps: one byte through the state machine, one byte of a control sequence.
    void ProcessChar(uint8_t C);
    void ProcessCSI(uint8_t C);
    void PutCharacter(uint8_t C); // a byte stored as a cell; the parameters emptied
    void CursorUp();
    void CursorDown();
    void CursorForward();
    void CursorBack();
    void CursorPosition();
    // Final bytes of the control sequences.
    void EraseInDisplay();
    void EraseInLine();
    void EraseCharacters();
    void InsertLines();
    void DeleteLines();
    void InsertCharacters();
    void DeleteCharacters();
    void TrueColour();
    void SelectGraphicRendition();
    void SetMode(bool On);

    int64_t Coordinate(int32_t N) const;
    int64_t Count();
    void ApplyGraphicRendition(int32_t V);
    bool ApplyExtendedColour(int32_t V);
    void EndExactColour(bool Foreground);
    void ReverseVideo();
    // A cell erased or brought in: a space in the current attribute and colours.
    Cell Blank() const { return Cell{' ', FAttr}; }
    void BlankRows(int From, int To);
    void ClearPicture();
    // Something is drawn: the last clear is final.
    void KeepClear() {
        if (FBeforeClear) [[unlikely]]
            FBeforeClear.reset();
    }

    // The picture before the last clear, while nothing has been drawn after it.
    struct Picture {
        AnsiImage Image;
        int32_t LastRow, Row, Column;
    };
    std::optional<Picture> FBeforeClear;
};
