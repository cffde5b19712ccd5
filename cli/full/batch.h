// Drawing many files at once, each job with its own engine.
#pragma once

#include "artrenderer.h"
#include "batchreport.h"
#include "options.h"

// Renders every input; reports failures on standard error. 0 when all were written, else 1.
// Earlier: how far the run that handed these files over had got.
int RenderBatch(const RenderOptions& Options, const DrawingSetup& Setup,
                BatchProgress Earlier = {});
