// Handing what the lean path left to the full renderer: the module that holds the engine with Qt,
// loaded from the library folder beside the program's (lib/quillomarde/quillomarde-render-qt.so,
// as installed and in a build).
#pragma once

#include "leanrender.h"

#include <string>
#include <vector>

// The full renderer's exit status for the command line Arguments of Program with the inputs Left
// left over (the command line as given when the lean path left them all), the rest of a run that
// had got as far as Left's progress; 1 with a message when the module cannot be loaded.
int HandOver(const char* Program, const std::vector<std::string>& Arguments,
             const LeanOutcome& Left);
