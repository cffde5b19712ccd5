// The kinds of file the program opens, in one table: which extensions are art (and in which
// format) and which are pictures, which the Open dialog offers, and the MIME type the desktop
// knows the art by. The file list, the Open dialog, the loader, the renderer and the installed
// MIME definition are all made from it: a new format is one reader and one row here.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class FileKind { Art, Picture, Nothing };

enum class ArtFormat { Ansi, BinaryText, XBin, Artworx, IceDraw, TundraDraw, PcBoard, Avatar };

struct FileKindRow {
    std::string_view Extension; // upper case, dot included
    FileKind Kind;
    ArtFormat Format;      // for art
    bool InOpenDialog;     // offered by "Open File" (every row is in the file list)
    std::string_view Mime; // the desktop's type for this art; empty: left to others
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
// The format of an art file: its SAUCE record's kind first (Sauce: the record, or nothing), then
// the signature of the formats that have one, then its extension; ANSI otherwise.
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
