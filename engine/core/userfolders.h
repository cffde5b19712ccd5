// Where the program and the user's files are: the running program's folder, and the user's base
// folders as the XDG base-directory rules name them. The settings, the library and the renderer
// all find them here, so they agree.
#pragma once

#include <string>

// The folder of the running program's executable, without a trailing "/"; empty when the system
// does not say.
std::string ProgramFolder();

// A user's base folder: the value of Variable ("XDG_CONFIG_HOME", "XDG_DATA_HOME") when it is an
// absolute path; else UnderHome (".config", ".local/share") in $HOME, taken as it is (the root
// when HOME is unset or empty).
std::string UserBaseFolder(const char* Variable, const char* UnderHome);
