// The full renderer: the engine with Qt, for everything the lean path leaves (see front/main.cpp).
// Loaded by quillomarde-render when it hands over; its command line is the program's.
#include "artfile.h"
#include "batch.h"
#include "fontfallback.h"
#include "fullrendererentry.h"
#include "gifexport.h"
#include "options.h"
#include "settingsdrawing.h"
#include "settingsfile.h"
#include "setupkey.h"
#include "setupwriting.h"

#include <QGuiApplication>

#include <cstdio>
#include <system_error>
#include <thread>

namespace {

// Qt's own notices (a missing runtime folder and the like) are not the renderer's business: its
// output on standard error is one line per file that failed.
void QuietQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        std::fprintf(stderr, "quillomarde-render: %s\n", qPrintable(Message));
}

} // namespace

int QuillomardeRenderFull(int argc, char* argv[], void (*FontConfigRead)(),
                          const BatchProgress* Progress) {
    const ParsedCommandLine Command =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // The front has answered --help, --version and bad usage already.
    if (Command.What != ParsedCommandLine::Action::Render) return BadUsage(Command.Error);
    const RenderOptions& Options = Command.Options;
    const std::string Key = SetupKey(Options);

    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication App(argc, argv);
    FontConfigRead(); // the front's reading of it ran beside the loading of Qt and the above
    RegisterConsoleFontFallback();

    if (Options.SettingsFile && !NameExists(*Options.SettingsFile))
        return BadUsage("no settings file " + *Options.SettingsFile);
    // The viewer's settings file, or the one named: options set in the window apply here too.
    const std::string SettingsName = Options.SettingsFile.value_or(SettingsLocation().Read);
    const SettingsFile Settings(SettingsName);

    DrawingSetup Setup = SettingsDrawing(Settings.Drawing());
    if (Options.FontName) Setup.FontName = QString::fromStdString(*Options.FontName);
    if (Options.FontSize) Setup.FontSize = *Options.FontSize;
    if (Options.AsArtAsks) Setup.AsArtAsks = true;
    if (Options.Palette) {
        if (!IsDefaultPaletteName(*Options.Palette) && !Settings.HasSection(*Options.Palette))
            return BadUsage(
                "no palette " + *Options.Palette + " in " +
                (SettingsName.empty() ? "the settings: there is no settings file" : SettingsName));
        Setup.Palette = PaletteByName(Settings, *Options.Palette);
    }

    if (!Options.GifFile.empty()) return RenderGifCommand(Options, Setup);
    // Whatever becomes of the files, the setup is the one the next run of these options resolves:
    // recorded beside the drawing.
    std::thread Recording;
    try {
        Recording = std::thread([&] { WriteSetupRecord(Options, Key, Setup); });
    } catch (const std::system_error&) {
        WriteSetupRecord(Options, Key, Setup);
    }
    const int Status = RenderBatch(Options, Setup, Progress ? *Progress : BatchProgress{});
    if (Recording.joinable()) Recording.join();
    return Status;
}
