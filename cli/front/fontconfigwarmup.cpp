// Reading fontconfig's configuration on a thread while Qt is loaded.
#include "fontconfigwarmup.h"

#include <dlfcn.h>

#include <system_error>

FontConfigWarmUp::FontConfigWarmUp() {
    // Loaded here, before Qt, so that the thread does not wait on the loader while Qt is loaded;
    // kept out of the program's own symbol search (RTLD_LOCAL), Qt finds it loaded.
    void* Library = ::dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_LOCAL);
    using StartFunction = int (*)();
    auto Start = Library ? reinterpret_cast<StartFunction>(::dlsym(Library, "FcInit")) : nullptr;
    if (!Start) return; // Qt's font database reads the configuration itself when first used
    try {
        Reader = std::thread(Start);
    } catch (const std::system_error&) {
        // No thread to be had: likewise.
    }
}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (Reader.joinable()) Reader.join();
}
