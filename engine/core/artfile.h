// Reading files from disk for the engine: existence as a regular file, and a read-only handle
// that throws FileError on any failure and is closed when it goes out of scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// True when the name leads (through symbolic links) to a regular file. Folders, FIFOs, devices
// and sockets are never read: opening or reading them could block or never end.
bool IsRegularFile(const std::string& FileName);

// The whole content of a regular file. Throws FileError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& FileName);

class ReadOnlyFile {
public:
    // Opens the file; throws FileError when it cannot be opened.
    explicit ReadOnlyFile(std::string FileName);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the name was replaced by something other than a regular file after the
    // caller's check.
    bool IsRegular() const { return Regular; }
    bool IsFolder() const { return Folder; }
    int64_t Size() const { return FileSize; }

    // Reads up to Count bytes from the current position; 0 at the end of the file.
    size_t Read(uint8_t* Buffer, size_t Count);
    // Reads exactly Count bytes at Offset; false when the file ends before that.
    bool ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count);

private:
    std::string Name;
    int Fd = -1;
    bool Regular = false;
    bool Folder = false;
    int64_t FileSize = 0;
};
