// A file's whole content replaced without a half-written file ever under its name: the bytes go
// to a temporary file beside it, renamed into place once every byte was written. Not synced to
// the disk unless asked (Synced): for files that can be made again (the renderer's pictures, the
// cache), where a crash may at worst leave the old file or none, and waiting for the disk would
// cost more than the drawing.
//
// A thumbnailer's output is written in place instead: the file manager's thumbnail service makes
// the file, holds it open and reads the picture back through its own handle, which a file renamed
// over the name would never reach.
#pragma once

#include <cstddef>
#include <string>

// How the file's name comes to hold the new content.
enum class Replacement {
    // A new file renamed over the old one.
    Renamed,
    // As Renamed, with the new bytes on the disk before the rename, so that a crash leaves the old
    // content or the new, never an empty file: for files a user cannot make again (settings).
    Synced,
    // The file itself emptied and written, once every byte is in hand: the bytes are kept in
    // memory until Commit, so that a run that fails before leaves the file as it was. A file that
    // is not there is made; a name that is there and not a regular file (a pipe, a device, a
    // symbolic link) is replaced by rename as with Renamed.
    InPlace,
};

class FileReplacement {
public:
    // Opens the temporary file (with Renamed); Failed() says when it could not be.
    explicit FileReplacement(std::string FileName, Replacement How = Replacement::Renamed);
    // The temporary file is removed unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes every byte; false on a failure or a short write (a full disk).
    bool Write(const void* Data, size_t Count);
    // Closes the temporary file (Synced: once its bytes are on the disk) and renames it to the
    // file's name, or writes the bytes kept into the file itself; false on a failure.
    bool Commit();
    bool Failed() const { return !Error.empty(); }
    // The system's reason for the first failure.
    const std::string& Reason() const { return Error; }

private:
    bool Fail();
    bool CommitInPlace();
    std::string Name;
    std::string Temporary;
    int Handle = -1;
    bool InPlace = false;
    bool Sync = false;
    std::string Kept; // in place: the bytes written so far
    std::string Error;
};
