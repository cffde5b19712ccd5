// What the library knows of a piece and of the file on disk that holds it: the records the scanner
// reads and the database keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Between the levels of a path inside packs: "sub/inner.zip" "\n" "dir/file.ans" is the entry
// dir/file.ans of the pack sub/inner.zip inside the pack on disk.
inline constexpr char EntryLevelSeparator = '\n';

// The SAUCE record as text (code page 437 read into UTF-8, trailing spaces and NULs cut).
struct SauceFields {
    bool Present = false;
    std::string Title, Author, Group, Date; // Date as stored: "CCYYMMDD"
    int Year = 0;                           // from Date, 0 when it is not a year
    std::string Comments;                   // the comment lines, joined with "\n"
    int Width = 0, Rows = 0;                // TInfo1 and TInfo2 of character files
    std::string Font;                       // TInfoS of the kinds that carry a font name
    int LetterWidth = 0;                    // 8 or 9; 0 unspecified
    std::string Aspect;                     // "legacy", "square" or ""
    bool IceColours = false;
    int DataType = 0, FileType = 0;
};

struct PieceRecord {
    std::string Entry;  // the path inside the pack (levels joined); "" for a file on disk
    std::string Name;   // the file's own name
    std::string Kind;   // "art" or "picture"
    std::string Format; // "ANSI", "XBin", … for art; the extension ("PNG") for pictures
    int64_t Size = 0;
    SauceFields Sauce;
    std::string Names;   // the file's name and those of the packs and folders around it
    std::string ArtText; // the words of the art, capped (MaxArtTextBytes)
};

// The words of a piece's art kept for searching, at most this many bytes.
inline constexpr size_t MaxArtTextBytes = 2048;

// A file on disk as the library last read it: a piece, or a pack of them.
struct SourceRecord {
    std::string Path;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    bool IsPack = false;
    std::string Diz; // a pack's own FILE_ID.DIZ, as UTF-8
    // Why the pack, or a pack inside it, could not be read, one line each for the user
    std::vector<std::string> Problems;
    std::vector<PieceRecord> Pieces;
};
