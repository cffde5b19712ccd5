#include "paths.h"

#include <sys/stat.h>
#include <unistd.h>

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

QString DisplayName(const std::string& Bytes) {
    QString Shown = ToQString(Bytes);
    for (QChar& C : Shown) {
        if (C.unicode() < 0x20) C = QChar(char16_t(0x2400 + C.unicode()));
        if (C.unicode() == 0x7F) C = QChar(char16_t(0x2421));
    }
    return Shown;
}
