#include "userfolders.h"

#include <unistd.h>

#include <cstdlib>

std::string ProgramFolder() {
    std::string Path(4096, '\0');
    const ssize_t Length = ::readlink("/proc/self/exe", Path.data(), Path.size());
    if (Length <= 0 || size_t(Length) >= Path.size()) return {};
    Path.resize(size_t(Length));
    return Path.substr(0, Path.rfind('/'));
}

std::string UserBaseFolder(const char* Variable, const char* UnderHome) {
    const char* Given = std::getenv(Variable);
    if (Given && Given[0] == '/') return Given;
    const char* Home = std::getenv("HOME");
    return std::string(Home ? Home : "") + "/" + UnderHome;
}
