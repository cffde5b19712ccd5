// A cell grid filled from an art file: ANSI through the interpreter, the other formats through
// their readers, with what a picture brings of its own (palette, glyphs, blinking) and what its
// SAUCE record asks for. Free of Qt: the drawing engine builds on it, and so does the renderer's
// lean path, which draws without Qt.
#pragma once

#include "ansiscreen.h"
#include "filekinds.h"
#include "palette.h"
#include "refusal.h"
#include "saucehints.h"
#include "textpicture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

class ByteSource;
struct RecSauceInfo;

class ArtScreen : public TAnsiScreen {
public:
    // Loading. Art of the other formats goes through their readers and is taken whole. Each load
    // starts from a clean grid (ClearArt): nothing an earlier file set carries over but the saved
    // cursor position, so no reset is needed before it.
    bool LoadFromFile(const std::string& FileName);
    // The same on bytes in memory (an archive's entry); Name's extension counts as a file's does.
    bool LoadFromBytes(const std::string& Name, std::span<const uint8_t> Bytes);
    void TakePicture(TextPicture&& Picture);

    // Blinking: attribute bit 7 blinks rather than brightening the background. A picture that
    // says so of itself blinks; with FAsArtAsks, so does art whose SAUCE record leaves iCE colours
    // off, or that turns them off (ESC[?33l) rather than on (ESC[?33h).
    bool Blinks() const;

    // What a picture of another format brings of its own, for drawing; nothing after a reset, so
    // ANSI art is drawn in the user's font and palette.
    struct TPictureLook {
        std::optional<TDosColors> Palette;
        std::optional<BitmapFont> Font;
        bool Blink = false;            // attribute bit 7 blinks instead of brightening
        std::optional<ArtHints> Hints; // what the file's SAUCE record asks for
    };
    TPictureLook FLook;
    // Why the last LoadFromFile or LoadFromBytes refused its file; NotRefused when it was shown.
    LoadRefusal FRefusal;
    // Draw as the art asks: the font, letter width and aspect its SAUCE record names, where the
    // user's font and square pixels are drawn otherwise. Off unless the user asks for it.
    bool FAsArtAsks = false;

protected:
    // Everything a file sets, as before the first load: the grid (ClearGrid: cells, cursor,
    // attribute, interpreter, iCE colours), the picture's look and the refusal. The width and the
    // saved cursor position stay, as ClearGrid leaves them.
    void ClearArt();
    // The SAUCE record's hints when the art is drawn as it asks (never over a font of its own).
    const std::optional<ArtHints>& AskedHints() const;

private:
    bool LoadFromSource(const std::string& Name, ByteSource& Source);
    bool LoadAnsi(ByteSource& File, const RecSauceInfo* Sauce, int64_t ArtEnd);
    bool LoadOtherFormat(ByteSource& File, ArtFormat Format, const RecSauceInfo* Sauce,
                         int64_t ArtEnd);
};
