// quillomarde-render: the engine without widgets, drawing art files to PNG files.
//
// The program is a small front on the Qt-free core: it answers --help and --version, and draws one
// file to a PNG itself when the cache on disk holds what it needs (leanrender.h), which spares a
// file manager's thumbnails and scripts run once per file the loading of Qt, fontconfig and
// libarchive, and so does it for the files of -d that the cache can draw (leanbatch.h).
// Everything else is the full renderer's (fullrenderer.cpp), a module loaded into this same
// process, so that it sees the same program, folder and settings.
#include "handover.h"
#include "leanbatch.h"
#include "leanrender.h"
#include "options.h"
#include "version.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string> Arguments(argv + 1, argv + argc);
    const ParsedCommandLine Command = ParseCommandLine(Arguments);
    switch (Command.What) {
    case ParsedCommandLine::Action::Help: std::fputs(UsageText.c_str(), stdout); return 0;
    case ParsedCommandLine::Action::Version:
        std::puts("quillomarde-render " QUILLOMARDE_VERSION);
        return 0;
    case ParsedCommandLine::Action::Usage: return BadUsage(Command.Error);
    case ParsedCommandLine::Action::Render: break;
    }
    if (const std::optional<int> Status = RenderLean(Command.Options)) return *Status;
    const std::optional<LeanBatchResult> Batch = RenderLeanBatch(Command.Options);
    if (Batch && Batch->LeftOver.empty()) return Batch->Status;
    // For tests and benchmarks: a run that must take the lean path fails rather than hand over.
    if (std::getenv("QUILLOMARDE_LEAN_ONLY")) {
        std::fputs("quillomarde-render: not drawn on the lean path\n", stderr);
        return 3;
    }
    const int Status =
        Batch ? std::max(Batch->Status,
                         HandOverInputs(argv[0], Arguments, Batch->LeftOver, Batch->Progress))
              : HandOver(argc, argv);
    // Every file is written and closed: the teardown of Qt's libraries is left to the system.
    std::fflush(nullptr);
    std::_Exit(Status);
}
