// Writing what the scanner read into the library: a file's pieces replace what was known of it.
#pragma once

#include "piece.h"
#include "sqlite.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class LibraryDb;

// What the library knows of a file on disk, to tell whether it changed.
struct SourceStamp {
    int64_t Id = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    std::string Problems; // one line each, as stored
};

class LibraryWriter {
public:
    explicit LibraryWriter(LibraryDb& Library);

    // The files known at or under each of Roots (folders or files), by path.
    std::unordered_map<std::string, SourceStamp>
    SourcesUnder(const std::vector<std::string>& Roots);
    // Replaces what is known of Source.Path by Source. Inside the caller's transaction.
    void Put(const SourceRecord& Source);
    // Forgets a file and its pieces.
    void Remove(int64_t SourceId);

    SqliteDb& Sql() { return Db; }

private:
    void PutPiece(int64_t SourceId, const PieceRecord& Piece);

    SqliteDb& Db;
    Statement FindSource, InsertSource, DeleteWords, DeletePieces, DeleteSource, InsertPiece,
        InsertWords;
};
