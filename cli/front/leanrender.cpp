// The lean path's one entry: which runs it takes, and each file drawn here or left over.
#include "leanrender.h"
#include "artinput.h"
#include "cachedart.h"
#include "cachedpng.h"
#include "folderoutputs.h"
#include "glyphshelf.h"
#include "setupreading.h"
#include "workers.h"

#include <atomic>
#include <exception>
#include <optional>

namespace {

// What the lean path draws: PNGs written to files, of one input (-o: its whole drawing or its
// thumbnail) or of each input (-d, folders not walked); never text, GIFs or -r.
bool LeanKind(const RenderOptions& Options) {
    const bool OneFile = !Options.OutputFile.empty() && Options.OutputFile != "-";
    const bool Folder = !Options.OutputFolder.empty() && Options.ThumbnailSize == 0;
    return (OneFile || Folder) && Options.GifFile.empty() && !Options.Recursive &&
           Options.Export.Format == ExportFormat::Png;
}

// The files of a lean run, an input's each, in the order given: -o is a batch of one, its input
// read as file managers name it; nothing when that is a URI left to Qt's reading.
std::optional<std::vector<FolderOutput>> LeanFiles(const RenderOptions& Options) {
    if (!Options.OutputFolder.empty()) return FolderOutputs(Options);
    if (Options.Inputs.size() != 1) return std::nullopt;
    const std::optional<std::string> Input = InputFileName(Options.Inputs.front());
    if (!Input) return std::nullopt;
    return std::vector<FolderOutput>{{*Input, Options.OutputFile, {}}};
}

// Whether the file was drawn and written here; anything else, out of memory included, is the full
// renderer's to draw or report.
bool DrawnHere(const FolderOutput& File, int ThumbnailSize, const ResolvedSetup& Setup,
               GlyphShelf& Shelf) {
    try {
        CachedArt Art;
        if (!Art.Load(File.Input, Setup, Shelf)) return false;
        return ThumbnailSize > 0 ? WriteCachedThumbnail(Art, ThumbnailSize, File.Output)
                                 : WriteCachedDrawing(Art, File.Output);
    } catch (const std::exception&) {
        return false;
    }
}

// The files drawn in Setup by the workers; Report (-d's) hears of each file done here.
LeanOutcome DrawFiles(const RenderOptions& Options, const std::vector<FolderOutput>& Files,
                      const ResolvedSetup& Setup, GlyphShelf& Shelf, BatchReport* Report) {
    std::vector<char> Left(Files.size(), 0);
    std::atomic<size_t> Next{0};
    RunWorkers(WorkerCount(Options.Jobs, Files.size()), [&] {
        for (size_t I = Next++; I < Files.size(); I = Next++) {
            const FolderOutput& File = Files[I];
            std::string Failure = File.Failure;
            if (Failure.empty()) Failure = WhyNotArt(File.Input).value_or("");
            if (Failure.empty() && !DrawnHere(File, Options.ThumbnailSize, Setup, Shelf))
                Left[I] = 1;
            else if (!Report) // -o's file is drawn without a word; its failure is left over
                Left[I] = !Failure.empty();
            else
                Report->Done(File.Input, File.Input, Failure);
        }
    });
    LeanOutcome Outcome;
    for (size_t I = 0; I < Files.size(); ++I)
        if (Left[I]) Outcome.LeftOver.push_back(Options.Inputs[I]);
    if (Report) {
        Outcome.Status = Report->AnyFailed() ? 1 : 0;
        Outcome.Progress = {Report->Finished(), Files.size()};
    }
    return Outcome;
}

} // namespace

LeanOutcome RenderLean(const RenderOptions& Options) {
    const LeanOutcome Everything{0, Options.Inputs, {}};
    if (!LeanKind(Options)) return Everything;
    const bool Folder = !Options.OutputFolder.empty();
    std::optional<std::vector<FolderOutput>> Files;
    std::optional<ResolvedSetup> Setup;
    GlyphShelf Shelf;
    try {
        Files = LeanFiles(Options);
        Setup = ReadSetupRecord(Options);
        if (!Files || !Setup) return Everything;
        // A folder that cannot be made is the full renderer's to report.
        if (Folder && !MakeFolder(Options.OutputFolder)) return Everything;
        // Without the glyphs of the setup's own palette the full renderer would draw nearly all.
        if (!Shelf.Get(GlyphSetKey(Setup->FontKey, 0, false, Setup->Palette))) return Everything;
    } catch (const std::exception&) {
        return Everything; // out of memory and the like: the full renderer reports it
    }
    std::optional<BatchReport> Report;
    if (Folder) Report.emplace(Files->size());
    return DrawFiles(Options, *Files, *Setup, Shelf, Report ? &*Report : nullptr);
}
