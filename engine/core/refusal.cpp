#include "refusal.h"
#include "sauce.h"

namespace {

constexpr uint8_t CharacterData = 1;
constexpr uint8_t RipScriptFile = 3;

} // namespace

std::optional<RefusedKind> RefusedKindOf(const RecSauceInfo& Rec) {
    if (Rec.DataType == CharacterData && Rec.FileType == RipScriptFile)
        return RefusedKind::RipScript;
    return std::nullopt;
}
