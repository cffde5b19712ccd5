// The renderer's lean path and the cache on disk it draws from: a run that finds the setup and the
// glyphs an earlier run left draws without Qt, and its pictures are the full renderer's byte for
// byte; a cache that is damaged, or whose settings changed, is not trusted. The lean path is called
// in this process, as the front calls it, to tell what it drew from what it left.
#include "../common/environmentsetting.h"
#include "../engine/engine_fixture.h"
#include "fontfallback.h"
#include "leanrender.h"
#include "setupkey.h"
#include "userfolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace {

QString Q(const std::string& S) {
    return QString::fromStdString(S);
}

std::string ReadAll(const std::string& Name) {
    std::ifstream File(Name, std::ios::binary);
    EXPECT_TRUE(File.is_open()) << Name;
    return std::string(std::istreambuf_iterator<char>(File), {});
}

// Art of every kind of cell the lean path draws: all 256 bytes in bright and dark colours,
// blinking cells, shades and lines, rows of different lengths.
std::string EveryByte() {
    std::string Art = "\033[1;33;44m Bright \033[0;31;47m\xDB\xB0\xB1\xB2\033[5;42m blink \r\n"
                      "\033[36m\xC9\xCD\xCD\xBB\033[K\r\n\033[0m plain\r\n";
    for (int Byte = 0; Byte < 256; ++Byte) {
        if (Byte == 27 || Byte == 26 || Byte == '\r' || Byte == '\n' || Byte == 8 || Byte == 9)
            continue;
        if (Byte % 32 == 0)
            Art += "\r\n\033[" + std::to_string(30 + Byte / 32 % 8) + ";4" +
                   std::to_string(7 - Byte / 32 % 8) + "m";
        Art += char(Byte);
    }
    return Art;
}

class LeanPathTest : public testing::Test {
protected:
    TempFolder Folder;
    std::string Cache = Folder.Path("cache");
    EnvironmentSetting CacheHome{"XDG_CACHE_HOME",
                                 Cache.c_str()}; // for the lean path in this process
    std::string Settings = Folder.Write("settings.ini", "[MINE]\n01=10,20,30\n04=200,0,100\n");
    std::string Art = Folder.Write("art.ans", EveryByte());

    struct Outcome {
        int ExitCode;
        std::string Err;
    };

    void SetUp() override {
        // The setup records are keyed by the program's folder: this process reads the renderer's.
        ASSERT_EQ(ProgramFolder(), std::filesystem::canonical(RENDERER).parent_path().string());
    }

    // The lean path of the renderer on these arguments, called here; files and failures it
    // reports are as the renderer's.
    static LeanOutcome Lean(const QStringList& Arguments) {
        std::vector<std::string> Line;
        for (const QString& Argument : Arguments)
            Line.push_back(Argument.toStdString());
        const ParsedCommandLine Command = ParseCommandLine(Line);
        EXPECT_EQ(Command.What, ParsedCommandLine::Action::Render) << Command.Error;
        return RenderLean(Command.Options);
    }

    // The renderer on these arguments with the cache in Cache.
    Outcome Run(const QStringList& Arguments) {
        QProcess Renderer;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("XDG_CACHE_HOME", Q(Cache));
        Renderer.setProcessEnvironment(Environment);
        Renderer.start(RENDERER, Arguments);
        EXPECT_TRUE(Renderer.waitForFinished(120000));
        return {Renderer.exitCode(), Renderer.readAllStandardError().toStdString()};
    }

    // The same on a terminal, which script(1) gives it; what the terminal showed, in Err.
    Outcome RunOnATerminal(const QStringList& Arguments) {
        QStringList Quoted{RENDERER};
        for (const QString& Argument : Arguments)
            Quoted << "'" + Argument + "'";
        QProcess Script;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("XDG_CACHE_HOME", Q(Cache));
        Script.setProcessEnvironment(Environment);
        Script.start("script", {"-qec", Quoted.join(' '), "/dev/null"});
        EXPECT_TRUE(Script.waitForFinished(120000));
        return {Script.exitCode(), Script.readAllStandardOutput().toStdString()};
    }

    // The picture the renderer writes of Art with Options (PNG bytes), and whether the lean path
    // drew it.
    std::pair<std::string, bool> Picture(const QStringList& Options) {
        const std::string Png = Folder.Path("out.png");
        QFile::remove(Q(Png));
        const QStringList Arguments =
            QStringList{"--settings", Q(Settings)} + Options + QStringList{"-o", Q(Png), Q(Art)};
        const LeanOutcome Left = Lean(Arguments);
        EXPECT_EQ(Left.Status, 0);
        const bool Drawn = Left.LeftOver.empty();
        if (!Drawn) {
            EXPECT_EQ(Left.LeftOver, std::vector<std::string>{Art});
            const Outcome R = Run(Arguments);
            EXPECT_EQ(R.ExitCode, 0) << R.Err;
        }
        return {ReadAll(Png), Drawn};
    }

    // The files of two folders: the same names, each the same bytes.
    static void ExpectSameFiles(const std::string& Place, const std::string& Expected) {
        auto Files = [](const std::string& Folder) {
            std::map<std::string, std::string> Found;
            for (const auto& Entry : std::filesystem::directory_iterator(Folder))
                Found[Entry.path().filename().string()] = ReadAll(Entry.path().string());
            return Found;
        };
        const std::map<std::string, std::string> These = Files(Place), Those = Files(Expected);
        std::vector<std::string> Names, ExpectedNames;
        for (const auto& [Name, Bytes] : These)
            Names.push_back(Name);
        for (const auto& [Name, Bytes] : Those) {
            ExpectedNames.push_back(Name);
            const auto Found = These.find(Name);
            EXPECT_TRUE(Found != These.end() && Found->second == Bytes) << Name << " differs";
        }
        EXPECT_EQ(Names, ExpectedNames);
    }

    std::vector<std::string> CacheFiles(const char* Kind) const {
        std::vector<std::string> Files;
        const std::filesystem::path Place = Cache + "/quillomarde/" + Kind;
        if (std::filesystem::exists(Place))
            for (const auto& Entry : std::filesystem::directory_iterator(Place))
                Files.push_back(Entry.path().string());
        return Files;
    }
};

// The first run draws with Qt and fills the cache; the second draws from the cache alone. Both
// pictures are byte for byte the picture the full renderer draws without a cache, and its pixels
// the engine's own drawing, for console and proportional fonts at small and large sizes (boxes of
// 32-bit pixels and of a byte a pixel) and in two palettes.
TEST_F(LeanPathTest, DrawsTheFullRenderersPicturesByteForByte) {
    struct Row {
        const char* Font;
        int Size;
        const char* Palette;
    };
    for (const Row& R : std::vector<Row>{{FallbackFontName, 12, "default"},
                                         {FallbackFontName, 18, "mine"},
                                         {"DejaVu Sans", 14, "default"},
                                         {"DejaVu Sans Mono", 9, "mine"},
                                         {FallbackFontName, 60, "mine"},
                                         {"DejaVu Sans", 50, "default"}}) {
        SCOPED_TRACE(std::string(R.Font) + " " + std::to_string(R.Size) + " " + R.Palette);
        std::filesystem::remove_all(Cache);
        const QStringList Options{"--font",    R.Font,   "--size", QString::number(R.Size),
                                  "--palette", R.Palette};
        const auto [Cold, ColdLean] = Picture(Options);
        const auto [Warm, WarmLean] = Picture(Options);
        EXPECT_FALSE(ColdLean);
        EXPECT_TRUE(WarmLean);
        EXPECT_EQ(Warm, Cold);

        QFont Font;
        TANSIPaintbox Box(&Font);
        Box.ApplyFont();
        UseFontFamily(Box.Canvas.Font, R.Font);
        Box.Canvas.Font.setPointSize(R.Size);
        TDosColors Mine{};
        Mine[1] = {10, 20, 30};
        Mine[4] = {200, 0, 100};
        Box.FPalette = std::string(R.Palette) == "mine" ? Mine : DefaultPalette();
        Box.Reset();
        ASSERT_TRUE(Box.LoadFromFile(Art));
        Box.Render();
        EXPECT_EQ(
            QImage::fromData(QByteArray::fromStdString(Cold)).convertToFormat(QImage::Format_RGB32),
            Box.Bitmap());
    }
}

// A run the lean path leaves to the full renderer draws from the glyphs on disk too: nine-pixel
// letters asked for by the art. Its picture is the one drawn without a cache.
TEST_F(LeanPathTest, TheFullRendererDrawsFromTheCacheAsWithout) {
    std::string Record = SauceRecord({});
    Record[105] = 0x04; // nine-pixel letters
    Art = Folder.Write("asks.ans", EveryByte() + "\x1A" + Record);
    const QStringList Options{"--font", FallbackFontName, "--size", "16", "--as-art-asks"};
    const auto [Cold, ColdLean] = Picture(Options);
    EXPECT_FALSE(CacheFiles("glyphs").empty());
    const auto [Warm, WarmLean] = Picture(Options);
    EXPECT_FALSE(WarmLean);
    EXPECT_EQ(Warm, Cold);
}

// Thumbnails come from the cache too, scaled down and up, cut to the first screen's columns and
// rows or smaller than it: byte for byte those the full renderer draws.
TEST_F(LeanPathTest, ThumbnailsAreDrawnFromTheCacheByteForByte) {
    struct Row {
        std::string Art;
        const char* Size;
    };
    const std::string Wide = "\033[1;36;41m" + std::string(150, '\xB1') + "\r\n" + EveryByte();
    for (const Row& R : std::vector<Row>{{EveryByte(), "128"},
                                         {EveryByte(), "33"},
                                         {Wide, "256"},
                                         {"\033[1;33;44mOne row\xDB\xB2", "128"},
                                         {"\033[35m\xDB", "64"}}) {
        SCOPED_TRACE(R.Art.substr(0, 12) + " at " + R.Size);
        Art = Folder.Write("thumbnail.ans", R.Art);
        std::filesystem::remove_all(Cache);
        const QStringList Options{"--font", FallbackFontName, "--size",
                                  "16",     "--thumbnail",    R.Size};
        const auto [Cold, ColdLean] = Picture(Options);
        const auto [Warm, WarmLean] = Picture(Options);
        EXPECT_FALSE(ColdLean);
        EXPECT_TRUE(WarmLean);
        EXPECT_EQ(Warm, Cold);
    }
}

// Whatever happened to a cache file (cut short anywhere, a byte changed, another file in its
// place), the run draws the same picture and writes the file again, which the next run trusts.
TEST_F(LeanPathTest, DamagedCacheFilesAreIgnoredAndWrittenAgain) {
    const QStringList Options{"--font", FallbackFontName, "--size", "12"};
    const std::string Expected = Picture(Options).first;
    ASSERT_TRUE(Picture(Options).second);
    using Damage = std::function<std::string(const std::string&)>;
    const std::vector<std::pair<const char*, Damage>> Damages{
        {"empty", [](const std::string&) { return std::string(); }},
        {"first half", [](const std::string& B) { return B.substr(0, B.size() / 2); }},
        {"last byte lost", [](const std::string& B) { return B.substr(0, B.size() - 1); }},
        {"a byte changed",
         [](const std::string& B) {
             std::string C = B;
             C[C.size() / 3] = char(C[C.size() / 3] ^ 0x10);
             return C;
         }},
        {"a picture instead", [&](const std::string&) { return Expected; }}};
    for (const char* Kind : {"glyphs", "setup"})
        for (const auto& [Name, Damaged] : Damages) {
            SCOPED_TRACE(std::string(Kind) + ": " + Name);
            const std::vector<std::string> Files = CacheFiles(Kind);
            ASSERT_EQ(Files.size(), 1u);
            Folder.Write(std::filesystem::relative(Files[0], Folder.Path("")).string(),
                         Damaged(ReadAll(Files[0])));
            const auto [Drawn, Lean] = Picture(Options);
            EXPECT_FALSE(Lean);
            EXPECT_EQ(Drawn, Expected);
            EXPECT_TRUE(Picture(Options).second);
        }
}

// Art in one foreground and background colour pair, all its own.
std::string ArtInColours(int Foreground, int Background) {
    return "\033[" + std::to_string(30 + Foreground) + ";" + std::to_string(40 + Background) +
           "mColours " + std::to_string(Foreground) + std::to_string(Background) + "\xB1\xDB\r\n";
}

// A 2 × 1 XBin in a palette of its own.
std::string XBinInItsPalette() {
    std::string Palette;
    for (int I = 0; I < 48; ++I)
        Palette += char(I * 63 / 47);
    return std::string("XBIN\x1A\x02\x00\x01\x00\x10\x01", 11) + Palette + "A\x1F" + "B\x2E";
}

// The glyphs of a batch go into the cache, those of every worker and those drawn before the
// batch met a palette of a file's own, so that the next batch over the same files is drawn from
// the cache alone, byte for byte as the first. The file's own palette is not kept: the cache
// holds one file for the font.
TEST_F(LeanPathTest, ABatchFillsTheCacheForTheNextBatch) {
    const QStringList Drawing{"--font", FallbackFontName, "--size", "12"};
    // One worker that leaves the default palette for the XBin's and comes back to it.
    const QString Own = Q(Folder.Write("palette.xb", XBinInItsPalette()));
    const QStringList OneWorker{Q(Folder.Write("a.ans", ArtInColours(1, 2))),
                                Q(Folder.Write("b.ans", ArtInColours(3, 4)))};
    // Two workers, each drawing colours the other does not.
    QStringList TwoWorkers;
    for (int I = 0; I < 8; ++I)
        TwoWorkers << Q(Folder.Write("c" + std::to_string(I) + ".ans", ArtInColours(I, 7 - I)));
    const std::string Cold = Folder.Path("cold"), Warm = Folder.Path("warm");
    const QStringList Switching{OneWorker[0], Own, OneWorker[1]};
    ASSERT_EQ(Run(Drawing + QStringList{"-j", "1", "-d", Q(Cold)} + Switching).ExitCode, 0);
    ASSERT_EQ(Run(Drawing + QStringList{"-j", "2", "-d", Q(Cold)} + TwoWorkers).ExitCode, 0);
    EXPECT_EQ(CacheFiles("glyphs").size(), 1u);
    const LeanOutcome Drawn = Lean(Drawing + QStringList{"-d", Q(Warm)} + OneWorker + TwoWorkers);
    EXPECT_EQ(Drawn.Status, 0);
    EXPECT_TRUE(Drawn.LeftOver.empty());
    // The XBin's own palette: drawn by the full renderer, as the first time.
    EXPECT_EQ(Lean(Drawing + QStringList{"-d", Q(Warm), Own}).LeftOver,
              std::vector<std::string>{Own.toStdString()});
    EXPECT_EQ(Run(Drawing + QStringList{"-d", Q(Warm), Own}).ExitCode, 0);
    ExpectSameFiles(Warm, Cold);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Cold), {}), 11);
}

// In a batch, what the cache cannot draw (art in 24-bit colours, a refused file) is left to the
// full renderer and what is not art is reported at once: the files written and the lines on
// standard error are those of a run without a cache.
TEST_F(LeanPathTest, ABatchLeavesWhatTheCacheCannotDrawToTheFullRenderer) {
    QDir(Q(Folder.Path(""))).mkdir("sub");
    const QStringList Inputs{
        Q(Folder.Write("a.ans", ArtInColours(1, 2))),
        Q(Folder.Write("truecolour.ans", "\033[38;2;1;2;3mT\033[48;2;200;100;50mC\r\n")),
        Q(Folder.Write("b.ans", ArtInColours(3, 4))),
        Q(Folder.Path("missing.ans")),
        Q(Folder.Write("sub/a.ans", "twin")),
        Q(Folder.Write("rip.ans", ArtWithSauce("x", {.FileType = 3}))),
        Q(Folder.Write("picture.png", "\x89PNG\r\n\x1A\n")),
        Q(Folder.Write("cut.xb", "XBIN\x1A\x50"))};
    const QStringList Drawing{"--font", FallbackFontName, "--size", "12", "-d"};
    auto Lines = [](const std::string& Err) {
        QStringList All = Q(Err).split('\n');
        All.sort();
        return All;
    };
    const Outcome Cold = Run(Drawing + QStringList{Q(Folder.Path("cold"))} + Inputs);
    EXPECT_EQ(Cold.ExitCode, 1);
    const Outcome Warm = Run(Drawing + QStringList{Q(Folder.Path("warm"))} + Inputs);
    EXPECT_EQ(Warm.ExitCode, 1);
    EXPECT_EQ(Lines(Warm.Err), Lines(Cold.Err));
    EXPECT_EQ(Lines(Cold.Err).size(), 6u) << Cold.Err; // five failures and the last newline
    ExpectSameFiles(Folder.Path("warm"), Folder.Path("cold"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path("cold")), {}), 3);
    // The same run has files left for the full renderer, whose progress goes on to the total.
    const LeanOutcome Left = Lean(Drawing + QStringList{Q(Folder.Path("lean"))} + Inputs);
    EXPECT_EQ(Left.LeftOver,
              (std::vector<std::string>{Inputs[1].toStdString(), Inputs[5].toStdString(),
                                        Inputs[7].toStdString()}));
    EXPECT_EQ(std::tie(Left.Status, Left.Progress.Done, Left.Progress.Total),
              std::make_tuple(1, size_t(5), size_t(8)));
    const Outcome Shown = RunOnATerminal(Drawing + QStringList{Q(Folder.Path("shown"))} + Inputs);
    EXPECT_EQ(Shown.ExitCode, 1);
    EXPECT_NE(Shown.Err.find("[5/8, "), std::string::npos) << Shown.Err;
    EXPECT_NE(Shown.Err.find("[8/8, "), std::string::npos) << Shown.Err;
    EXPECT_EQ(Shown.Err.find("/3, "), std::string::npos) << Shown.Err;
}

// The lean path's one entry takes the runs whose PNGs the cache can draw, -o as a batch of one: a
// drawing or a thumbnail of one file (named by a file URI too) and the files of -d, which reports
// what is not art itself. The rest is left whole to the full renderer, and nothing written: text,
// GIFs, -r, options of no recorded setup, and an -o input that is not art or a URI it does not
// read, which the full renderer reports.
TEST_F(LeanPathTest, TheOneEntryDrawsWhatTheCacheCanAndLeavesTheRest) {
    const QStringList Drawing{"--settings",     Q(Settings), "--font",
                              FallbackFontName, "--size",    "12"};
    ASSERT_EQ(Run(Drawing + QStringList{"-o", Q(Folder.Path("cold.png")), Q(Art)}).ExitCode, 0);
    const QString Missing = Q(Folder.Path("missing.ans"));
    const QString Picture = Q(Folder.Write("picture.png", "\x89PNG\r\n\x1A\n"));
    const QString Uri = QUrl::fromLocalFile(Q(Art)).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(QDir().mkpath(Q(Folder.Path("out"))));
    auto Out = [&](const char* Name) { return Q(Folder.Path(std::string("out/") + Name)); };
    struct Row {
        QStringList Arguments;
        QString Written; // the file the run writes
        bool Drawn;      // else left whole
        int Status = 0;
    };
    const std::vector<Row> Rows{
        {{"-o", Out("a.png"), Q(Art)}, Out("a.png"), true},
        {{"--thumbnail", "64", "-o", Out("t.png"), Q(Art)}, Out("t.png"), true},
        {{"--thumbnail", "64", "-o", Out("u.png"), Uri}, Out("u.png"), true},
        {{"-d", Out("d"), Q(Art)}, Out("d/art.ans.png"), true},
        {{"-d", Out("e"), Missing, Q(Art), Picture}, Out("e/art.ans.png"), true, 1},
        {{"-o", Out("m.png"), Missing}, Out("m.png"), false},
        {{"-o", Out("p.png"), Picture}, Out("p.png"), false},
        {{"--thumbnail", "64", "-o", Out("h.png"), "file://host" + Q(Art)}, Out("h.png"), false},
        {{"--size", "13", "-o", Out("s.png"), Q(Art)}, Out("s.png"), false},
        {{"--to", "html", "-o", Out("x.html"), Q(Art)}, Out("x.html"), false},
        {{"--to", "utf8", "-d", Out("text"), Q(Art)}, Out("text"), false},
        {{"--to", "utf8", "-o", "-", Q(Art)}, Out("-"), false},
        {{"-r", "-d", Out("tree"), Q(Art)}, Out("tree"), false},
        {{"--gif", Out("x.gif"), Q(Art)}, Out("x.gif"), false}};
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Arguments.join(' ').toStdString());
        const QStringList Arguments = Drawing + R.Arguments;
        std::vector<std::string> Inputs;
        if (!R.Drawn)
            for (const QString& Input : R.Arguments.mid(R.Arguments.size() - 1))
                Inputs.push_back(Input.toStdString());
        const LeanOutcome Left = Lean(Arguments);
        EXPECT_EQ(Left.LeftOver, Inputs);
        EXPECT_EQ(Left.Status, R.Status);
        EXPECT_EQ(std::filesystem::exists(R.Written.toStdString()), R.Drawn);
    }
}

// The renderer run on arguments as bytes (Qt's processes pass only UTF-8) with the cache in
// Cache; its exit status.
int RunWithBytes(const std::vector<std::string>& Arguments, const std::string& Cache) {
    std::vector<std::string> Line{RENDERER};
    Line.insert(Line.end(), Arguments.begin(), Arguments.end());
    std::vector<char*> Argv;
    for (std::string& Argument : Line)
        Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    std::string CacheSetting = "XDG_CACHE_HOME=" + Cache;
    std::vector<char*> Environment{CacheSetting.data()};
    for (char** Variable = environ; *Variable; ++Variable)
        if (!std::string_view(*Variable).starts_with("XDG_CACHE_HOME="))
            Environment.push_back(*Variable);
    Environment.push_back(nullptr);
    pid_t Child = 0;
    if (::posix_spawn(&Child, RENDERER, nullptr, nullptr, Argv.data(), Environment.data()) != 0)
        return -1;
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Names are bytes: a file named in Latin-1, as old collections name them, gives outputs of its
// name exactly (with -d, and -o or a thumbnail's file URI), whether the cache draws them or not.
TEST_F(LeanPathTest, NamesThatAreNotUtf8AreKeptByteForByte) {
    const std::string Input = Folder.Write("caf\xE9.ans", ArtInColours(2, 5));
    const std::string Uri = "file://" + Folder.Path("caf%E9.ans");
    for (const char* Run : {"cold", "warm"}) {
        SCOPED_TRACE(Run);
        const std::string Out = Folder.Path(std::string(Run) + "\xFF");
        const std::vector<std::vector<std::string>> Lines{
            {"--size", "12", "-d", Out, Input},
            {"--size", "12", "-o", Out + "/one\xE9.png", Uri},
            {"--size", "12", "--thumbnail", "64", "-o", Out + "/thumb\xE9.png", Uri}};
        for (const std::vector<std::string>& Line : Lines)
            EXPECT_EQ(RunWithBytes(Line, Cache), 0) << Line[3];
        for (const char* Name : {"caf\xE9.ans.png", "one\xE9.png", "thumb\xE9.png"})
            EXPECT_TRUE(std::filesystem::is_regular_file(Out + "/" + Name)) << Name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out), {}), 3);
    }
    ExpectSameFiles(Folder.Path("warm\xFF"), Folder.Path("cold\xFF"));
}

// A settings file changed since the cache was filled gives the new setup's picture.
TEST_F(LeanPathTest, AChangedSettingsFileIsReadAgain) {
    const QStringList Options{"--font", FallbackFontName, "--size", "12", "--palette", "mine"};
    Picture(Options);
    ASSERT_TRUE(Picture(Options).second);
    Settings = Folder.Write("settings.ini", "[MINE]\n01=90,90,90\n");
    const std::string Changed = Picture(Options).first;
    std::filesystem::remove_all(Cache);
    EXPECT_EQ(Changed, Picture(Options).first);
}

} // namespace
