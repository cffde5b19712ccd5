// What each way of opening does with a file, by its upper-cased extension.
#pragma once

#include <string>

enum class FileKind { Art, Picture, Nothing };

// "Open File": .ANS .ASC .DIZ .NFO are art; .TXT is nothing here.
FileKind OpenDialogKind(const std::string& FileName);
// The file list: .TXT is art too.
FileKind FileListKind(const std::string& FileName);
