// Where the settings file is. A desktop program keeps a user's settings in the user's own folder,
// $XDG_CONFIG_HOME/quillomarde/settings.ini (~/.config/quillomarde/settings.ini when the variable
// is unset); until that file exists, the settings.ini beside the program (defaults a packager or
// an administrator put there) is read, and the first save writes the user's file, copied from it.
// A settings.ini beside the program that exists and can be written (a build, a copy unpacked into
// a folder of its own) is read and written as the one file. A file named on the command line, or
// by a test, is read and written whatever is found.
#pragma once

#include <string>

struct SettingsPlace {
    std::string Read;  // the file read; empty when there is none to read (every value its default)
    std::string Write; // the file every save writes
};

// What the choice rests on, found on the system.
struct SettingsFound {
    std::string Given;  // named on the command line or by a test; empty when none
    std::string Beside; // settings.ini beside the program
    bool BesideExists = false;
    bool BesideWritable = false;
    std::string User; // the user's settings file
    bool UserExists = false;
};

SettingsPlace ChooseSettingsPlace(const SettingsFound& Found);

// $XDG_CONFIG_HOME/quillomarde/settings.ini; ~/.config/... when the variable is unset, empty or
// not an absolute path.
std::string UserSettingsFile();
// The settings file beside the running program's executable.
std::string SettingsFileBesideExecutable();

// Makes the folder that is to hold FileName, when missing; a folder that cannot be made is left to
// the write that follows to report.
void MakeFolderOf(const std::string& FileName);

// Where this run reads and writes its settings.
SettingsPlace SettingsLocation();
// A file to read and write whatever is found (--settings, tests); empty: the usual places again.
void SetSettingsFileLocation(const std::string& FileName);
