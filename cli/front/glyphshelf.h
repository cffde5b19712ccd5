// The glyph sets a run of the lean path draws with, shared by its workers.
#pragma once

#include "storedglyphindex.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

// The glyph sets of a run, each read from the cache once, whichever worker asks first.
class GlyphShelf {
public:
    // The set of a key (GlyphSetKey); null when the cache holds none.
    std::shared_ptr<const StoredGlyphIndex> Get(const std::string& Key);

private:
    std::mutex Mutex;
    std::map<std::string, std::shared_ptr<const StoredGlyphIndex>> Sets;
};
