// The program's folder and the user's base folders, which the settings, the library and the
// renderer all find through these two functions.
#include "../common/environmentsetting.h"
#include "userfolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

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
