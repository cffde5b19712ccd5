/*
 * Finds pieces inside packs and keeps the browsers it opened under string keys, the latest used
 * first. Find looks for the piece's folder, then asks PackTop for the pack around it, which calls
 * itself for each pack further out until it reaches the one on disk. Both keep their results, so a
 * later piece starts from the nearest kept level. The mutex covers only the list, not the reading
 * of a pack.
 */
#include "packcache.h"
#include "piece.h"

#include <string_view>

namespace {

std::vector<std::string> Split(const std::string& Text, char Separator) {
    std::vector<std::string> Parts;
    size_t Start = 0;
    for (size_t End; (End = Text.find(Separator, Start)) != std::string::npos; Start = End + 1)
        Parts.push_back(Text.substr(Start, End - Start));
    // There is always at least one part, even for empty text, so Find may take back() and pop it.
    Parts.push_back(Text.substr(Start));
    return Parts;
}

std::string Joined(const std::vector<std::string>& Parts, size_t Count, std::string_view Between) {
    std::string Text;
    for (size_t I = 0; I < Count; ++I)
        Text += (I ? std::string(Between) : std::string()) + Parts[I];
    return Text;
}

// The cache's names: the pack on disk, the levels entered, and the folder of a piece.
std::string TopKey(const std::string& PackFile, const std::vector<std::string>& Outer) {
    // A path on disk cannot contain a null character, so it marks where the pack's name ends.
    return PackFile + '\0' + Joined(Outer, Outer.size(), "\n");
}

} // namespace

std::string PathInPacks(const std::string& Entry) {
    std::vector<std::string> Levels = Split(Entry, EntryLevelSeparator);
    for (std::string& Level : Levels) {
        const std::vector<std::string> Parts = EntryPathParts(Level);
        Level = Joined(Parts, Parts.size(), "/");
    }
    return Joined(Levels, Levels.size(), PackSeparator);
}

PackedPiece PackCache::Find(const std::string& PackFile, const std::string& Entry) {
    std::vector<std::string> Outer = Split(Entry, EntryLevelSeparator);
    // The last level is the piece and those before it are packs: "sub/inner.zip\ndir/file.ans"
    // leaves "sub/inner.zip" in Outer and gives the parts "dir" and "file.ans".
    const std::vector<std::string> Parts = EntryPathParts(Outer.back());
    if (Parts.empty()) throw ArchiveError(PackFile + ": the library names no file in the pack");
    Outer.pop_back();
    // The '\x01' keeps the key of a folder, even the top one, apart from PackTop's key for the
    // same pack.
    const std::string Key = TopKey(PackFile, Outer) + '\x01' + Joined(Parts, Parts.size() - 1, "/");
    if (Browser Found = Cached(Key)) return {Found, Parts.back()};
    const Browser Top = PackTop(PackFile, Outer);
    // Other threads may be using the kept browser, so the folders are entered in a copy.
    auto Folder = std::make_shared<PackBrowser>(*Top);
    for (size_t I = 0; I + 1 < Parts.size(); ++I)
        Folder->Enter(Parts[I]);
    Keep(Key, Folder);
    return {Folder, Parts.back()};
}

std::vector<uint8_t> PackCache::Read(const std::string& PackFile, const std::string& Entry) {
    // Piece shares ownership of the browser, which therefore outlives its removal from the list by
    // another thread.
    const PackedPiece Piece = Find(PackFile, Entry);
    return Piece.Pack->Read(Piece.Name);
}

// A pack inside a pack is entered from the top of the pack that holds it: through its folders,
// then into it.
PackCache::Browser PackCache::PackTop(const std::string& PackFile,
                                      const std::vector<std::string>& Outer) {
    const std::string Key = TopKey(PackFile, Outer);
    if (Browser Found = Cached(Key)) return Found;
    std::shared_ptr<PackBrowser> Pack;
    if (Outer.empty()) {
        Pack = std::make_shared<PackBrowser>();
        Pack->Open(PackFile);
    } else {
        // Each call drops the last level, so the recursion ends at an empty Outer, the pack on
        // disk.
        const std::vector<std::string> Holder(Outer.begin(), Outer.end() - 1);
        Pack = std::make_shared<PackBrowser>(*PackTop(PackFile, Holder));
        const std::vector<std::string> Parts = EntryPathParts(Outer.back());
        if (Parts.empty()) throw ArchiveError(PackFile + ": the library names no pack in the pack");
        for (const std::string& Part : Parts)
            Pack->Enter(Part);
    }
    Keep(Key, Pack);
    return Pack;
}

PackCache::Browser PackCache::Cached(const std::string& Key) {
    const std::lock_guard<std::mutex> Hold(Lock);
    for (auto At = Recent.begin(); At != Recent.end(); ++At)
        if (At->first == Key) {
            Recent.splice(Recent.begin(), Recent, At);
            return Recent.front().second;
        }
    return nullptr;
}

void PackCache::Keep(const std::string& Key, const Browser& Pack) {
    const std::lock_guard<std::mutex> Hold(Lock);
    // Two threads that miss the same key may both add it; Cached then finds the later one first.
    Recent.emplace_front(Key, Pack);
    if (Recent.size() > Kept) Recent.pop_back();
}
