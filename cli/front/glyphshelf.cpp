// Reading each glyph set of a run from the cache once.
#include "glyphshelf.h"
#include "version.h"

#include <optional>

namespace {

std::shared_ptr<const StoredGlyphIndex> StoredGlyphs(const std::string& Key) {
    std::optional<GlyphSet> Set = StoredGlyphSet(Key, QUILLOMARDE_VERSION);
    if (!Set) return nullptr;
    return std::make_shared<const StoredGlyphIndex>(std::move(*Set));
}

} // namespace

std::shared_ptr<const StoredGlyphIndex> GlyphShelf::Get(const std::string& Key) {
    const std::lock_guard Lock(Mutex);
    const auto [It, New] = Sets.try_emplace(Key);
    if (New) It->second = StoredGlyphs(Key);
    return It->second;
}
