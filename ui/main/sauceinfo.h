// The SAUCE information of a file as lines of text: title, author, group and date with every byte
// of their fields, then the comment lines found through "COMNT".
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <string>

// Nothing when the file has no SAUCE record. Throws FileError when it cannot be read.
std::optional<QList<QByteArray>> SauceInformationLines(const std::string& FileName);
