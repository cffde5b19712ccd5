// The lean path over many files: -d to PNGs, folders not walked. Each input the cache can draw
// (leanrender.h) is drawn here, by as many workers as the full renderer would use, to the file the
// full renderer would write; the rest are left to it, with the same options.
#pragma once

#include "batchreport.h"
#include "options.h"

#include <optional>
#include <string>
#include <vector>

struct LeanBatchResult {
    int Status = 0;                    // as the renderer's: 1 when any input failed here
    std::vector<std::string> LeftOver; // the inputs for the full renderer, in the order given
    BatchProgress Progress;            // the files reported here, of all
};

// Nothing when the run is not the lean path's kind, or no setup of its options is recorded.
std::optional<LeanBatchResult> RenderLeanBatch(const RenderOptions& Options);
