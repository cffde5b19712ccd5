// The commands of quillomarde-library: add, search and stats, each printing for people or, with
// --json, for scripts.
#pragma once

#include "search.h"

#include <atomic>
#include <string>
#include <vector>

class LibraryDb;

struct ToolOptions {
    bool Json = false;
    size_t Limit = 0; // search: 0 for every result
    LibraryGrouping Grouping = LibraryGrouping::None;
    std::vector<std::string> Arguments; // add: the folders; search: the words of the query
};

// Each returns the program's exit status.
int RunAdd(LibraryDb& Library, const ToolOptions& Options, const std::atomic<bool>& Cancel);
int RunSearch(LibraryDb& Library, const ToolOptions& Options);
int RunStats(LibraryDb& Library, const ToolOptions& Options);
