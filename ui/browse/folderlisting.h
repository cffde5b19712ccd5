// Reading a folder for the two lists: its sub-folders and its viewable files, looking through
// symbolic links, in the order the lists show them.
#pragma once

#include <string>
#include <vector>

// Names of the sub-folders of Folder, hidden ones ("." then anything but ".") left out. Empty when
// the folder cannot be read.
std::vector<std::string> SubFolders(const std::string& Folder);

// Names of the entries of Folder that are not folders and match one of the ";"-separated patterns
// of Mask ("*" any run of characters, "?" one; case ignored). Empty when it cannot be read.
std::vector<std::string> MatchingFiles(const std::string& Folder, const std::string& Mask);

// Names of the entries of Folder that are not folders and are packs by their names ("x.zip").
std::vector<std::string> PackFiles(const std::string& Folder);

bool MatchesMask(const std::string& Name, const std::string& Mask);

// The names in list order: both names upper-cased, then compared by the locale's collation.
std::vector<std::string> SortedRows(std::vector<std::string> Names);
