// The hints a SAUCE record gives for drawing its piece.
#include "saucehints.h"

#include <algorithm>

namespace {

constexpr uint8_t CharacterData = 1;
constexpr uint8_t BinaryTextData = 5;

// Of the character file types, ASCII (0), ANSI (1) and ANSiMation (2) carry a font name and flags;
// the others (RIP, PCBoard, Avatar, HTML, source, TundraDraw) keep these fields zero. BinaryText's
// file type is its width, and every width carries them.
bool CarriesHints(const RecSauceInfo& Rec) {
    if (Rec.DataType == BinaryTextData) return true;
    return Rec.DataType == CharacterData && Rec.FileType <= 2;
}

std::string FontNameOf(const RecSauceInfo& Rec) {
    const auto End = std::find(Rec.TInfoS.begin(), Rec.TInfoS.end(), '\0');
    std::string Name(Rec.TInfoS.begin(), End);
    Name.erase(Name.find_last_not_of(' ') + 1);
    return Name;
}

LetterWidth LettersOf(uint8_t Flags) {
    switch (Flags >> 1 & 3) {
    case 1: return LetterWidth::Eight;
    case 2: return LetterWidth::Nine;
    default: return LetterWidth::Unspecified;
    }
}

AspectRatio AspectOf(uint8_t Flags) {
    switch (Flags >> 3 & 3) {
    case 1: return AspectRatio::Legacy;
    case 2: return AspectRatio::Square;
    default: return AspectRatio::Unspecified;
    }
}

} // namespace

std::optional<ArtHints> HintsOf(const RecSauceInfo& Rec) {
    if (!CarriesHints(Rec)) return std::nullopt;
    return ArtHints{FontNameOf(Rec), LettersOf(Rec.TFlags), AspectOf(Rec.TFlags),
                    (Rec.TFlags & 1) == 0};
}

bool AsksForSomething(const ArtHints& Hints) {
    return !Hints.FontName.empty() || Hints.Letters != LetterWidth::Unspecified ||
           Hints.Aspect != AspectRatio::Unspecified;
}
