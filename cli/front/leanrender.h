// The renderer's lean path, its one entry: the PNGs of a run drawn without Qt, fontconfig or
// libarchive, from the setup and the glyphs earlier runs left in the cache on disk. -o is a batch
// of one (its whole drawing, or its thumbnail); -d draws its files (folders not walked) on as many
// workers as the full renderer would use, each to the file the full renderer would write. It draws
// through the core's cell drawing, thumbnail scaling and PNG encoder, which the engine uses too, so
// its pictures are the full renderer's byte for byte; whatever it cannot draw so (a first run, a
// picture, a pack, art in its own font or palette or in 24-bit colours, art drawn as its SAUCE
// record asks, any failure) it leaves to the full renderer, which draws it and fills the cache.
#pragma once

#include "batchreport.h"
#include "options.h"

#include <string>
#include <vector>

// What the lean path did with a run, and what it left to the full renderer.
struct LeanOutcome {
    int Status = 0;                    // as the renderer's: 1 when an input failed here
    std::vector<std::string> LeftOver; // the inputs for the full renderer, in the order given
    BatchProgress Progress;            // how far the run got here: the files reported, of all
};

// Draws what the cache can of a run and returns what it left: every input when the run is not of
// the lean path's kind (text, GIFs, -r) or the cache holds no setup or glyphs for its options.
// With -d, what is not art, or would overwrite another input's file, is reported here; the one
// file of -o is drawn without a word, or left whole to the full renderer, which reports it.
LeanOutcome RenderLean(const RenderOptions& Options);
