// File names as the program handles them: byte strings, with the folder part, the file-name part
// and the extension defined on the last path component.
#pragma once

#include <string>

// From the last dot of the last component, dot included; empty when that component has no dot or
// its only dot is its first character.
std::string ExtensionOf(const std::string& FileName);
std::string UpperCaseAscii(std::string Text);
std::string LowerCaseAscii(std::string Text);
// Everything up to and including the last "/"; empty when there is none.
std::string FolderPart(const std::string& FileName);
std::string FileNamePart(const std::string& FileName);
std::string WithTrailingSeparator(const std::string& Folder);
