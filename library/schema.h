// The tables of the library: the files on disk it has read (sources), the pieces in them, and the
// full-text index of the pieces' words.
#pragma once

#include <cstdint>

// "PRAGMA application_id" of a library file ("QLIB"), and the version of its tables.
inline constexpr int64_t LibraryApplicationId = 0x514C4942;
inline constexpr int64_t LibrarySchemaVersion = 1;

// Creates the tables in an empty database; stamps it with the two numbers above.
extern const char* const LibrarySchema;
