// quillomarde-render: the engine without widgets, drawing art files to PNG files.
//
// The program is a small front on the Qt-free core: it answers --help and --version, and draws
// the PNGs of a run itself when the cache on disk holds what they need (leanrender.h), which
// spares a file manager's thumbnails, scripts run once per file and the files of -d the loading of
// Qt, fontconfig and libarchive. What it leaves goes to the full renderer (handover.h), a module
// loaded into this same process, so that it sees the same program, folder and settings.
#include "handover.h"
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
    const LeanOutcome Lean = RenderLean(Command.Options);
    if (Lean.LeftOver.empty()) return Lean.Status;
    const int Status = std::max(Lean.Status, HandOver(argv[0], Arguments, Lean));
    // Every file is written and closed: the teardown of Qt's libraries is left to the system.
    std::fflush(nullptr);
    std::_Exit(Status);
}
