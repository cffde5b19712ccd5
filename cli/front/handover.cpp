// Loading the full renderer and running it on what the lean path left.
#include "handover.h"
#include "fontconfigwarmup.h"
#include "fullrendererentry.h"
#include "options.h"
#include "setupkey.h"
#include "userfolders.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

FontConfigWarmUp* FontConfig = nullptr;

void WaitForFontConfig() {
    if (FontConfig) FontConfig->Wait();
}

// The module's entry point; null, with a message, when it cannot be loaded.
decltype(&QuillomardeRenderFull) LoadFullRenderer() {
    std::string Module = ProgramFolder();
    Module += "/" QUILLOMARDE_FULL_RENDERER;
    void* Loaded = ::dlopen(Module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!Loaded) {
        std::fprintf(stderr, "quillomarde-render: cannot load the renderer: %s\n", ::dlerror());
        return nullptr;
    }
    // Never unloaded: Qt's objects live until the process ends.
    auto* Full = reinterpret_cast<decltype(&QuillomardeRenderFull)>(
        ::dlsym(Loaded, "QuillomardeRenderFull"));
    if (!Full) std::fprintf(stderr, "quillomarde-render: %s has no renderer\n", Module.c_str());
    return Full;
}

} // namespace

int HandOver(const char* Program, const std::vector<std::string>& Arguments,
             const LeanOutcome& Left) {
    std::vector<std::string> Line = WithInputs(Arguments, Left.LeftOver);
    std::vector<char*> Argv{const_cast<char*>(Program)};
    for (std::string& Argument : Line)
        Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    // Before the first thread: the environment is not changed once one may read it.
    ::setenv("QT_QPA_PLATFORM", RendererPlatform(), 1);
    // Fontconfig reads its configuration while Qt is loaded.
    static FontConfigWarmUp Reading;
    FontConfig = &Reading;
    auto* Full = LoadFullRenderer();
    if (!Full) return 1;
    return Full(int(Argv.size() - 1), Argv.data(), WaitForFontConfig, &Left.Progress);
}
