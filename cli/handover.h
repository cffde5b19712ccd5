// Handing a run over to the full renderer: the module that holds the engine with Qt, loaded from
// the library folder beside the program's (lib/quillomarde/quillomarde-render-qt.so, as installed
// and in a build).
#pragma once

#include "batchreport.h"

#include <string>
#include <vector>

// The full renderer's exit status for this command line; 1 with a message when the module
// cannot be loaded.
int HandOver(int argc, char* argv[], BatchProgress Progress = {});
// The same for the command line's options with other inputs (see WithInputs), the rest of a run
// over many files that had got as far as Progress.
int HandOverInputs(const char* Program, const std::vector<std::string>& Arguments,
                   const std::vector<std::string>& Inputs, BatchProgress Progress);

// The full renderer's entry point, which the module exports: QT_QPA_PLATFORM is set, and the font
// configuration is being read on another thread; FontConfigRead returns once it has been. Its
// files are the rest of a run that had got as far as Progress.
extern "C" int QuillomardeRenderFull(int argc, char* argv[], void (*FontConfigRead)(),
                                     const BatchProgress* Progress);
