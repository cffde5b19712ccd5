// Handing a run over to the full renderer: the module that holds the engine with Qt, loaded from
// the library folder beside the program's (lib/quillomarde/quillomarde-render-qt.so, as installed
// and in a build).
#pragma once

// The full renderer's exit status for this command line; 1 with a message when the module
// cannot be loaded.
int HandOver(int argc, char* argv[]);

// The full renderer's entry point, which the module exports.
extern "C" int QuillomardeRenderFull(int argc, char* argv[]);
