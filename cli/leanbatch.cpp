#include "leanbatch.h"
#include "artinput.h"
#include "batchreport.h"
#include "cachedart.h"
#include "folderoutputs.h"
#include "leanrender.h"
#include "setupkey.h"
#include "workers.h"

#include <atomic>
#include <exception>

namespace {

bool LeanBatch(const RenderOptions& Options) {
    return !Options.OutputFolder.empty() && !Options.Recursive && Options.GifFile.empty() &&
           Options.ThumbnailSize == 0 && Options.Export.Format == ExportFormat::Png;
}

// Whether the job's file was drawn and written here; anything else, out of memory included, is
// the full renderer's to draw or report.
bool DrawnHere(const FolderOutput& Job, const ResolvedSetup& Setup, GlyphShelf& Shelf) {
    try {
        CachedArt Art;
        return Art.Load(Job.Input, Setup, Shelf) && WriteLeanDrawing(Art, Job.Output);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<LeanBatchResult> RenderLeanBatch(const RenderOptions& Options) {
    if (!LeanBatch(Options)) return std::nullopt;
    const std::optional<ResolvedSetup> Setup = RecordedSetup(Options);
    // A folder that cannot be made is the full renderer's to report.
    if (!Setup || !MakeFolder(Options.OutputFolder)) return std::nullopt;
    GlyphShelf Shelf;
    // Without the glyphs of the setup's own palette the full renderer would draw nearly all.
    if (!Shelf.Get(GlyphSetKey(Setup->FontKey, 0, false, Setup->Palette))) return std::nullopt;
    const std::vector<FolderOutput> Outputs = FolderOutputs(Options);
    BatchReport Report(Outputs.size());
    std::vector<char> Left(Outputs.size(), 0);
    std::atomic<size_t> Next{0};
    RunWorkers(WorkerCount(Options.Jobs, Outputs.size()), [&] {
        for (size_t I = Next++; I < Outputs.size(); I = Next++) {
            const FolderOutput& Job = Outputs[I];
            std::string Failure = Job.Failure;
            if (Failure.empty()) Failure = WhyNotArt(Job.Input).value_or("");
            if (Failure.empty() && !DrawnHere(Job, *Setup, Shelf)) {
                Left[I] = 1;
                continue;
            }
            Report.Done(Job.Input, Job.Input, Failure);
        }
    });
    LeanBatchResult Result;
    Result.Status = Report.AnyFailed() ? 1 : 0;
    for (size_t I = 0; I < Outputs.size(); ++I)
        if (Left[I]) Result.LeftOver.push_back(Outputs[I].Input);
    Result.Progress = {Report.Finished(), Outputs.size()};
    return Result;
}
