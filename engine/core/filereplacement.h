// A file's whole content replaced without a half-written file ever under its name: the bytes go
// to a temporary file beside it, renamed into place once every byte was written. Not synced to
// the disk: for files that can be made again (the renderer's pictures, the cache), where a crash
// may at worst leave the old file or none, and waiting for the disk would cost more than the
// drawing. Files a user cannot make again (settings, edited text) are written synced elsewhere.
#pragma once

#include <cstddef>
#include <string>

class FileReplacement {
public:
    // Opens the temporary file; Failed() says when it could not be.
    explicit FileReplacement(std::string FileName);
    // The temporary file is removed unless Commit succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes every byte; false on a failure or a short write (a full disk).
    bool Write(const void* Data, size_t Count);
    // Closes the temporary file and renames it to the file's name; false on a failure.
    bool Commit();
    bool Failed() const { return !Error.empty(); }
    // The system's reason for the first failure.
    const std::string& Reason() const { return Error; }

private:
    bool Fail();
    std::string Name;
    std::string Temporary;
    int Handle = -1;
    std::string Error;
};
