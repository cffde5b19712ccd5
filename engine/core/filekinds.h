// The kinds of file the program opens, in one table: which extensions are art (and in which
// format, artformats.h) and which are pictures, and which the Open dialog offers. The file list,
// the Open dialog, the loader, the renderer and the installed MIME definition are made from it
// and from the formats' rows.
#pragma once

#include "artformats.h"

#include <span>
#include <string>
#include <string_view>

enum class FileKind { Art, Picture, Nothing };

struct FileKindRow {
    std::string_view Extension; // upper case, dot included
    FileKind Kind;
    ArtFormat Format;  // for art
    bool InOpenDialog; // offered by "Open File" (every row is in the file list)
    bool MimeGlob;     // the desktop's type of its format is given this extension
};

std::span<const FileKindRow> FileKinds();

// "Open File": .TXT is nothing there.
FileKind OpenDialogKind(const std::string& FileName);
// The file list, and files dropped on the window: .TXT is art too.
FileKind FileListKind(const std::string& FileName);
// Whether the name is one of an archive, an art pack ("x.zip", "x.tar.gz", "X.LZH"); such names
// are Nothing to the two above.
bool IsPack(const std::string& FileName);
// The format an extension names; ANSI for every other name.
ArtFormat FormatOfExtension(const std::string& FileName);

class ByteSource;
struct RecSauceInfo;
// The format of an art file: the one its SAUCE record names first (Sauce: the record, or nothing),
// then the one whose signature it starts with, then its extension's; ANSI otherwise.
ArtFormat FormatOfFile(const std::string& FileName, ByteSource& File, const RecSauceInfo* Sauce);

// The file list's mask: "*.ans;*.asc;...", every kind the program opens.
std::string FileListMask();
// Globs of the Open dialog's rows of one kind ("*.ans *.asc ..."), or of every kind.
std::string OpenDialogGlobs(FileKind Kind);
std::string OpenDialogGlobs();
// The patterns of art packs, for the open dialog: "*.zip *.rar ... *.tar.gz ...".
std::string PackDialogGlobs();
// The shared MIME definition of the art types, as installed for the desktop, and the types for
// the desktop entry's MimeType line ("text/x-ansi-art;...;").
std::string ArtMimeDefinition();
std::string ArtMimeTypes();
