// quillomarde-render: the engine without widgets, drawing art files to PNG files.
#include "batch.h"
#include "fontconfigwarmup.h"
#include "gifexport.h"
#include "options.h"
#include "settingsfile.h"
#include "version.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {

int BadUsage(const std::string& Error) {
    std::fprintf(stderr, "quillomarde-render: %s\n\n%s", Error.c_str(), UsageText.c_str());
    return 2;
}

bool Exists(const std::string& Name) {
    struct stat Info {};
    return ::stat(Name.c_str(), &Info) == 0;
}

// Qt's own notices (a missing runtime folder and the like) are not the renderer's business: its
// output on standard error is one line per file that failed.
void QuietQtMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        std::fprintf(stderr, "quillomarde-render: %s\n", qPrintable(Message));
}

} // namespace

int main(int argc, char* argv[]) {
    const ParsedCommandLine Command =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (Command.What) {
    case ParsedCommandLine::Action::Help: std::fputs(UsageText.c_str(), stdout); return 0;
    case ParsedCommandLine::Action::Version:
        std::puts("quillomarde-render " QUILLOMARDE_VERSION);
        return 0;
    case ParsedCommandLine::Action::Usage: return BadUsage(Command.Error);
    case ParsedCommandLine::Action::Render: break;
    }
    const RenderOptions& Options = Command.Options;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    FontConfigWarmUp FontConfig; // after the last change to the environment, which it reads
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication App(argc, argv);
    FontConfig.Wait();
    RegisterConsoleFontFallback();

    if (Options.SettingsFile && !Exists(*Options.SettingsFile))
        return BadUsage("no settings file " + *Options.SettingsFile);
    // The viewer's settings file, or the one named: options set in the window apply here too.
    const std::string SettingsName = Options.SettingsFile.value_or(SettingsLocation().Read);
    const SettingsFile Settings(SettingsName);

    DrawingSetup Setup = SettingsDrawing(Settings);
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
    return RenderBatch(Options, Setup);
}
