// What the window shows: the art on view and the folder the lists show. The window holds it and
// gives it to what needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bytes of a pack's entry, read into memory; null for a file on disk.
using EntryBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct OnView {
    // The art file on view, as the system names files ("/art/pack.zip › sub/file.ans" for a
    // pack's entry); empty when no art is on view.
    std::string File;
    EntryBytes Entry;   // the entry's bytes when File is inside a pack
    std::string Folder; // the folder the lists show (of the pack, when they show one's)
};
