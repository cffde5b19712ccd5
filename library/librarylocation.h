// Where the library's file is, found the same way by the window and by quillomarde-library: the
// file the settings name as "library" in [main], else the user's data folder.
#pragma once

#include <string>

// $XDG_DATA_HOME/quillomarde/library.sqlite, with ~/.local/share when XDG_DATA_HOME is not set or
// not an absolute path.
std::string DefaultLibraryPath();

// The library a settings file names: Named as it is when absolute, else taken from the settings
// file's folder; DefaultLibraryPath() when Named is empty.
std::string LibraryFileNamed(const std::string& SettingsFile, const std::string& Named);

// The library of this run: the one its settings file (SettingsLocation) names, else the default.
std::string LibraryLocation();
