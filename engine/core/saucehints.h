// What a SAUCE record asks of the drawing: the font the piece was made in, letters 8 or 9 pixels
// wide, and the shape of the pixels of the screen it was made for. Only the character kinds that
// carry these fields (ASCII, ANSI, ANSiMation and BinaryText) ask for anything.
#pragma once

#include "sauce.h"

#include <optional>
#include <string>

// TFlags bits 1-2. The value 3 is not defined and reads as Unspecified.
enum class LetterWidth { Unspecified, Eight, Nine };
// TFlags bits 3-4: Legacy is the stretched pixels of a 4:3 CRT, Square a modern screen's. The value
// 3 is not defined and reads as Unspecified.
enum class AspectRatio { Unspecified, Legacy, Square };

struct ArtHints {
    std::string FontName; // TInfoS up to its first NUL, trailing spaces cut; "" when none
    LetterWidth Letters = LetterWidth::Unspecified;
    AspectRatio Aspect = AspectRatio::Unspecified;
    bool Blink = false; // TFlags bit 0 clear: attribute bit 7 blinks rather than iCE colours

    bool operator==(const ArtHints&) const = default;
};

// The hints of a record of a kind that carries them (even when every one is unspecified); nothing
// for the other kinds, XBin, PCBoard, Avatar and TundraDraw included.
std::optional<ArtHints> HintsOf(const RecSauceInfo& Rec);

// Whether the hints ask for anything: a font name, a letter width or an aspect.
bool AsksForSomething(const ArtHints& Hints);
