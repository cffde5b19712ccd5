// The key and contents of the setup record: the drawing setup a run of the renderer resolved from
// its command line and the settings file, kept in the cache on disk ($XDG_CACHE_HOME/quillomarde/
// setup) so that the lean path draws without reading the settings or asking Qt for the font. It is
// keyed by what the setup was resolved from (the options, the program's folder, the environment
// that places the settings file), and valid while the settings files it could come from are as
// they were. The full renderer writes it (setupwriting.h), the front reads it (setupreading.h).
#pragma once

#include "cacherecord.h"
#include "options.h"
#include "palette.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The folder of the cache that holds the setup records.
inline constexpr std::string_view SetupFolder = "setup";

struct ResolvedSetup {
    std::string FontKey; // the drawing font as the glyph cache's key names it
    TDosColors Palette{};
    bool AsArtAsks = false;
};

// What the setup of a run with these options is resolved from.
std::string SetupKey(const RenderOptions& Options);
// The platform the full renderer's Qt draws through: the one QT_QPA_PLATFORM names, else none on
// screen ("offscreen").
const char* RendererPlatform();
// The setup records' file of that key.
std::string SetupFileName(const std::string& Key);

std::vector<uint8_t> EncodeSetup(const ResolvedSetup& Setup);
std::optional<ResolvedSetup> DecodeSetup(std::span<const uint8_t> Bytes);
