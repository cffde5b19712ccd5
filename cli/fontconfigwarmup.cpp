#include "fontconfigwarmup.h"

#include <dlfcn.h>

#include <system_error>

namespace {

// Fontconfig comes with Qt's font database, which loads it: its start function is looked up among
// the loaded libraries rather than linked a second time, which would put fontconfig ahead of Qt in
// every symbol search at start-up. Without it (Qt built otherwise) there is nothing to start.
void ReadFontConfiguration() {
    using StartFunction = int (*)();
    if (auto Start = reinterpret_cast<StartFunction>(::dlsym(RTLD_DEFAULT, "FcInit"))) Start();
}

} // namespace

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        Reader = std::thread(ReadFontConfiguration);
    } catch (const std::system_error&) {
        // No thread to be had: the font database reads the configuration itself when first used.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (Reader.joinable()) Reader.join();
}
