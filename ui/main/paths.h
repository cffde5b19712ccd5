// File names as the program handles them: byte strings, with the folder part, the file-name part
// and the extension defined on the last path component.
#pragma once

#include <QString>

#include <string>

// From the last dot of the last component, dot included; empty when that component has no dot or
// its only dot is its first character.
std::string ExtensionOf(const std::string& FileName);
std::string UpperCaseAscii(std::string Text);
// Everything up to and including the last "/"; empty when there is none.
std::string FolderPart(const std::string& FileName);
std::string FileNamePart(const std::string& FileName);
std::string WithTrailingSeparator(const std::string& Folder);
// The process's working folder as the system reports it; empty when it cannot say.
std::string WorkingFolder();
// True when the name leads (through links) to a folder.
bool IsFolder(const std::string& Name);
// True when something of that name exists (a file, a folder, anything; a link is looked through).
bool NameExists(const std::string& FileName);

inline QString ToQString(const std::string& Bytes) {
    return QString::fromLocal8Bit(Bytes.data(), qsizetype(Bytes.size()));
}
inline std::string ToBytes(const QString& Name) {
    return Name.toLocal8Bit().toStdString();
}
