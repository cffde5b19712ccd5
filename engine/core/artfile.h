// Reading files from disk for the engine: what a name leads to (a regular file, a folder), and a
// read-only handle that throws FileError on any failure and is closed when it goes out of scope.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// True when the name leads (through symbolic links) to a regular file. Folders, FIFOs, devices
// and sockets are never read: opening or reading them could block or never end.
bool IsRegularFile(const std::string& FileName);
// True when the name leads (through links) to a folder.
bool IsFolder(const std::string& Name);
// True when something of that name exists (a file, a folder, anything; a link is looked through).
bool NameExists(const std::string& FileName);

// The whole content of a regular file. Throws FileError when it cannot be opened or read.
std::string ReadWholeFile(const std::string& FileName);

// Bytes the loader reads art from: a file on disk or bytes already in memory (an archive's entry).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual int64_t Size() const = 0;
    // Reads up to Count bytes from the current position; 0 at the end.
    virtual size_t Read(uint8_t* Buffer, size_t Count) = 0;
    // Reads exactly Count bytes at Offset; false when the bytes end before that.
    virtual bool ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) = 0;
};

// A span of bytes in memory, read like a file; the bytes must outlive it.
class MemoryBytes : public ByteSource {
public:
    explicit MemoryBytes(std::span<const uint8_t> Bytes) : Bytes(Bytes) {}
    int64_t Size() const override { return int64_t(Bytes.size()); }
    size_t Read(uint8_t* Buffer, size_t Count) override;
    bool ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) override;

private:
    std::span<const uint8_t> Bytes;
    size_t Position = 0;
};

class ReadOnlyFile : public ByteSource {
public:
    // Opens the file; throws FileError when it cannot be opened.
    explicit ReadOnlyFile(std::string FileName);
    ~ReadOnlyFile() override;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the name was replaced by something other than a regular file after the
    // caller's check.
    bool IsRegular() const { return Regular; }
    bool IsFolder() const { return Folder; }
    int64_t Size() const override { return FileSize; }

    size_t Read(uint8_t* Buffer, size_t Count) override;
    bool ReadAt(int64_t Offset, uint8_t* Buffer, size_t Count) override;

private:
    std::string Name;
    int Fd = -1;
    bool Regular = false;
    bool Folder = false;
    int64_t FileSize = 0;
};
