// A folder of files for a test, Qt-free, for the tests of every layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A folder of its own under the tests' temporary directory, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        std::string Template =
            (std::filesystem::temp_directory_path() / "quillomarde-XXXXXX").string();
        if (::mkdtemp(Template.data())) Dir = Template;
        EXPECT_FALSE(Dir.empty()) << "no temporary folder";
    }
    ~TempFolder() {
        std::error_code Ignored;
        if (!Dir.empty()) std::filesystem::remove_all(Dir, Ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& Name) const { return Dir + "/" + Name; }
    std::string Write(const std::string& Name, std::string_view Bytes) const {
        const std::string FullName = Path(Name);
        std::ofstream(FullName, std::ios::binary)
            .write(Bytes.data(), std::streamsize(Bytes.size()));
        return FullName;
    }

private:
    std::string Dir;
};
