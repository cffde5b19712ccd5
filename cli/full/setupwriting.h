// The full renderer's side of the setup record (setupkey.h): what it resolved, written for the
// lean path of later runs, which reads it (setupreading.h).
#pragma once

#include "drawingengine.h"
#include "options.h"

// Records the setup of a run that drew PNGs (the lean path's kind of run: one file, a thumbnail or
// the files of -d) under Key (SetupKey of the run as it started); other runs, and a cache that
// cannot be written, are left alone.
void WriteSetupRecord(const RenderOptions& Options, const std::string& Key,
                      const DrawingSetup& Setup);
