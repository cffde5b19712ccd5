/*
 * Browses packs as a stack of levels, each holding an archive, the entries listed when it was
 * opened, and the folder shown as path components. Open starts a new stack, Enter lengthens the
 * folder or pushes an inner pack read into memory, and Leave undoes one such step. List works from
 * the stored entries, while Read goes back to the archive for the bytes. PackFile and the
 * functions that build on FolderPath take a level without checking, so they need Inside() to be
 * true.
 */
#include "packbrowser.h"
#include "filekinds.h"
#include "filenames.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

void AddOnce(std::vector<std::string>& Names, const std::string& Name) {
    if (std::find(Names.begin(), Names.end(), Name) == Names.end()) Names.push_back(Name);
}

// Whether Parts lies in Folder: Folder's components, then at least one more.
bool IsUnder(const std::vector<std::string>& Parts, const std::vector<std::string>& Folder) {
    // The size test comes first, as std::equal would otherwise read past the end of a shorter
    // Parts.
    return Parts.size() > Folder.size() && std::equal(Folder.begin(), Folder.end(), Parts.begin());
}

} // namespace

// A pack of which nothing can be listed is not entered.
PackBrowser::Level PackBrowser::Opened(Archive Pack, const std::string& Shown,
                                       std::string& Damage) {
    Level L{std::move(Pack), {}, {}, Shown};
    // Pack has been moved from by now, so the listing has to come from L.Pack.
    ArchiveListing Listed = L.Pack.List();
    L.Entries = std::move(Listed.Entries);
    Damage = std::move(Listed.Damage);
    return L;
}

void PackBrowser::Open(const std::string& FileName) {
    std::string Damage;
    // The new level is complete before the old ones are cleared, so a failure leaves the browsing
    // where it was.
    Level Top = Opened(Archive::FromFile(FileName), FileName, Damage);
    Levels.clear();
    Levels.push_back(std::move(Top));
    StepDamage = std::move(Damage);
}

void PackBrowser::Enter(const std::string& Name) {
    const Listing Here = List();
    // A name that is both a folder and a file is entered as a folder.
    if (std::find(Here.Folders.begin(), Here.Folders.end(), Name) != Here.Folders.end()) {
        Levels.back().Folder.push_back(Name);
        StepDamage.clear();
        return;
    }
    std::string Damage;
    const std::string Shown = FolderPath() + Name;
    // Read and ShownName still refer to the outer level here; the push comes last, so an error in
    // either leaves the stack unchanged.
    Levels.push_back(Opened(Archive::FromBytes(Read(Name), ShownName(Name)), Shown, Damage));
    StepDamage = std::move(Damage);
}

void PackBrowser::Close() {
    Levels.clear();
    StepDamage.clear();
}

void PackBrowser::Leave() {
    StepDamage.clear();
    if (Levels.empty()) return;
    // The level below keeps its own Folder, so popping a pack returns to the folder it was entered
    // from.
    if (!Levels.back().Folder.empty())
        Levels.back().Folder.pop_back();
    else
        Levels.pop_back();
}

PackBrowser::Listing PackBrowser::List() const {
    Listing Here;
    if (Levels.empty()) return Here;
    const Level& L = Levels.back();
    for (const ArchiveEntry& Entry : L.Entries) {
        const std::vector<std::string> Parts = EntryPathParts(Entry.Name);
        if (!IsUnder(Parts, L.Folder)) continue;
        const std::string& Name = Parts[L.Folder.size()];
        // A longer path implies a folder even when the archive has no entry for it: at the top,
        // "sub/a.ans" yields the folder "sub".
        if (Entry.Folder || Parts.size() > L.Folder.size() + 1)
            AddOnce(Here.Folders, Name);
        else
            AddOnce(IsPack(Name) ? Here.Packs : Here.Files, Name);
    }
    return Here;
}

size_t PackBrowser::IndexOf(const std::string& Name) const {
    const Level& L = Levels.back();
    for (size_t I = 0; I < L.Entries.size(); ++I) {
        if (L.Entries[I].Folder) continue;
        const std::vector<std::string> Parts = EntryPathParts(L.Entries[I].Name);
        // The first match wins, which agrees with List showing a repeated name once.
        if (Parts.size() == L.Folder.size() + 1 && IsUnder(Parts, L.Folder) && Parts.back() == Name)
            return I;
    }
    throw ArchiveError(ShownName(Name) + " is not in the pack any more");
}

// The entry is found again by its place and its name: a pack replaced on disk since it was listed
// never gives another file's bytes.
std::vector<uint8_t> PackBrowser::Read(const std::string& Name) const {
    if (Levels.empty()) throw ArchiveError(Name + " is not in a pack");
    const Level& L = Levels.back();
    const size_t Index = IndexOf(Name);
    std::optional<std::vector<uint8_t>> Bytes;
    size_t Current = 0;
    L.Pack.ForEachListedEntry([&](const ArchiveEntry& Entry, const Archive::ReadBytes& ReadEntry) {
        // Counts entries up to the listed position: for Index 2, two are passed over and the third
        // has its name compared.
        if (Current++ < Index) return true;
        if (Entry.Name == L.Entries[Index].Name) Bytes = ReadEntry();
        return false;
    });
    // Bytes is unset when the archive now ends earlier or has another name at that place. An empty
    // file still sets it, to zero bytes.
    if (!Bytes) throw ArchiveError(ShownPack() + " has changed since it was listed; open it again");
    return *std::move(Bytes);
}

std::string PackBrowser::FolderPath() const {
    std::string Path;
    for (const std::string& Part : Levels.back().Folder)
        Path += Part + "/";
    return Path;
}

std::string PackBrowser::ShownPack() const {
    std::string Shown;
    for (const Level& L : Levels)
        Shown += (Shown.empty() ? "" : PackSeparator) + L.Shown;
    return Shown;
}

std::string PackBrowser::ShownFolder() const {
    const std::string Path = FolderPath();
    return ShownPack() + (Path.empty() ? "" : PackSeparator + Path);
}

std::string PackBrowser::ShownName(const std::string& Name) const {
    return ShownPack() + PackSeparator + FolderPath() + Name;
}

std::string PackBrowser::PathInPack(const std::string& Name) const {
    // ShownName starts with the pack on disk and a separator; both lengths are in bytes, as substr
    // counts.
    return ShownName(Name).substr(PackFile().size() + std::string_view(PackSeparator).size());
}

std::string PackBrowser::CaptionName(const std::string& Name) const {
    return ShownName(Name).substr(FolderPart(PackFile()).size());
}
