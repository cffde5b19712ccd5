// The file -d writes for each input, and the folder made for them.
#include "folderoutputs.h"
#include "filenames.h"

#include <filesystem>
#include <set>

// "out//" and "a.png" give "out/a.png"; the root "/" keeps its slash, and an empty folder becomes
// "./".
std::string PathInFolder(const std::string& Folder, const std::string& Name) {
    std::string Path = Folder;
    while (Path.size() > 1 && Path.back() == '/')
        Path.pop_back();
    if (Path.empty()) Path = ".";
    if (Path.back() != '/') Path += '/';
    return Path + Name;
}

std::vector<FolderOutput> FolderOutputs(const RenderOptions& Options) {
    const std::string Extension = std::string(".") + ExportExtension(Options.Export.Format);
    std::vector<FolderOutput> Outputs;
    std::set<std::string> Names;
    for (const std::string& Input : Options.Inputs) {
        const std::string Name = FileNamePart(Input) + Extension;
        FolderOutput Output{Input, PathInFolder(Options.OutputFolder, Name), {}};
        // A repeated name still gets an entry, marked as failed, so the outputs match the inputs
        // one for one: of "a/x.ans" and "b/x.ans", the second is refused.
        if (!Names.insert(Name).second) {
            Output.Failure = "has the same file name as an earlier input; ";
            Output.Failure += Name;
            Output.Failure += " is not overwritten";
        }
        Outputs.push_back(std::move(Output));
    }
    return Outputs;
}

bool MakeFolder(const std::string& Folder) {
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    // Asks for the folder itself because create_directories also returns false when it already
    // exists.
    return std::filesystem::is_directory(Folder, Error);
}
