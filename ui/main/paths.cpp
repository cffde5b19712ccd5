#include "paths.h"

#include <sys/stat.h>
#include <unistd.h>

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

bool IsFolder(const std::string& Name) {
    struct stat Info {};
    return !Name.empty() && ::stat(Name.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

bool NameExists(const std::string& FileName) {
    struct stat Info {};
    return !FileName.empty() && ::stat(FileName.c_str(), &Info) == 0;
}

std::string WorkingFolder() {
    char Buffer[4096];
    return ::getcwd(Buffer, sizeof Buffer) ? std::string(Buffer) : std::string();
}
