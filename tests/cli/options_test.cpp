// The renderer's command line read without running it: the usage text as it is printed, the
// options each accepted line sets, and the error each refused line gets.
#include "folderoutputs.h"
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Action = ParsedCommandLine::Action;

// The whole text is compared, so a changed space, wrap or line order fails here. Neighbouring
// literals join into one string: "[--palette NAME] " and "[--as-art-asks]\n" are one printed line,
// split here just by the width of the source. The limits in the text, such as 6 to 100 for --size,
// are plain words; a changed limit has to be changed here and in the cases below.
TEST(CommandLine, TheUsageTextIsTheOneEveryReleaseHasPrinted) {
    EXPECT_EQ(
        UsageText,
        "Usage: quillomarde-render [--font FAMILY] [--size POINTS] [--palette NAME] "
        "[--as-art-asks]\n"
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
        "                   file goes to OUTDIR/<its path from the INPUT's name>.png (.txt, "
        ".html)\n"
        "  --to FORMAT      png (the default): the drawing, pixel for pixel;\n"
        "                   utf8: the text in code page 437's characters, coloured by escape\n"
        "                   sequences, each row ending with a colour reset and a newline;\n"
        "                   html: one page of the text in its colours, the drawing font embedded\n"
        "  --colours N      with --to utf8: 16 (the default: the terminal's 16 colours), 256 (the\n"
        "                   nearest of xterm's 256) or 24bit (every colour exactly)\n"
        "  --thumbnail SIZE the first screen (80 x 25 cells at most) scaled to fit SIZE x SIZE\n"
        "                   pixels; INPUT may be a file URI (file:///...)\n"
        "  --gif OUT.gif    write the one INPUT as an animated GIF: blinking art (drawn as the "
        "art\n"
        "                   asks) shown and hidden in turn, other art as its still picture\n"
        "  --baud BPS       with --gif: ANSI, PCBoard or Avatar art as it would arrive over a\n"
        "                   modem at BPS bits a second, a frame each 1/25 s, the last held\n"
        "  --font FAMILY    font family (default: the settings file's, else \"Classic Console\")\n"
        "  --size POINTS    font size, 6 to 100 (default: the settings file's, else 18)\n"
        "  --palette NAME   a palette section of the settings file, or \"default\"\n"
        "  --as-art-asks    draw in the font, letter width and aspect the SAUCE record asks for\n"
        "                   (default: the settings file's as_art_asks, else off)\n"
        "  --settings FILE  settings file (default: the viewer's,\n"
        "                   $XDG_CONFIG_HOME/quillomarde/settings.ini)\n"
        "  -j JOBS          files drawn at once (default: one per core)\n"
        "  --help           show this text\n"
        "  --version        show the version\n"
        "\n"
        "Exit status: 0 when every input was written, 1 when any failed, 2 for bad usage.\n");
}

// The fields of the options a command line sets, to compare at once.
auto Fields(const RenderOptions& O) {
    // The tuple holds copies, so it outlives O. A field left out of this list is not compared by
    // EachOptionSetsItsField: a new option has to be added here to be checked.
    return std::tuple(O.FontName, O.FontSize, O.Palette, O.SettingsFile, O.Jobs, O.ThumbnailSize,
                      O.Recursive, O.AsArtAsks, O.OutputFile, O.OutputFolder, O.Export.Format,
                      O.Export.Colours, O.GifFile, O.Baud, O.Inputs);
}

// One command line, without the program's name, and the complete options it must give, fields it
// does not mention included.
struct AcceptedCase {
    std::vector<std::string> Arguments;
    RenderOptions Options;
};

// Starts from default options and lets Set change some, so that an option which also disturbs a
// field it should leave alone fails the comparison. Set is a plain function pointer: the lambdas
// passed here can't capture anything.
RenderOptions With(void (*Set)(RenderOptions&)) {
    RenderOptions O;
    Set(O);
    return O;
}

TEST(CommandLine, EachOptionSetsItsField) {
    const AcceptedCase Cases[] = {
        {{"-o", "a.png", "a.ans"}, With([](RenderOptions& O) {
             O.OutputFile = "a.png";
             O.Inputs = {"a.ans"};
         })},
        {{"a.ans", "-d", "out", "-", "b.ans"}, With([](RenderOptions& O) {
             // Inputs are taken from both sides of -d and keep their order. A lone "-" among them
             // is an input, not an unknown option.
             O.OutputFolder = "out";
             O.Inputs = {"a.ans", "-", "b.ans"};
         })},
        {{"--font", "F", "--size", "6", "--palette", "P", "--settings", "s.ini", "-j", "1024",
          "--as-art-asks", "-r", "-d", "out", "a.ans"},
         With([](RenderOptions& O) {
             O.FontName = "F";
             // The lowest size accepted; 5 is refused in EachRefusedLineSaysWhy.
             O.FontSize = 6;
             O.Palette = "P";
             O.SettingsFile = "s.ini";
             // The highest count accepted; 1025 is refused below.
             O.Jobs = 1024;
             O.AsArtAsks = true;
             O.Recursive = true;
             O.OutputFolder = "out";
             O.Inputs = {"a.ans"};
         })},
        {{"--size", "100", "--size", "7", "--thumbnail", "4096", "-o", "t.png", "a.ans"},
         With([](RenderOptions& O) {
             O.FontSize = 7; // the last one given
             // The largest thumbnail accepted; 4097 is refused below.
             O.ThumbnailSize = 4096;
             O.OutputFile = "t.png";
             O.Inputs = {"a.ans"};
         })},
        {{"--to", "utf8", "--colours", "24bit", "-o", "-", "a.ans"}, With([](RenderOptions& O) {
             // Sets format and colours together: --colours is accepted only beside --to utf8.
             O.Export = {ExportFormat::Utf8, TerminalColours::TrueColour};
             O.OutputFile = "-";
             O.Inputs = {"a.ans"};
         })},
        {{"--to", "html", "-o", "-", "a.ans"}, With([](RenderOptions& O) {
             // The colours stay at their default, as --colours may not be given with html. Output
             // to "-" is accepted for this format too, while the default PNG refuses it.
             O.Export.Format = ExportFormat::Html;
             O.OutputFile = "-";
             O.Inputs = {"a.ans"};
         })},
        {{"--gif", "a.gif", "--baud", "10", "a.ans"}, With([](RenderOptions& O) {
             // The GIF's name is the output, so this line needs neither -o nor -d. The 10 below is
             // the lowest speed accepted.
             O.GifFile = "a.gif";
             O.Baud = 10;
             O.Inputs = {"a.ans"};
         })},
        {{"--font", "--help", "-o", "a.png", "a.ans"}, With([](RenderOptions& O) {
             // If the value were looked at as an option, the line would give Action::Help and fail
             // the check of What.
             O.FontName = "--help"; // a value, never an option
             O.OutputFile = "a.png";
             O.Inputs = {"a.ans"};
         })},
    };
    for (const AcceptedCase& C : Cases) {
        const ParsedCommandLine Parsed = ParseCommandLine(C.Arguments);
        EXPECT_EQ(Parsed.What, Action::Render) << C.Arguments.front() << ": " << Parsed.Error;
        EXPECT_EQ(Parsed.Error, "");
        // A failure shows only the line's first argument, not the field that differs; two of the
        // cases start with "--to". Each case needs at least one argument, since front() of an
        // empty vector is undefined.
        EXPECT_TRUE(Fields(Parsed.Options) == Fields(C.Options)) << C.Arguments.front();
    }
}

// --help and --version answer at once, before the rest is read; an error before them is reported.
TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    // Arguments are read from left to right and the first one that decides ends the reading. In
    // {"--version", "--size", "0"} the bad size is never reached; in {"--size", "0", "--version"}
    // the 0 is refused first and the version is not shown.
    const std::pair<std::vector<std::string>, Action> Cases[] = {
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"-o", "a.png", "--help", "--frobnicate"}, Action::Help},
        {{"--version", "--size", "0"}, Action::Version},
        {{"--version", "--help"}, Action::Version},
        {{"--help", "--version"}, Action::Help},
        {{"--frobnicate", "--help"}, Action::Usage},
        {{"--size", "0", "--version"}, Action::Usage},
    };
    for (const auto& [Arguments, What] : Cases)
        EXPECT_EQ(ParseCommandLine(Arguments).What, What) << Arguments.front();
}

// Errors in a single argument come before those of the line as a whole. {"--size", "101"} has
// neither output nor input, yet the size is what it reports; {"a.ans"} has no bad argument, so the
// missing output is reported.
TEST(CommandLine, EachRefusedLineSaysWhy) {
    // Some rules depend on an option having been given, not on its value: --gif refuses "--to png"
    // although png is the default, and html refuses "--colours 16" although 16 is the default.
    // Comparing the final fields with their defaults would miss both. With --gif alone the message
    // is the GIF's own, not "no input file".
    const std::pair<std::vector<std::string>, std::string> Cases[] = {
        {{}, "give either -o OUT or -d OUTDIR"},
        {{"a.ans"}, "give either -o OUT or -d OUTDIR"},
        {{"-o", "x.png"}, "no input file"},
        {{"-o", "x.png", "-d", "out", "a.ans"}, "give either -o OUT or -d OUTDIR"},
        {{"-o", "x.png", "a.ans", "b.ans"}, "-o takes exactly one input; use -d for several"},
        {{"--frobnicate", "-o", "x.png", "a.ans"}, "unknown option --frobnicate"},
        {{"-x"}, "unknown option -x"},
        {{"-o"}, "-o needs a value"},
        {{"a.ans", "-d"}, "-d needs a value"},
        {{"-o", "x.png", "a.ans", "--colours"}, "--colours needs a value"},
        {{"--size", "5", "-o", "x.png", "a.ans"}, "--size takes a whole number from 6 to 100"},
        {{"--size", "101"}, "--size takes a whole number from 6 to 100"},
        {{"--size", "abc"}, "--size takes a whole number from 6 to 100"},
        {{"-j", "0"}, "-j takes a whole number from 1 to 1024"},
        {{"-j", "1025"}, "-j takes a whole number from 1 to 1024"},
        {{"--thumbnail", "0"}, "--thumbnail takes a whole number from 1 to 4096"},
        {{"--thumbnail", "4097"}, "--thumbnail takes a whole number from 1 to 4096"},
        {{"--baud", "9"}, "--baud takes a whole number from 10 to 100000000"},
        {{"--baud", "100000001"}, "--baud takes a whole number from 10 to 100000000"},
        {{"--to", "pdf"}, "--to takes png, utf8 or html"},
        {{"--colours", "88"}, "--colours takes 16, 256 or 24bit"},
        {{"--baud", "2400", "-o", "x.png", "a.ans"}, "--baud takes --gif OUT.gif"},
        {{"--colours", "256", "-o", "x.png", "a.ans"}, "--colours takes --to utf8"},
        {{"--to", "html", "--colours", "16", "-o", "x.html", "a.ans"}, "--colours takes --to utf8"},
        {{"--gif", "x.gif", "-o", "x.png", "a.ans"},
         "--gif writes the one input: no -o, -d, -r, --thumbnail or --to"},
        {{"--gif", "x.gif", "-r", "a.ans"},
         "--gif writes the one input: no -o, -d, -r, --thumbnail or --to"},
        {{"--gif", "x.gif", "--to", "png", "a.ans"},
         "--gif writes the one input: no -o, -d, -r, --thumbnail or --to"},
        {{"--gif", "x.gif", "--thumbnail", "64", "a.ans"},
         "--gif writes the one input: no -o, -d, -r, --thumbnail or --to"},
        {{"--gif", "x.gif", "a.ans", "b.ans"}, "--gif takes exactly one input"},
        {{"--gif", "x.gif"}, "--gif takes exactly one input"},
        {{"--thumbnail", "64", "-d", "out", "a.ans"}, "--thumbnail takes -o OUT.png"},
        {{"--thumbnail", "64", "--to", "html", "-o", "x.html", "a.ans"},
         "--thumbnail writes a PNG: no --to utf8 or html"},
        {{"-o", "-", "a.ans"}, "-o - (standard output) takes --to utf8 or html"},
        {{"-r", "-o", "x.png", "a.ans"}, "-r needs -d OUTDIR"},
    };
    for (const auto& [Arguments, Error] : Cases) {
        const ParsedCommandLine Parsed = ParseCommandLine(Arguments);
        // The expected error labels a failure, because the first case has no arguments and front()
        // could not be called on it.
        EXPECT_EQ(Parsed.What, Action::Usage) << Error;
        EXPECT_EQ(Parsed.Error, Error);
    }
}

// The command line the lean path hands the files it left over with: the options as given, the
// values that look like inputs among them, then the inputs given; when it left them all, the
// command line as it was.
TEST(CommandLine, OtherInputsKeepEveryOption) {
    // The inputs are a.ans, b.ans, "-" and c.ans. The other bare words are values: 12, out, x.ans
    // and 2. Telling x.ans from an input takes knowing that --font has a value and --as-art-asks
    // has none.
    const std::vector<std::string> Given{"a.ans", "--size", "12",    "b.ans", "-d",
                                         "out",   "--font", "x.ans", "-",     "--as-art-asks",
                                         "-j",    "2",      "c.ans"};
    const std::vector<std::string> Expected{"--size",        "12", "-d", "out",   "--font", "x.ans",
                                            "--as-art-asks", "-j", "2",  "c.ans", "-"};
    // The new inputs go to the end in the order passed, c.ans before "-", though Given has them
    // the other way round.
    EXPECT_EQ(WithInputs(Given, {"c.ans", "-"}), Expected);
    // With the full list of inputs nothing moves: each stays between the options where it stood.
    EXPECT_EQ(WithInputs(Given, {"a.ans", "b.ans", "-", "c.ans"}), Given);
    // Parsing the rewritten line must give the same as parsing the given one and replacing its
    // inputs. This catches an option that was lost or parted from its value.
    RenderOptions Options = ParseCommandLine(Given).Options;
    Options.Inputs = {"c.ans", "-"};
    const RenderOptions Again = ParseCommandLine(Expected).Options;
    // Compares the inputs and the five fields that Given sets. The ties hold references, which is
    // fine as both options are named variables.
    EXPECT_EQ(std::tie(Again.Inputs, Again.FontName, Again.FontSize, Again.OutputFolder, Again.Jobs,
                       Again.AsArtAsks),
              std::tie(Options.Inputs, Options.FontName, Options.FontSize, Options.OutputFolder,
                       Options.Jobs, Options.AsArtAsks));
}

// Where -d writes each input: its file name and the format's extension in the folder, joined as
// Qt joins them; a second input of the same name is refused, not written over the first.
TEST(CommandLine, EachInputOfAFolderRunHasItsOutput) {
    // Slashes at the end shrink to one separator, "out//" giving "out/x.png", but those inside, as
    // in "a//b", are kept. The root does not get a second slash, and an empty folder means the
    // current one, not the root.
    const std::pair<std::string, std::string> Joined[] = {
        {"out", "out/x.png"},     {"out/", "out/x.png"}, {"out//", "out/x.png"},
        {"./out", "./out/x.png"}, {"/", "/x.png"},       {"a//b", "a//b/x.png"},
        {"", "./x.png"},
    };
    for (const auto& [Folder, Path] : Joined)
        EXPECT_EQ(PathInFolder(Folder, "x.png"), Path) << Folder;

    // a/b.ans and d/b.ans differ only in their folders, which the output name drops, so they
    // collide. "/" has no file name at all.
    RenderOptions Options =
        ParseCommandLine({"--to", "html", "-d", "out/", "a/b.ans", "c.asc", "d/b.ans", "/"})
            .Options;
    const std::vector<FolderOutput> Outputs = FolderOutputs(Options);
    // Stops the test here on a wrong count, before the indexing below could run past the end.
    // Outputs has one entry for each input, in their order, the refused one included.
    ASSERT_EQ(Outputs.size(), 4u);
    EXPECT_EQ(Outputs[0].Output, "out/b.ans.html");
    EXPECT_EQ(Outputs[1].Output, "out/c.asc.html");
    // The first of the two keeps its output and the later one gets the failure. The message names
    // the file without its folder.
    EXPECT_EQ(Outputs[2].Failure,
              "has the same file name as an earlier input; b.ans.html is not overwritten");
    // The empty file name of "/" leaves just the extension, and this is not a failure.
    EXPECT_EQ(Outputs[3].Output, "out/.html");
    // Entry 2 is left out, being the one refused.
    for (size_t I : {0u, 1u, 3u})
        EXPECT_EQ(Outputs[I].Failure, "") << I;
}

} // namespace
