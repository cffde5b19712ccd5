// Where -d writes each input when folders are not walked: OUTDIR/<the input's file name>.png (or
// .txt, .html). The full renderer and the lean path name their files alike from here.
#pragma once

#include "options.h"

#include <string>
#include <vector>

struct FolderOutput {
    std::string Input;
    std::string Output;
    std::string Failure; // set when the output would overwrite an earlier input's
};

// Every input with its output, in the order given.
std::vector<FolderOutput> FolderOutputs(const RenderOptions& Options);

// Name in Folder, as Qt joins them: the folder's trailing slashes are not repeated.
std::string PathInFolder(const std::string& Folder, const std::string& Name);

// Makes Folder and the folders above it as needed; whether it is a folder now.
bool MakeFolder(const std::string& Folder);
