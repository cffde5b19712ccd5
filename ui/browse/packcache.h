// The library's pieces inside packs, reached as the lists reach them: the pack on disk opened, the
// packs inside it entered, down to the piece's folder. The packs opened last are kept, so that the
// pieces of one pack (the library lists them together) read it, and a pack inside it, once. Safe
// to use from several threads at once: the thumbnail workers share one.
#pragma once

#include "packbrowser.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A piece inside packs: the packs entered down to its folder, and its name there.
struct PackedPiece {
    std::shared_ptr<const PackBrowser> Pack;
    std::string Name;
};

class PackCache {
public:
    // Keeps the Kept packs (or folders of packs) used last.
    explicit PackCache(size_t Kept = 8) : Kept(Kept) {}

    // The piece Entry of the pack on disk PackFile: its path inside the pack, the levels of packs
    // inside packs joined by EntryLevelSeparator ("sub/inner.zip" "\n" "dir/file.ans"). Throws
    // ArchiveError when a pack cannot be read, or the piece is not where it was.
    PackedPiece Find(const std::string& PackFile, const std::string& Entry);
    // The piece's bytes. Throws ArchiveError.
    std::vector<uint8_t> Read(const std::string& PackFile, const std::string& Entry);

private:
    using Browser = std::shared_ptr<const PackBrowser>;
    // The innermost pack of Outer (levels of packs inside packs), at its top.
    Browser PackTop(const std::string& PackFile, const std::vector<std::string>& Outer);
    Browser Cached(const std::string& Key);
    void Keep(const std::string& Key, const Browser& Pack);

    size_t Kept;
    std::mutex Lock;
    std::list<std::pair<std::string, Browser>> Recent; // the latest first
};

// The path of a piece inside packs as the lists show it from the outermost pack's top, the levels
// joined by PackSeparator: "sub/inner.zip › dir/file.ans", as PackBrowser::PathInPack gives it.
std::string PathInPacks(const std::string& Entry);
