// The full renderer's runs over files, folders and packs: the jobs planned, then drawn by workers.
#include "batch.h"
#include "artinput.h"
#include "artpack.h"
#include "batchreport.h"
#include "filekinds.h"
#include "folderoutputs.h"
#include "workers.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace {

struct Job {
    std::string Input; // a file's name, or pack/entry path for an archive's entry
    std::string Output;
    std::string Failure;                               // set before drawing when the job cannot run
    std::shared_ptr<const std::vector<uint8_t>> Bytes; // an archive's entry, read
    std::string Shown = {}; // how the progress names it, when not by Input: the path written
};

// Archives inside archives are entered this deep (the outermost is depth 1).
constexpr int MaxPackDepth = 3;

// Collects the jobs of -r: the art files of folders and archives, each written under the output
// folder at its path from the input's own name.
class TreePlanner {
public:
    TreePlanner(const std::string& Folder, const std::string& Extension, std::vector<Job>& Jobs)
        : Folder(Folder), Extension(Extension), Jobs(Jobs) {}

    // Files of folders and packs that are not art (or packs nested too deep), left out.
    size_t Skipped = 0;

    void AddInput(const std::string& Input) {
        const std::filesystem::path Path(Input);
        std::string Name = Path.filename().string();
        if (Name.empty()) Name = Path.parent_path().filename().string(); // "folder/"
        std::error_code Error;
        if (std::filesystem::is_directory(Path, Error))
            AddFolder(Path, {Name});
        else if (IsPack(Input))
            AddPack(Archive::FromFile(Input), Input, {Name}, 1);
        else
            Add(Input, {Name}, nullptr, true);
    }

private:
    const std::string& Folder;
    const std::string& Extension; // ".png", ".txt" or ".html"
    std::vector<Job>& Jobs;
    std::set<std::string> Outputs;

    void AddFolder(const std::filesystem::path& Path, const std::vector<std::string>& Where) {
        std::vector<std::filesystem::path> Files;
        std::error_code Error;
        for (std::filesystem::recursive_directory_iterator
                 It(Path, std::filesystem::directory_options::skip_permission_denied, Error),
             End;
             It != End; It.increment(Error)) {
            if (Error) break;
            if (It->is_regular_file(Error)) Files.push_back(It->path());
        }
        if (Error)
            Jobs.push_back({Path.string(), {}, "cannot be walked: " + Error.message(), nullptr});
        std::sort(Files.begin(), Files.end());
        for (const std::filesystem::path& File : Files) {
            std::vector<std::string> Relative = Where;
            for (const auto& Part : File.lexically_relative(Path))
                Relative.push_back(Part.string());
            if (IsPack(File.string()))
                AddPack(Archive::FromFile(File.string()), File.string(), Relative, 1);
            else
                Add(File.string(), Relative, nullptr, false);
        }
    }

    void AddPack(const Archive& Pack, const std::string& Shown,
                 const std::vector<std::string>& Where, int Depth) {
        try {
            Pack.ForEachEntry([&](const ArchiveEntry& Entry, const Archive::ReadBytes& Read) {
                if (Entry.Folder) return true;
                std::vector<std::string> Relative = Where;
                for (std::string& Part : EntryPathParts(Entry.Name))
                    Relative.push_back(std::move(Part));
                const std::string EntryShown = Shown + "/" + Entry.Name;
                const bool Art = FileListKind(Entry.Name) == FileKind::Art;
                if (!Art && !(IsPack(Entry.Name) && Depth < MaxPackDepth)) {
                    ++Skipped;
                    return true;
                }
                std::vector<uint8_t> Bytes;
                try {
                    Bytes = Read();
                } catch (const ArchiveError& Error) {
                    Jobs.push_back({EntryShown, {}, Error.what(), nullptr});
                    return true;
                }
                if (Art)
                    Add(EntryShown, Relative,
                        std::make_shared<const std::vector<uint8_t>>(std::move(Bytes)), false);
                else
                    AddPack(Archive::FromBytes(std::move(Bytes), EntryShown), EntryShown, Relative,
                            Depth + 1);
                return true;
            });
        } catch (const ArchiveError& Error) {
            Jobs.push_back({Shown, {}, Error.what(), nullptr});
        }
    }

    // One art file; a file named on the command line is drawn whatever its name, as without -r.
    void Add(const std::string& Input, const std::vector<std::string>& Relative,
             std::shared_ptr<const std::vector<uint8_t>> Bytes, bool Named) {
        if (!Named && !Bytes && FileListKind(Input) != FileKind::Art) {
            ++Skipped;
            return;
        }
        std::string Path;
        for (const std::string& Part : Relative)
            for (const std::string& Safe : EntryPathParts(Part))
                Path += (Path.empty() ? "" : "/") + Safe;
        if (Path.empty()) Path = "unnamed";
        const std::string Name = Path + Extension;
        Job J{Input, PathInFolder(Folder, Name), {}, std::move(Bytes), Path};
        if (!Outputs.insert(Name).second)
            J.Failure =
                "has the same output name as an earlier file; " + Name + " is not overwritten";
        Jobs.push_back(std::move(J));
    }
};

// File managers name the file to thumbnail by URI ("file:///art/a%20b.ans"); other names are
// taken as they are.
std::string LocalName(const std::string& Input) {
    if (const std::optional<std::string> Name = InputFileName(Input)) return *Name;
    const QUrl Url(QString::fromStdString(Input));
    return Url.isLocalFile() ? QFile::encodeName(Url.toLocalFile()).toStdString() : Input;
}

struct Plan {
    std::vector<Job> Jobs;
    size_t Skipped = 0; // files of -r that are not art
};

Plan PlanJobs(const RenderOptions& Options) {
    Plan Planned;
    std::vector<Job>& Jobs = Planned.Jobs;
    if (!Options.OutputFile.empty()) {
        Jobs.push_back({LocalName(Options.Inputs.front()), Options.OutputFile, {}, nullptr});
        return Planned;
    }
    if (Options.Recursive) {
        const std::string Extension = std::string(".") + ExportExtension(Options.Export.Format);
        TreePlanner Planner(Options.OutputFolder, Extension, Jobs);
        for (const std::string& Input : Options.Inputs)
            Planner.AddInput(Input);
        Planned.Skipped = Planner.Skipped;
        return Planned;
    }
    for (FolderOutput& Output : FolderOutputs(Options))
        Jobs.push_back({std::move(Output.Input), std::move(Output.Output),
                        std::move(Output.Failure), nullptr});
    return Planned;
}

} // namespace

int RenderBatch(const RenderOptions& Options, const DrawingSetup& Setup, BatchProgress Earlier) {
    const Plan Planned = PlanJobs(Options);
    const std::vector<Job>& Jobs = Planned.Jobs;
    if (!Options.OutputFolder.empty() && !MakeFolder(Options.OutputFolder)) {
        std::fprintf(stderr, "quillomarde-render: cannot create the folder %s\n",
                     Options.OutputFolder.c_str());
        return 1;
    }
    BatchReport Report(Jobs.size(), Earlier);
    if (Jobs.empty()) { // -r over folders without art
        Report.Summary(Planned.Skipped);
        return 0;
    }
    std::atomic<size_t> Next{0};
    auto Work = [&] {
        ArtRenderer Renderer(Setup);
        Renderer.ThumbnailSize = Options.ThumbnailSize;
        Renderer.Export = Options.Export;
        // The next run of the same font draws from the glyphs this one drew, on the lean path.
        Renderer.KeepGlyphsOnDisk = Options.Export.Format == ExportFormat::Png;
        for (size_t I = Next++; I < Jobs.size(); I = Next++) {
            const Job& J = Jobs[I];
            std::string Failure = J.Failure;
            // -r writes into subfolders of the output folder, made as they are needed.
            if (Failure.empty() && Options.Recursive &&
                !MakeFolder(std::filesystem::path(J.Output).parent_path().string()))
                Failure = "cannot create the folder of " + J.Output;
            if (Failure.empty())
                Failure = (J.Bytes ? Renderer.RenderBytesToFile(J.Input, *J.Bytes, J.Output)
                                   : Renderer.RenderToFile(J.Input, J.Output))
                              .value_or("");
            Report.Done(J.Input, J.Shown.empty() ? J.Input : J.Shown, Failure);
        }
        Renderer.SaveGlyphs();
    };
    RunWorkers(WorkerCount(Options.Jobs, Jobs.size()), Work);
    if (Options.Recursive) Report.Summary(Planned.Skipped);
    return Report.AnyFailed() ? 1 : 0;
}
