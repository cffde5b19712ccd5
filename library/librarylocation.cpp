#include "librarylocation.h"
#include "filenames.h"
#include "settingsfile.h"
#include "settingslocation.h"
#include "userfolders.h"

std::string DefaultLibraryPath() {
    return UserBaseFolder("XDG_DATA_HOME", ".local/share") + "/quillomarde/library.sqlite";
}

std::string LibraryFileNamed(const std::string& SettingsFile, const std::string& Named) {
    if (Named.empty()) return DefaultLibraryPath();
    if (Named.front() == '/' || FolderPart(SettingsFile).empty()) return Named;
    return WithTrailingSeparator(FolderPart(SettingsFile)) + Named;
}

std::string LibraryLocation() {
    const std::string Read = SettingsLocation().Read;
    return LibraryFileNamed(Read, Read.empty() ? "" : SettingsFile(Read).LibraryFile());
}
