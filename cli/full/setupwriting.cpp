// Writing the setup record the front reads on later runs.
#include "setupwriting.h"
#include "settingslocation.h"
#include "setupkey.h"
#include "version.h"

void WriteSetupRecord(const RenderOptions& Options, const std::string& Key,
                      const DrawingSetup& Setup) {
    if (Options.Export.Format != ExportFormat::Png) return;
    const std::string FileName = SetupFileName(Key);
    if (FileName.empty()) return;
    // The font as the glyph cache names it: an engine's, set up as the renderer's are.
    DrawingEngine Engine(Setup);
    CacheRecord Record;
    Record.Kind = RecordKind::Setup;
    Record.Key = Key;
    Record.Contents = EncodeSetup(
        {Engine.Box().Canvas.Font.toString().toStdString(), Setup.Palette, Setup.AsArtAsks});
    // The settings files the setup could have come from: another one found, or this one changed,
    // is another setup.
    const std::vector<std::string> Places =
        Options.SettingsFile
            ? std::vector<std::string>{*Options.SettingsFile}
            : std::vector<std::string>{SettingsFileBesideExecutable(), UserSettingsFile()};
    for (const std::string& Place : Places)
        Record.Sources.push_back(StampOf(Place));
    WriteRecord(FileName, Record, QUILLOMARDE_VERSION);
}
