// The full renderer's entry point: the one function the module (quillomarde-render-qt.so) exports
// and the front calls once it has loaded it (handover.h).
#pragma once

#include "batchreport.h"

// Draws the run of this command line: QT_QPA_PLATFORM is set, and the font configuration is being
// read on another thread; FontConfigRead returns once it has been. Its files are the rest of a run
// that had got as far as Progress. Returns the renderer's exit status.
extern "C" int QuillomardeRenderFull(int argc, char* argv[], void (*FontConfigRead)(),
                                     const BatchProgress* Progress);
