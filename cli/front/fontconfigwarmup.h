// The system's font configuration read on a thread of its own. Fontconfig parses dozens of XML
// files before the first font can be looked up, which takes about as long as loading Qt and
// creating the application object: started before them, that reading runs beside them, and the
// font database finds it done.
#pragma once

#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns when the configuration has been read.
    void Wait();

private:
    std::thread Reader;
};
