// A scratch file to hand to the code that reads files by name; free of Qt.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Writes the input to this process's scratch file and returns its name.
inline const std::string& ScratchFile(const uint8_t* Data, size_t Size) {
    static const std::string Name = "/tmp/quillomarde-fuzz-" + std::to_string(getpid());
    FILE* File = std::fopen(Name.c_str(), "wb");
    if (!File) std::abort();
    if (Size > 0 && std::fwrite(Data, 1, Size, File) != Size) std::abort();
    std::fclose(File);
    return Name;
}
