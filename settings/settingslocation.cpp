/*
 * Gathers what access() finds on disk into SettingsFound, then lets ChooseSettingsPlace decide
 * from those values alone. A name given through SetSettingsFileLocation skips the search.
 */
#include "settingslocation.h"
#include "userfolders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

std::string& GivenLocation() {
    // Constructed on first use, so a call during another file's static initialisation still finds
    // a valid string.
    static std::string Location;
    return Location;
}

bool Exists(const std::string& FileName) {
    return ::access(FileName.c_str(), F_OK) == 0;
}

} // namespace

SettingsPlace ChooseSettingsPlace(const SettingsFound& Found) {
    if (!Found.Given.empty()) return {Found.Given, Found.Given};
    if (Found.BesideExists && Found.BesideWritable) return {Found.Beside, Found.Beside};
    if (Found.UserExists) return {Found.User, Found.User};
    // Here reading and writing part: with a read-only settings.ini beside the program and no user
    // file, the first is read while saves go to the user's path.
    return {Found.BesideExists ? Found.Beside : std::string(), Found.User};
}

std::string UserSettingsFile() {
    return UserBaseFolder("XDG_CONFIG_HOME", ".config") + "/quillomarde/settings.ini";
}

std::string SettingsFileBesideExecutable() {
    const std::string Folder = ProgramFolder();
    // With no program folder known, the relative name is looked up in the working directory.
    return Folder.empty() ? "settings.ini" : Folder + "/settings.ini";
}

void MakeFolderOf(const std::string& FileName) {
    std::error_code Ignored;
    std::filesystem::create_directories(std::filesystem::path(FileName).parent_path(), Ignored);
}

SettingsPlace SettingsLocation() {
    SettingsFound Found;
    Found.Given = GivenLocation();
    if (Found.Given.empty()) {
        Found.Beside = SettingsFileBesideExecutable();
        Found.BesideExists = Exists(Found.Beside);
        Found.BesideWritable = ::access(Found.Beside.c_str(), W_OK) == 0;
        Found.User = UserSettingsFile();
        Found.UserExists = Exists(Found.User);
    }
    return ChooseSettingsPlace(Found);
}

void SetSettingsFileLocation(const std::string& FileName) {
    GivenLocation() = FileName;
}
