// What every fuzz target shares: a GUI application on the offscreen platform (the engine measures
// fonts), and a scratch file to hand to the code that reads files by name.
#pragma once

#include "fuzzcheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void StartOffscreenApplication() {
    static int Argc = 1;
    static char Name[] = "fuzz";
    static char* Argv[] = {Name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* App = new QGuiApplication(Argc, Argv);
    (void)App;
}

// Writes the input to this process's scratch file and returns its name.
inline const std::string& ScratchFile(const uint8_t* Data, size_t Size) {
    static const std::string Name = "/tmp/quillomarde-fuzz-" + std::to_string(getpid());
    FILE* File = std::fopen(Name.c_str(), "wb");
    if (!File) std::abort();
    if (Size > 0 && std::fwrite(Data, 1, Size, File) != Size) std::abort();
    std::fclose(File);
    return Name;
}
