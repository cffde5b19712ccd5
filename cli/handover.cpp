#include "handover.h"
#include "setupkey.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

int HandOver(int argc, char* argv[]) {
    std::string Module = ProgramFolder();
    Module += "/" QUILLOMARDE_FULL_RENDERER;
    void* Loaded = ::dlopen(Module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!Loaded) {
        std::fprintf(stderr, "quillomarde-render: cannot load the renderer: %s\n", ::dlerror());
        return 1;
    }
    using Entry = int(int, char**);
    auto* Full = reinterpret_cast<Entry*>(::dlsym(Loaded, "QuillomardeRenderFull"));
    if (!Full) {
        std::fprintf(stderr, "quillomarde-render: %s has no renderer\n", Module.c_str());
        return 1;
    }
    // Never unloaded: Qt's objects live until the process ends.
    return Full(argc, argv);
}
