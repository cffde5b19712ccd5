#include "filenames.h"

std::string ExtensionOf(const std::string& FileName) {
    const std::string Name = FileNamePart(FileName);
    const size_t Dot = Name.rfind('.');
    if (Dot == std::string::npos || Dot == 0) return {};
    return Name.substr(Dot);
}

std::string UpperCaseAscii(std::string Text) {
    for (char& C : Text)
        if (C >= 'a' && C <= 'z') C = char(C - 'a' + 'A');
    return Text;
}

std::string LowerCaseAscii(std::string Text) {
    for (char& C : Text)
        if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
    return Text;
}

std::string FolderPart(const std::string& FileName) {
    const size_t Slash = FileName.rfind('/');
    return Slash == std::string::npos ? std::string() : FileName.substr(0, Slash + 1);
}

std::string FileNamePart(const std::string& FileName) {
    const size_t Slash = FileName.rfind('/');
    return Slash == std::string::npos ? FileName : FileName.substr(Slash + 1);
}

std::string WithTrailingSeparator(const std::string& Folder) {
    return !Folder.empty() && Folder.back() == '/' ? Folder : Folder + '/';
}
