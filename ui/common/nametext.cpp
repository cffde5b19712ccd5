/*
 * Asks for the working folder and makes names printable on one line.
 */
#include "nametext.h"

#include <unistd.h>

std::string WorkingFolder() {
    char Buffer[4096];
    return ::getcwd(Buffer, sizeof Buffer) ? std::string(Buffer) : std::string();
}

QString DisplayName(const std::string& Bytes) {
    QString Shown = ToQString(Bytes);
    for (QChar& C : Shown) {
        // A line feed, 0x0A, becomes 0x240A.
        if (C.unicode() < 0x20) C = QChar(char16_t(0x2400 + C.unicode()));
        if (C.unicode() == 0x7F) C = QChar(char16_t(0x2421));
    }
    return Shown;
}
