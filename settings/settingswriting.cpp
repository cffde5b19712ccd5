#include "settingswriting.h"
#include "filereplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// The file a name leads to through symbolic links (which need not exist yet); the name itself
// when it is no link. At most as many links as the system follows.
std::string LinkTarget(std::string Name) {
    for (int Links = 0; Links < 40; ++Links) {
        std::error_code Error;
        const std::filesystem::path Target = std::filesystem::read_symlink(Name, Error);
        if (Error) break;
        Name = Target.is_absolute() ? Target.string()
                                    : (std::filesystem::path(Name).parent_path() / Target).string();
    }
    return Name;
}

// True for a file that is there and that this process may not write, though the folder would let
// a new one take its place.
bool IsWriteProtected(const std::string& FileName) {
    return ::faccessat(AT_FDCWD, FileName.c_str(), F_OK, AT_EACCESS) == 0 &&
           ::faccessat(AT_FDCWD, FileName.c_str(), W_OK, AT_EACCESS) != 0;
}

} // namespace

void WriteSettingsText(const std::string& FileName, const std::string& Text) {
    const auto Fail = [&FileName](const std::string& Reason) {
        throw std::runtime_error("Cannot write \"" + FileName + "\": " + Reason);
    };
    const std::string Target = LinkTarget(FileName);
    if (IsWriteProtected(Target)) Fail("Existing file " + Target + " is not writable");
    FileReplacement File(Target, Replacement::Synced);
    if (!File.Write(Text.data(), Text.size()) || !File.Commit()) Fail(File.Reason());
}
