// The renderer's command line.
#pragma once

#include "exportformat.h"

#include <optional>
#include <string>
#include <vector>

struct RenderOptions {
    std::optional<std::string> FontName;
    std::optional<int> FontSize;
    std::optional<std::string> Palette;
    std::optional<std::string> SettingsFile;
    int Jobs = 0;             // 0: one per core
    int ThumbnailSize = 0;    // --thumbnail: the first screen, scaled to fit this square
    bool Recursive = false;   // -r: folders walked and archives entered, with -d
    bool AsArtAsks = false;   // --as-art-asks: the SAUCE record's font, letters and aspect
    std::string OutputFile;   // -o: one input to this file ("-": standard output, text only)
    std::string OutputFolder; // -d: each input to OutputFolder/<name>.png (or .txt, .html)
    ExportChoice Export;      // --to and --colours: PNG, UTF-8 text or HTML
    std::string GifFile;      // --gif: the one input as an animated GIF
    int Baud = 0;             // --baud: the GIF shows the playback at this many bits a second
    std::vector<std::string> Inputs;
};

struct ParsedCommandLine {
    enum class Action { Render, Help, Version, Usage } What = Action::Usage;
    RenderOptions Options;
    std::string Error; // with Action::Usage
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& Arguments);

// The same command line (a valid one) with other inputs: its options as they were given, then
// Inputs; given its own inputs, the command line as it is.
std::vector<std::string> WithInputs(const std::vector<std::string>& Arguments,
                                    const std::vector<std::string>& Inputs);

extern const std::string UsageText;

// Reports a command line that cannot be run, with the usage text; the exit status, 2.
int BadUsage(const std::string& Error);
