// The program's folder and the user's base folders, which the settings, the library and the
// renderer all find through these two functions.
#include "userfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// An environment variable set (or unset) while the object lives, then as it was.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* Name, const char* Value) : Name(Name) {
        if (const char* Was = std::getenv(Name)) Old = Was;
        if (Value)
            ::setenv(Name, Value, 1);
        else
            ::unsetenv(Name);
    }
    ~EnvironmentSetting() {
        if (Old)
            ::setenv(Name, Old->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};

TEST(UserFolders, BaseFoldersFollowTheXdgVariablesElseHome) {
    const struct {
        const char* Variable; // nullptr: unset
        const char* Home;     // nullptr: unset
        const char* Expected;
    } Cases[] = {
        {"/cfg", "/home/u", "/cfg"},
        {"/cfg/", "/home/u", "/cfg/"},
        {"relative/cfg", "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {nullptr, "/home/u", "/home/u/.config"},
        {nullptr, nullptr, "/.config"},
        {nullptr, "", "/.config"},
        {nullptr, "relative", "relative/.config"},
    };
    for (const auto& C : Cases) {
        const EnvironmentSetting Variable("XDG_CONFIG_HOME", C.Variable);
        const EnvironmentSetting Home("HOME", C.Home);
        EXPECT_EQ(UserBaseFolder("XDG_CONFIG_HOME", ".config"), C.Expected)
            << (C.Variable ? C.Variable : "(unset)") << ", HOME " << (C.Home ? C.Home : "(unset)");
    }
}

TEST(UserFolders, TheProgramsFolderHoldsTheRunningProgram) {
    EXPECT_EQ(ProgramFolder(), std::filesystem::canonical(QUILLOMARDE_BIN_DIR).string());
}

} // namespace
