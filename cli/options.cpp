/*
 * Turns the command line into a ParsedCommandLine, and holds the usage text and the way bad usage
 * is reported. ParseCommandLine reads the arguments from left to right, checking each value as it
 * comes, then checks how the options combine once all are known. The first fault found ends the
 * parse through UsageError, whose message the caller can pass to BadUsage for printing and the
 * exit status.
 */
#include "options.h"
#include "drawingdefaults.h"
#include "integertext.h"

#include <cstdio>

namespace {

// Stands before UsageText because that is built from it: within one file such objects are
// initialised in order of definition. The --size error uses it too, so help and message state the
// same limits.
const std::string SizeRange = std::to_string(MinFontSize) + " to " + std::to_string(MaxFontSize);

} // namespace

const std::string UsageText =
    "Usage: quillomarde-render [--font FAMILY] [--size POINTS] [--palette NAME] [--as-art-asks]\n"
    "                          [--settings FILE] [-j JOBS] [--to png|utf8|html]\n"
    "                          [--colours 16|256|24bit] (-o OUT INPUT | -d OUTDIR INPUT...)\n"
    "       quillomarde-render [options] -r -d OUTDIR INPUT...\n"
    "       quillomarde-render [options] --thumbnail SIZE -o OUT.png INPUT\n"
    "       quillomarde-render [options] --gif OUT.gif [--baud BPS] INPUT\n"
    "\n"
    "Draws ANSI art files as the Quillomarde viewer does and writes each drawing as a PNG, or\n"
    "its text as UTF-8 with colours for a terminal or as an HTML page.\n"
    "\n"
    "  -o OUT           write the one INPUT to OUT; \"-\" writes text to standard output\n"
    "  -d OUTDIR        write each INPUT to OUTDIR/<its file name>.png (.txt, .html)\n"
    "  -r               walk folders and enter archives (ZIP, RAR, 7z, LHA, tar...): each art\n"
    "                   file goes to OUTDIR/<its path from the INPUT's name>.png (.txt, .html)\n"
    "  --to FORMAT      png (the default): the drawing, pixel for pixel;\n"
    "                   utf8: the text in code page 437's characters, coloured by escape\n"
    "                   sequences, each row ending with a colour reset and a newline;\n"
    "                   html: one page of the text in its colours, the drawing font embedded\n"
    "  --colours N      with --to utf8: 16 (the default: the terminal's 16 colours), 256 (the\n"
    "                   nearest of xterm's 256) or 24bit (every colour exactly)\n"
    "  --thumbnail SIZE the first screen (80 x 25 cells at most) scaled to fit SIZE x SIZE\n"
    "                   pixels; INPUT may be a file URI (file:///...)\n"
    "  --gif OUT.gif    write the one INPUT as an animated GIF: blinking art (drawn as the art\n"
    "                   asks) shown and hidden in turn, other art as its still picture\n"
    "  --baud BPS       with --gif: ANSI, PCBoard or Avatar art as it would arrive over a\n"
    "                   modem at BPS bits a second, a frame each 1/25 s, the last held\n"
    "  --font FAMILY    font family (default: the settings file's, else \"" +
    std::string(DefaultFontName) +
    "\")\n"
    "  --size POINTS    font size, " +
    SizeRange + " (default: the settings file's, else " + std::to_string(DefaultFontSize) +
    ")\n"
    "  --palette NAME   a palette section of the settings file, or \"default\"\n"
    "  --as-art-asks    draw in the font, letter width and aspect the SAUCE record asks for\n"
    "                   (default: the settings file's as_art_asks, else off)\n"
    "  --settings FILE  settings file (default: the viewer's,\n"
    "                   $XDG_CONFIG_HOME/quillomarde/settings.ini)\n"
    "  -j JOBS          files drawn at once (default: one per core)\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "Exit status: 0 when every input was written, 1 when any failed, 2 for bad usage.\n";

namespace {

// Starts from a fresh result, so options read before the fault do not reach the caller.
ParsedCommandLine UsageError(const std::string& Error) {
    ParsedCommandLine Result;
    Result.What = ParsedCommandLine::Action::Usage;
    Result.Error = Error;
    return Result;
}

// Both bounds are allowed. Nothing comes back for text StrToInt does not read as well as for a
// number out of range, so callers give one message for both: with 1 to 4096, "4096" passes and
// "4097" does not.
std::optional<int> WholeNumberIn(const std::string& Text, int Low, int High) {
    const std::optional<int32_t> Value = StrToInt(Text);
    if (!Value || *Value < Low || *Value > High) return std::nullopt;
    return *Value;
}

} // namespace

// Returns the status instead of exiting, so that main can return it directly. The message comes
// before the usage text, and both go to standard error, which keeps standard output free for drawn
// text.
int BadUsage(const std::string& Error) {
    std::fprintf(stderr, "quillomarde-render: %s\n\n%s", Error.c_str(), UsageText.c_str());
    return 2;
}

// An option given twice keeps its last value, while inputs add up in the order given. Options and
// inputs may be mixed, since nothing about their combination is judged until the loop is done.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& Arguments) {
    ParsedCommandLine Result;
    RenderOptions& O = Result.Options;
    // The option values alone cannot tell a default from the same value typed out: "--to png"
    // names the default format, yet must still be refused beside --gif.
    struct {
        bool Format = false, Colours = false;
    } Chosen; // given on the command line
    for (size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Arg = Arguments[I];
        // Answered on the spot, so later arguments are not looked at, but an earlier fault wins:
        // "--help --bogus" shows the help, "--bogus --help" is a usage error.
        if (Arg == "--help" || Arg == "-h") {
            Result.What = ParsedCommandLine::Action::Help;
            return Result;
        }
        if (Arg == "--version") {
            Result.What = ParsedCommandLine::Action::Version;
            return Result;
        }
        if (Arg == "-r") {
            O.Recursive = true;
            continue;
        }
        if (Arg == "--as-art-asks") {
            O.AsArtAsks = true;
            continue;
        }
        // Each option named here needs its own branch below, because the last else takes whatever
        // remains as -d: a new name added only here would set the output folder.
        const bool TakesValue = Arg == "--font" || Arg == "--size" || Arg == "--palette" ||
                                Arg == "--settings" || Arg == "-j" || Arg == "-o" || Arg == "-d" ||
                                Arg == "--thumbnail" || Arg == "--gif" || Arg == "--baud" ||
                                Arg == "--to" || Arg == "--colours";
        if (!TakesValue) {
            // A lone "-" is one character long and so counts as an input, as does an empty
            // argument. A file whose name starts with a dash has to be given with a path, such as
            // "./-art.ans".
            if (Arg.size() > 1 && Arg[0] == '-') return UsageError("unknown option " + Arg);
            O.Inputs.push_back(Arg);
            continue;
        }
        // The next argument is the value whatever it looks like: "-o -r" names an output file "-r"
        // and does not turn on recursion.
        if (I + 1 == Arguments.size()) return UsageError(Arg + " needs a value");
        const std::string& Value = Arguments[++I];
        if (Arg == "--font") {
            O.FontName = Value;
        } else if (Arg == "--size") {
            O.FontSize = WholeNumberIn(Value, MinFontSize, MaxFontSize);
            if (!O.FontSize) return UsageError("--size takes a whole number from " + SizeRange);
        } else if (Arg == "--palette") {
            O.Palette = Value;
        } else if (Arg == "--settings") {
            O.SettingsFile = Value;
        } else if (Arg == "-j") {
            const std::optional<int> Jobs = WholeNumberIn(Value, 1, 1024);
            if (!Jobs) return UsageError("-j takes a whole number from 1 to 1024");
            O.Jobs = *Jobs;
        } else if (Arg == "--thumbnail") {
            const std::optional<int> Size = WholeNumberIn(Value, 1, 4096);
            if (!Size) return UsageError("--thumbnail takes a whole number from 1 to 4096");
            O.ThumbnailSize = *Size;
        } else if (Arg == "--gif") {
            O.GifFile = Value;
        } else if (Arg == "--baud") {
            const std::optional<int> Baud = WholeNumberIn(Value, 10, 100000000);
            if (!Baud) return UsageError("--baud takes a whole number from 10 to 100000000");
            O.Baud = *Baud;
        } else if (Arg == "--to") {
            const std::optional<ExportFormat> Format = ExportFormatNamed(Value);
            if (!Format) return UsageError("--to takes png, utf8 or html");
            O.Export.Format = *Format;
            Chosen.Format = true;
        } else if (Arg == "--colours") {
            const std::optional<TerminalColours> Colours = TerminalColoursNamed(Value);
            if (!Colours) return UsageError("--colours takes 16, 256 or 24bit");
            O.Export.Colours = *Colours;
            Chosen.Colours = true;
        } else if (Arg == "-o") {
            O.OutputFile = Value;
        } else {
            O.OutputFolder = Value;
        }
    }
    // Accepted rates start at 10, so a value above 0 means that --baud was given.
    if (O.Baud > 0 && O.GifFile.empty()) return UsageError("--baud takes --gif OUT.gif");
    // Tested after the loop so that the order does not matter: "--colours 256 --to utf8" is as
    // good as the reverse.
    if (Chosen.Colours && O.Export.Format != ExportFormat::Utf8)
        return UsageError("--colours takes --to utf8");
    // Has to come before the -o and -d rule below: a GIF run names its output with --gif alone,
    // leaves both of those empty and would be refused there.
    if (!O.GifFile.empty()) {
        if (!O.OutputFile.empty() || !O.OutputFolder.empty() || O.ThumbnailSize > 0 ||
            O.Recursive || Chosen.Format)
            return UsageError("--gif writes the one input: no -o, -d, -r, --thumbnail or --to");
        if (O.Inputs.size() != 1) return UsageError("--gif takes exactly one input");
        Result.What = ParsedCommandLine::Action::Render;
        return Result;
    }
    // Equal emptiness means both were given or neither was. An empty value, as in -o "", counts as
    // not given. Past this check exactly one of the two is set, which the checks below rely on.
    if (O.OutputFile.empty() == O.OutputFolder.empty())
        return UsageError("give either -o OUT or -d OUTDIR");
    if (O.Inputs.empty()) return UsageError("no input file");
    if (!O.OutputFile.empty() && O.Inputs.size() != 1)
        return UsageError("-o takes exactly one input; use -d for several");
    // With -o empty the run has -d, so this turns down thumbnails into a folder.
    if (O.ThumbnailSize > 0 && O.OutputFile.empty())
        return UsageError("--thumbnail takes -o OUT.png");
    if (O.ThumbnailSize > 0 && O.Export.Format != ExportFormat::Png)
        return UsageError("--thumbnail writes a PNG: no --to utf8 or html");
    // Also stops a thumbnail to "-", since the check above has already held thumbnails to PNG.
    if (O.OutputFile == "-" && O.Export.Format == ExportFormat::Png)
        return UsageError("-o - (standard output) takes --to utf8 or html");
    if (O.Recursive && O.OutputFolder.empty()) return UsageError("-r needs -d OUTDIR");
    Result.What = ParsedCommandLine::Action::Render;
    return Result;
}
