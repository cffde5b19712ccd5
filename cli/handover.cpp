/*
 * Runs the full renderer inside this process: HandOver loads its module, looks up the entry point
 * and returns its exit status, or 1 when either step fails. A warm-up object is set up before the
 * load, and the module gets a callback to wait on it. HandOverInputs builds a new argument vector
 * and goes through HandOver.
 */
#include "handover.h"
#include "fontconfigwarmup.h"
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

} // namespace

int HandOver(int argc, char* argv[], BatchProgress Progress) {
    // Before the first thread: the environment is not changed once one may read it.
    ::setenv("QT_QPA_PLATFORM", RendererPlatform(), 1);
    // Fontconfig reads its configuration while Qt is loaded.
    static FontConfigWarmUp Reading;
    FontConfig = &Reading;
    std::string Module = ProgramFolder();
    Module += "/" QUILLOMARDE_FULL_RENDERER;
    void* Loaded = ::dlopen(Module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!Loaded) {
        std::fprintf(stderr, "quillomarde-render: cannot load the renderer: %s\n", ::dlerror());
        return 1;
    }
    using Entry = int(int, char**, void (*)(), const BatchProgress*);
    // Looked up by its unmangled name; the cast is unchecked, so Entry must match
    // QuillomardeRenderFull's declaration.
    auto* Full = reinterpret_cast<Entry*>(::dlsym(Loaded, "QuillomardeRenderFull"));
    if (!Full) {
        std::fprintf(stderr, "quillomarde-render: %s has no renderer\n", Module.c_str());
        return 1;
    }
    // Never unloaded: Qt's objects live until the process ends.
    return Full(argc, argv, WaitForFontConfig, &Progress);
}

int HandOverInputs(const char* Program, const std::vector<std::string>& Arguments,
                   const std::vector<std::string>& Inputs, BatchProgress Progress) {
    std::vector<std::string> Line = WithInputs(Arguments, Inputs);
    std::vector<char*> Argv{const_cast<char*>(Program)};
    // Argv points into Line's strings, so Line must stay unchanged until HandOver returns.
    for (std::string& Argument : Line)
        Argv.push_back(Argument.data());
    // Ends the vector as main's argv ends; the count passed leaves this null out.
    Argv.push_back(nullptr);
    return HandOver(int(Argv.size() - 1), Argv.data(), Progress);
}
