// Adding folders to the library: every piece in them and in the packs in them, read on worker
// threads and written in transactions; a folder added again reads only what changed (by size and
// modification time) and forgets what is gone.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class LibraryDb;

struct AddProgress {
    size_t Done = 0;  // files read or found unchanged
    size_t Total = 0; // files found so far
    std::string Current;
};

struct AddReport {
    size_t Files = 0;     // pieces and packs found on disk
    size_t Read = 0;      // of them new or changed, and read
    size_t Unchanged = 0; // of them as the library knew them
    size_t Removed = 0;   // files the library knew under the folders that are gone
    size_t Pieces = 0;    // pieces written
    // Files and packs that could not be read, with the reason, one line each.
    std::vector<std::string> Problems;
    bool Cancelled = false;
};

struct AddOptions {
    unsigned Threads = 0;                             // readers; 0: one a core
    const std::atomic<bool>* Cancel = nullptr;        // set to stop soon; what was written stays
    std::function<void(const AddProgress&)> Progress; // on the calling thread
};

// Adds Roots (folders, or single files) to the library. Throws SqlError when writing fails; what
// was committed before stays.
AddReport AddToLibrary(LibraryDb& Library, const std::vector<std::string>& Roots,
                       const AddOptions& Options = {});
