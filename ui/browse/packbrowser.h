// Art packs browsed as folders: where the two lists are when they show the inside of a pack (the
// pack on disk, packs inside it, the folder of the innermost), what that folder holds, and reading
// its files into memory. Entry names are shown as they are and never used as paths on disk.
#pragma once

#include "artpack.h"

#include <cstdint>
#include <string>
#include <vector>

class PackBrowser {
public:
    // What one folder of a pack holds, each group without repeats and in the archive's order.
    struct Listing {
        std::vector<std::string> Folders;
        std::vector<std::string> Packs; // archives inside, entered as folders
        std::vector<std::string> Files; // everything else
    };

    bool Inside() const { return !Levels.empty(); }
    // Opens the pack on disk and shows its top folder. A damaged pack shows the entries that can
    // be read, and Damage() says what could not. Throws ArchiveError when nothing of it can be
    // read, and nothing changes.
    void Open(const std::string& FileName);
    // Enters a folder or a pack of the folder shown, a pack as Open opens one. Throws
    // ArchiveError, and nothing changes.
    void Enter(const std::string& Name);
    // One folder up: out of a folder, or out of a pack into the folder that holds it. Leaving the
    // outermost pack's top ends the browsing: the lists are back on disk.
    void Leave();
    void Close();
    // What could not be read of the pack that the last Open or Enter that succeeded opened, for
    // the user: "/art/x.zip: the pack is damaged after 2 entries: <why>; the entries before it
    // are listed". Empty when it was read whole, and after any other step.
    const std::string& Damage() const { return StepDamage; }

    Listing List() const;
    // The bytes of a file of the folder shown. Throws ArchiveError.
    std::vector<uint8_t> Read(const std::string& Name) const;
    // Where a file of the folder shown is, for people: "/art/pack.zip › sub/file.ans".
    std::string ShownName(const std::string& Name) const;
    // The same without the pack's folder on disk: "pack.zip › sub/file.ans".
    std::string CaptionName(const std::string& Name) const;
    // The same from the outermost pack's top: "sub/file.ans", "sub/inner.zip › file.ans".
    std::string PathInPack(const std::string& Name) const;
    // The folder shown, for people: "/art/pack.zip › sub/".
    std::string ShownFolder() const;
    // The pack on disk that the browsing started from.
    const std::string& PackFile() const { return Levels.front().Shown; }

private:
    struct Level {
        Archive Pack;
        std::vector<ArchiveEntry> Entries;
        std::vector<std::string> Folder; // components of the folder shown, from the pack's top
        std::string Shown;               // the pack's own name: a path on disk, or an entry's
    };
    std::vector<Level> Levels;
    std::string StepDamage;

    static Level Opened(Archive Pack, const std::string& Shown, std::string& Damage);
    // The index in Entries of the file Name of the folder shown; throws ArchiveError when none.
    size_t IndexOf(const std::string& Name) const;
    std::string FolderPath() const;
    std::string ShownPack() const;
};
