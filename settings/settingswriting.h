// Writing the settings file safely: a new file beside it takes its place only once every byte is
// on the disk, so that a failed write leaves the old file as it was. A symbolic link (a settings
// file kept with a user's other configuration) is followed: the file it leads to is replaced, and
// the link stays.
#pragma once

#include <string>

// Throws std::runtime_error naming the file and the reason ("Cannot write "…": Permission
// denied") when it cannot be written; a file that is there but may not be written is left alone.
void WriteSettingsText(const std::string& FileName, const std::string& Text);
