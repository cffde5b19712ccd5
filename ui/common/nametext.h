// File names as the window handles them: the pure name functions, the working folder, existence,
// and conversions between names and the toolkit's text.
#pragma once

#include "artfile.h" // IsFolder, NameExists
#include "filenames.h"

#include <QString>

#include <string>

// The process's working folder as the system reports it; empty when it cannot say.
std::string WorkingFolder();

inline QString ToQString(const std::string& Bytes) {
    return QString::fromLocal8Bit(Bytes.data(), qsizetype(Bytes.size()));
}
inline std::string ToBytes(const QString& Name) {
    return Name.toLocal8Bit().toStdString();
}
// A name as the lists and the caption show it, on one line: control characters (a line feed, a
// tab, an escape) are shown as their visible symbols ("a\nb.ans" as "a␊b.ans").
QString DisplayName(const std::string& Bytes);
