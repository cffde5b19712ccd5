// Reading the renderer's command line, and its usage text.
#include "options.h"
#include "drawingdefaults.h"
#include "integertext.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string SizeRange = std::to_string(MinFontSize) + " to " + std::to_string(MaxFontSize);

// The command line as it is read: the result so far, and which of the choices with a default
// were given.
struct Reading {
    ParsedCommandLine Result;
    bool FormatChosen = false;
    bool ColoursChosen = false;
    RenderOptions& Options() { return Result.Options; }
};

// What an option does with its value ("" for one that takes none), given the name it was called
// by: the usage error when the value is refused.
using UsageProblem = std::optional<std::string>;
using OptionEffect = UsageProblem (*)(Reading&, const std::string& Name, const std::string& Value);

struct OptionRow {
    std::vector<std::string> Names; // the first is the one the usage text shows
    std::string ValueName;          // in the usage text; empty: the option takes no value
    std::string Help;               // its lines in the usage text, a newline between them
    OptionEffect Effect;
};

// The value kept as it is given.
template <auto Field> UsageProblem Keep(Reading& R, const std::string&, const std::string& Value) {
    R.Options().*Field = Value;
    return std::nullopt;
}

// A switch: the option alone turns it on.
template <auto Field> UsageProblem TurnOn(Reading& R, const std::string&, const std::string&) {
    R.Options().*Field = true;
    return std::nullopt;
}

// A whole number from Low to High.
template <auto Field, int Low, int High>
UsageProblem WholeNumber(Reading& R, const std::string& Name, const std::string& Value) {
    const std::optional<int32_t> Number = StrToInt(Value);
    if (!Number || *Number < Low || *Number > High) {
        std::string Problem = Name;
        Problem += " takes a whole number from ";
        Problem += std::to_string(Low);
        Problem += " to ";
        Problem += std::to_string(High);
        return Problem;
    }
    R.Options().*Field = *Number;
    return std::nullopt;
}

// An answer in place of a drawing: --help, --version.
template <ParsedCommandLine::Action What>
UsageProblem Answer(Reading& R, const std::string&, const std::string&) {
    R.Result.What = What;
    return std::nullopt;
}

using Opt = RenderOptions;

// Every option, in the order the usage text lists them.
const std::vector<OptionRow> OptionTable = {
    {{"-o"},
     "OUT",
     "write the one INPUT to OUT; \"-\" writes text to standard output",
     Keep<&Opt::OutputFile>},
    {{"-d"},
     "OUTDIR",
     "write each INPUT to OUTDIR/<its file name>.png (.txt, .html)",
     Keep<&Opt::OutputFolder>},
    {{"-r"},
     "",
     "walk folders and enter archives (ZIP, RAR, 7z, LHA, tar...): each art\n"
     "file goes to OUTDIR/<its path from the INPUT's name>.png (.txt, .html)",
     TurnOn<&Opt::Recursive>},
    {{"--to"},
     "FORMAT",
     "png (the default): the drawing, pixel for pixel;\n"
     "utf8: the text in code page 437's characters, coloured by escape\n"
     "sequences, each row ending with a colour reset and a newline;\n"
     "html: one page of the text in its colours, the drawing font embedded",
     [](Reading& R, const std::string&, const std::string& Value) -> UsageProblem {
         const std::optional<ExportFormat> Format = ExportFormatNamed(Value);
         if (!Format) return "--to takes png, utf8 or html";
         R.Options().Export.Format = *Format;
         R.FormatChosen = true;
         return std::nullopt;
     }},
    {{"--colours"},
     "N",
     "with --to utf8: 16 (the default: the terminal's 16 colours), 256 (the\n"
     "nearest of xterm's 256) or 24bit (every colour exactly)",
     [](Reading& R, const std::string&, const std::string& Value) -> UsageProblem {
         const std::optional<TerminalColours> Colours = TerminalColoursNamed(Value);
         if (!Colours) return "--colours takes 16, 256 or 24bit";
         R.Options().Export.Colours = *Colours;
         R.ColoursChosen = true;
         return std::nullopt;
     }},
    {{"--thumbnail"},
     "SIZE",
     "the first screen (80 x 25 cells at most) scaled to fit SIZE x SIZE\n"
     "pixels; INPUT may be a file URI (file:///...)",
     WholeNumber<&Opt::ThumbnailSize, 1, 4096>},
    {{"--gif"},
     "OUT.gif",
     "write the one INPUT as an animated GIF: blinking art (drawn as the art\n"
     "asks) shown and hidden in turn, other art as its still picture",
     Keep<&Opt::GifFile>},
    {{"--baud"},
     "BPS",
     "with --gif: ANSI, PCBoard or Avatar art as it would arrive over a\n"
     "modem at BPS bits a second, a frame each 1/25 s, the last held",
     WholeNumber<&Opt::Baud, 10, 100000000>},
    {{"--font"},
     "FAMILY",
     std::string("font family (default: the settings file's, else \"") + DefaultFontName + "\")",
     Keep<&Opt::FontName>},
    {{"--size"},
     "POINTS",
     std::string("font size, ") + SizeRange + " (default: the settings file's, else " +
         std::to_string(DefaultFontSize) + ")",
     WholeNumber<&Opt::FontSize, MinFontSize, MaxFontSize>},
    {{"--palette"},
     "NAME",
     "a palette section of the settings file, or \"default\"",
     Keep<&Opt::Palette>},
    {{"--as-art-asks"},
     "",
     "draw in the font, letter width and aspect the SAUCE record asks for\n"
     "(default: the settings file's as_art_asks, else off)",
     TurnOn<&Opt::AsArtAsks>},
    {{"--settings"},
     "FILE",
     "settings file (default: the viewer's,\n"
     "$XDG_CONFIG_HOME/quillomarde/settings.ini)",
     Keep<&Opt::SettingsFile>},
    {{"-j"},
     "JOBS",
     "files drawn at once (default: one per core)",
     WholeNumber<&Opt::Jobs, 1, 1024>},
    {{"--help", "-h"}, "", "show this text", Answer<ParsedCommandLine::Action::Help>},
    {{"--version"}, "", "show the version", Answer<ParsedCommandLine::Action::Version>},
};

const OptionRow* OptionNamed(const std::string& Name) {
    for (const OptionRow& Row : OptionTable)
        for (const std::string& Alias : Row.Names)
            if (Alias == Name) return &Row;
    return nullptr;
}

// The options' lines of the usage text: each name and value in a column of its own, the help
// beside it, its further lines under its first.
std::string OptionLines() {
    constexpr size_t NameColumn = 17;
    const std::string Indent(2 + NameColumn, ' ');
    std::string Lines;
    for (const OptionRow& Row : OptionTable) {
        std::string Name = Row.Names.front();
        if (!Row.ValueName.empty()) Name += " " + Row.ValueName;
        Name.resize(std::max(NameColumn, Name.size() + 1), ' ');
        Lines += "  " + Name;
        for (const char Letter : Row.Help) {
            Lines += Letter;
            if (Letter == '\n') Lines += Indent;
        }
        Lines += '\n';
    }
    return Lines;
}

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
    "\n" +
    OptionLines() +
    "\n"
    "Exit status: 0 when every input was written, 1 when any failed, 2 for bad usage.\n";

namespace {

ParsedCommandLine UsageError(const std::string& Error) {
    ParsedCommandLine Result;
    Result.What = ParsedCommandLine::Action::Usage;
    Result.Error = Error;
    return Result;
}

} // namespace

int BadUsage(const std::string& Error) {
    std::fprintf(stderr, "quillomarde-render: %s\n\n%s", Error.c_str(), UsageText.c_str());
    return 2;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& Arguments) {
    Reading Read;
    for (size_t I = 0; I < Arguments.size(); ++I) {
        const std::string& Arg = Arguments[I];
        const OptionRow* Row = OptionNamed(Arg);
        if (!Row) {
            if (Arg.size() > 1 && Arg[0] == '-') return UsageError("unknown option " + Arg);
            Read.Options().Inputs.push_back(Arg);
            continue;
        }
        std::string Value;
        if (!Row->ValueName.empty()) {
            if (I + 1 == Arguments.size()) return UsageError(Arg + " needs a value");
            Value = Arguments[++I];
        }
        if (const UsageProblem Problem = Row->Effect(Read, Arg, Value)) return UsageError(*Problem);
        // --help and --version answer at once, whatever follows.
        if (Read.Result.What != ParsedCommandLine::Action::Usage) return Read.Result;
    }
    const RenderOptions& O = Read.Options();
    if (O.Baud > 0 && O.GifFile.empty()) return UsageError("--baud takes --gif OUT.gif");
    if (Read.ColoursChosen && O.Export.Format != ExportFormat::Utf8)
        return UsageError("--colours takes --to utf8");
    if (!O.GifFile.empty()) {
        if (!O.OutputFile.empty() || !O.OutputFolder.empty() || O.ThumbnailSize > 0 ||
            O.Recursive || Read.FormatChosen)
            return UsageError("--gif writes the one input: no -o, -d, -r, --thumbnail or --to");
        if (O.Inputs.size() != 1) return UsageError("--gif takes exactly one input");
        Read.Result.What = ParsedCommandLine::Action::Render;
        return Read.Result;
    }
    if (O.OutputFile.empty() == O.OutputFolder.empty())
        return UsageError("give either -o OUT or -d OUTDIR");
    if (O.Inputs.empty()) return UsageError("no input file");
    if (!O.OutputFile.empty() && O.Inputs.size() != 1)
        return UsageError("-o takes exactly one input; use -d for several");
    if (O.ThumbnailSize > 0 && O.OutputFile.empty())
        return UsageError("--thumbnail takes -o OUT.png");
    if (O.ThumbnailSize > 0 && O.Export.Format != ExportFormat::Png)
        return UsageError("--thumbnail writes a PNG: no --to utf8 or html");
    if (O.OutputFile == "-" && O.Export.Format == ExportFormat::Png)
        return UsageError("-o - (standard output) takes --to utf8 or html");
    if (O.Recursive && O.OutputFolder.empty()) return UsageError("-r needs -d OUTDIR");
    Read.Result.What = ParsedCommandLine::Action::Render;
    return Read.Result;
}

std::vector<std::string> WithInputs(const std::vector<std::string>& Arguments,
                                    const std::vector<std::string>& Inputs) {
    std::vector<std::string> Result, Given;
    for (size_t I = 0; I < Arguments.size(); ++I) {
        const OptionRow* Row = OptionNamed(Arguments[I]);
        if (!Row) {
            Given.push_back(Arguments[I]);
            continue;
        }
        Result.push_back(Arguments[I]);
        if (!Row->ValueName.empty() && I + 1 < Arguments.size()) Result.push_back(Arguments[++I]);
    }
    if (Given == Inputs) return Arguments;
    Result.insert(Result.end(), Inputs.begin(), Inputs.end());
    return Result;
}
