// Pieces with SAUCE records, packs of them and folders on disk, for the tests of the library.
#pragma once

#include "../core/packmaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace LibraryTest {

struct Sauce {
    Sauce(std::string Title = "", std::string Author = "", std::string Group = "",
          std::string Date = "", std::string Font = "", uint8_t Flags = 0)
        : Title(std::move(Title)), Author(std::move(Author)), Group(std::move(Group)),
          Date(std::move(Date)), Font(std::move(Font)), Flags(Flags) {}
    std::string Title, Author, Group, Date, Font;
    uint8_t Flags = 0; // TFlags: bit 0 iCE colours, bits 1-2 letter width
    std::vector<std::string> Comments;
    uint16_t Width = 80, Rows = 25;
};

inline std::string Padded(const std::string& Text, size_t Size) {
    std::string Out = Text.substr(0, Size);
    Out.resize(Size, ' ');
    return Out;
}

inline std::string Le16(unsigned V) {
    return {char(V & 0xFF), char(V >> 8 & 0xFF)};
}

// Art, the end-of-file mark, the comment block and the 128-byte record of an ANSI file.
inline std::string WithSauce(const std::string& Art, const Sauce& S) {
    std::string Out = Art + '\x1A';
    if (!S.Comments.empty()) {
        Out += "COMNT";
        for (const auto& Line : S.Comments)
            Out += Padded(Line, 64);
    }
    std::string Font = S.Font.substr(0, 22);
    Font.resize(22, '\0');
    Out += "SAUCE00" + Padded(S.Title, 35) + Padded(S.Author, 20) + Padded(S.Group, 20) +
           Padded(S.Date, 8) + std::string(4, '\0') + '\x01' + '\x01' + Le16(S.Width) +
           Le16(S.Rows) + Le16(0) + Le16(0) + char(S.Comments.size()) + char(S.Flags) + Font;
    return Out;
}

inline std::string Text(const TestPacks::Bytes& B) {
    return std::string(B.begin(), B.end());
}

inline void Write(const std::filesystem::path& Path, const std::string& Bytes) {
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// A folder of its own under the test temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string Template =
            (std::filesystem::temp_directory_path() / "quillomarde-library-XXXXXX").string();
        Path = ::mkdtemp(Template.data());
    }
    ~TempFolder() {
        std::error_code Error;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, Error);
        std::filesystem::remove_all(Path, Error);
    }
    std::filesystem::path operator/(const std::string& Name) const { return Path / Name; }
    std::filesystem::path Path;
};

} // namespace LibraryTest
