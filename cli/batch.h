// Drawing many files at once, each job with its own engine.
#pragma once

#include "artrenderer.h"
#include "options.h"

// Renders every input; reports failures on standard error. 0 when all were written, else 1.
int RenderBatch(const RenderOptions& Options, const DrawingSetup& Setup);
