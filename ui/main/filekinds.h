// The kinds of file the program opens, in one table: which extensions are art and which are
// pictures, which the file list shows and the Open dialog offers, and the MIME type the desktop
// knows art by. Every list, filter and dispatch of the program is made from it.
#pragma once

#include <QStringList>

#include <span>
#include <string>
#include <string_view>

enum class FileKind { Art, Picture, Nothing };

struct FileKindRow {
    std::string_view Extension; // upper case, dot included
    FileKind Kind;
    bool InOpenDialog;        // offered by "Open File" (every row is in the file list)
    std::string_view ArtMime; // the desktop's MIME type for this art; empty: left to others
};

std::span<const FileKindRow> FileKinds();

// "Open File": .ANS .ASC .DIZ .NFO are art; .TXT is nothing there.
FileKind OpenDialogKind(const std::string& FileName);
// The file list, and files dropped on the window: .TXT is art too.
FileKind FileListKind(const std::string& FileName);

// The file list's mask: "*.ans;*.asc;...", every kind the program opens.
std::string FileListMask();
// The Open dialog's filters: all supported kinds, art, pictures, everything.
QStringList OpenDialogFilters();
// The shared MIME definition of the art types, as installed for the desktop.
std::string ArtMimeDefinition();
