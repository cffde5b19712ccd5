// The setup record's key, its file and its contents' encoding.
#include "setupkey.h"
#include "userfolders.h"

#include <cstdlib>

namespace {

void Add(std::string& Key, const char* Name, const std::optional<std::string>& Value) {
    Key += '|';
    Key += Name;
    if (Value) {
        Key += '=';
        Key += *Value;
    } else {
        Key += '-';
    }
}

std::optional<std::string> Environment(const char* Name) {
    const char* Value = std::getenv(Name);
    return Value ? std::optional<std::string>(Value) : std::nullopt;
}

} // namespace

std::string SetupKey(const RenderOptions& Options) {
    std::string Key = "setup|";
    Key += ProgramFolder();
    Add(Key, "font", Options.FontName);
    Add(Key, "size",
        Options.FontSize ? std::optional<std::string>(std::to_string(*Options.FontSize))
                         : std::nullopt);
    Add(Key, "palette", Options.Palette);
    Add(Key, "settings", Options.SettingsFile);
    Key += Options.AsArtAsks ? "|as-art-asks" : "|as-set";
    // What places the settings file, and the platform Qt draws fonts through.
    for (const char* Name : {"XDG_CONFIG_HOME", "HOME"})
        Add(Key, Name, Environment(Name));
    Add(Key, "QT_QPA_PLATFORM", std::string(RendererPlatform()));
    return Key;
}

const char* RendererPlatform() {
    const char* Given = std::getenv("QT_QPA_PLATFORM");
    return Given && *Given ? Given : "offscreen";
}

std::string SetupFileName(const std::string& Key) {
    return CachedRecordFileName(SetupFolder, Key);
}

std::vector<uint8_t> EncodeSetup(const ResolvedSetup& Setup) {
    RecordWriter W;
    W.Text(Setup.FontKey);
    for (const TDosColor& C : Setup.Palette) {
        W.U8(C.Red);
        W.U8(C.Green);
        W.U8(C.Blue);
    }
    W.U8(Setup.AsArtAsks);
    return std::move(W.Bytes);
}

std::optional<ResolvedSetup> DecodeSetup(std::span<const uint8_t> Bytes) {
    RecordReader R(Bytes);
    ResolvedSetup Setup;
    Setup.FontKey = R.Text();
    for (TDosColor& C : Setup.Palette) {
        C.Red = R.U8();
        C.Green = R.U8();
        C.Blue = R.U8();
    }
    const uint8_t Asks = R.U8();
    if (R.Failed() || !R.AtEnd() || Asks > 1 || Setup.FontKey.empty()) return std::nullopt;
    Setup.AsArtAsks = Asks;
    return Setup;
}
