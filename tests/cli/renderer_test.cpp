// quillomarde-render as a user runs it: what it writes, what it reads from the settings file, and
// how it reports files it cannot draw and command lines it cannot follow.
#include "../engine/engine_fixture.h"

#include <QDir>
#include <QProcess>

#include <sys/stat.h>

namespace {

struct Outcome {
    int ExitCode;
    std::string Out, Err;
};

Outcome RunRenderer(const QStringList& Arguments) {
    QProcess Renderer;
    Renderer.start(RENDERER, Arguments);
    EXPECT_TRUE(Renderer.waitForFinished(120000));
    return {Renderer.exitCode(), Renderer.readAllStandardOutput().toStdString(),
            Renderer.readAllStandardError().toStdString()};
}

QString Q(const std::string& S) {
    return QString::fromStdString(S);
}

// Coloured art of several rows with a SAUCE width.
const std::string ColourArt =
    ArtWithSauce("\033[1;33;44m Bright \033[0;31;47m\xDB\xB0\xB1\xB2\033[5;42m blink \r\n"
                 "\033[36m\xC9\xCD\xCD\xBB\033[K\r\n\033[0m plain",
                 {.TInfo1 = 60});

class RendererTest : public testing::Test {
protected:
    TempFolder Folder;
    std::string Settings = Folder.Write("settings.ini", "");

    // The bitmap the engine draws for Input, set up as the viewer sets its engine up.
    QImage EngineDrawing(const std::string& Input, const QString& Family, int Size,
                         const TDosColors& Palette) {
        QFont Font;
        TANSIPaintbox Box(&Font);
        Box.ApplyFont();
        Box.Canvas.Font.setFamily(Family);
        Box.Canvas.Font.setPointSize(Size);
        Box.FPalette = Palette;
        Box.Reset();
        EXPECT_TRUE(Box.LoadFromFile(Input));
        Box.Render();
        return Box.FBitmap;
    }
};

TEST_F(RendererTest, WritesTheEnginesBitmapPixelForPixel) {
    const std::string Art = Folder.Write("art.ans", ColourArt);
    for (const int Size : {12, 18}) {
        const std::string Png = Folder.Path("art" + std::to_string(Size) + ".png");
        const Outcome R =
            RunRenderer({"--settings", Q(Settings), "--font", FallbackFontName, "--size",
                         QString::number(Size), "--palette", "default", "-o", Q(Png), Q(Art)});
        ASSERT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_EQ(R.Err, "");
        EXPECT_EQ(QImage(Q(Png)).convertToFormat(QImage::Format_RGB32),
                  EngineDrawing(Art, FallbackFontName, Size, DefaultPalette()))
            << "size " << Size;
    }
}

TEST_F(RendererTest, TakesFontSizeAndPaletteFromTheSettingsFile) {
    Settings = Folder.Write("settings.ini", "[Font]\nSIZE=9\nname=Px IBM VGA8\n"
                                            "[main]\npallete=mine\n"
                                            "[MINE]\n00=1,2,3\n01=10,20,30\n");
    TDosColors Mine{};
    Mine[0] = {1, 2, 3};
    Mine[1] = {10, 20, 30};
    const std::string Art = Folder.Write("a.ans", "\033[44m \033[0mx");
    struct Row {
        QStringList Extra;
        int Size;
        TDosColors Palette;
    };
    for (const Row& R : std::vector<Row>{{{}, 9, Mine},
                                         {{"--palette", "Default"}, 9, DefaultPalette()},
                                         {{"--size", "14", "--palette", "mInE"}, 14, Mine},
                                         {{"--font", "No Such Font"}, 9, Mine}}) {
        const std::string Png = Folder.Path("a.png");
        const Outcome O =
            RunRenderer(QStringList{"--settings", Q(Settings), "-o", Q(Png), Q(Art)} + R.Extra);
        ASSERT_EQ(O.ExitCode, 0) << O.Err;
        EXPECT_EQ(QImage(Q(Png)).convertToFormat(QImage::Format_RGB32),
                  EngineDrawing(Art, FallbackFontName, R.Size, R.Palette))
            << R.Extra.join(' ').toStdString();
    }
}

TEST_F(RendererTest, BatchReportsEachFailureAndWritesTheRest) {
    const std::string Good = Folder.Write("good.ans", ColourArt);
    const std::string Other = Folder.Write("other.asc", "plain text\r\n");
    QDir(Q(Folder.Path(""))).mkdir("sub");
    const std::string Twin = Folder.Write("sub/good.ans", "twin");
    const std::string Animation = Folder.Write("anim.ans", ArtWithSauce("x", {.FileType = 2}));
    QDir(Q(Folder.Path(""))).mkdir("folder.ans");
    const std::string Out = Folder.Path("out");

    const Outcome R = RunRenderer({"-j", "2", "--settings", Q(Settings), "-d", Q(Out), Q(Good),
                                   Q(Folder.Path("missing.ans")), Q(Animation),
                                   Q(Folder.Path("folder.ans")), Q(Other), Q(Twin)});
    EXPECT_EQ(R.ExitCode, 1);
    const QStringList Written = QDir(Q(Out)).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(Written, (QStringList{"good.ans.png", "other.asc.png"}));
    for (const std::string& Line : {Folder.Path("missing.ans") + ": no such file",
                                    Animation + ": not shown: its SAUCE "
                                                "record marks it as ANSI "
                                                "animation",
                                    Folder.Path("folder.ans") + ": not a regular file",
                                    Twin + ": has the same file name as an earlier input"})
        EXPECT_NE(R.Err.find("quillomarde-render: " + Line), std::string::npos) << Line << "\nin:\n"
                                                                                << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 4) << R.Err;
}

TEST_F(RendererTest, UnwritableOutputFailsAndLeavesNothing) {
    const std::string Art = Folder.Write("art.ans", "x");
    const Outcome R =
        RunRenderer({"--settings", Q(Settings), "-o", Q(Folder.Path("none/out.png")), Q(Art)});
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_NE(R.Err.find(Folder.Path("none/out.png")), std::string::npos) << R.Err;
    EXPECT_EQ(QDir(Q(Folder.Path(""))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{"art.ans", "settings.ini"}));
}

TEST_F(RendererTest, BadUsageExitsWith2AndShowsTheUsage) {
    const std::string Art = Folder.Write("art.ans", "x");
    const QString S = Q(Settings);
    for (const QStringList& Arguments : std::vector<QStringList>{
             {},
             {Q(Art)},
             {"-o", "x.png"},
             {"-o", "x.png", "-d", "out", Q(Art)},
             {"-o", "x.png", Q(Art), Q(Art)},
             {"--size", "5", "-o", "x.png", Q(Art)},
             {"--size", "abc", "-o", "x.png", Q(Art)},
             {"-j", "0", "-o", "x.png", Q(Art)},
             {"--settings", S, "--palette", "nosuch", "-o", "x.png", Q(Art)},
             {"--settings", Q(Folder.Path("nosuch.ini")), "-o", "x.png", Q(Art)},
             {"--frobnicate", "-o", "x.png", Q(Art)},
             {"-o"}}) {
        const Outcome R = RunRenderer(Arguments);
        EXPECT_EQ(R.ExitCode, 2) << Arguments.join(' ').toStdString();
        EXPECT_NE(R.Err.find("Usage: quillomarde-render"), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists("x.png"));
}

// The range the README, the manual page and the window's size field give: 6 to 100 points, both
// ends included; the refusal and the usage text name it.
TEST_F(RendererTest, SizeRangeIsSixToHundred) {
    const std::string Art = Folder.Write("art.ans", "x");
    const std::string Png = Folder.Path("art.png");
    for (const auto& [Size, Accepted] : std::vector<std::pair<QString, bool>>{
             {"5", false}, {"6", true}, {"100", true}, {"101", false}}) {
        const Outcome R =
            RunRenderer({"--settings", Q(Settings), "--size", Size, "-o", Q(Png), Q(Art)});
        EXPECT_EQ(R.ExitCode, Accepted ? 0 : 2) << Size.toStdString() << ": " << R.Err;
        if (!Accepted) {
            EXPECT_NE(R.Err.find("--size takes a whole number from 6 to 100\n"), std::string::npos)
                << R.Err;
        }
    }
    EXPECT_NE(RunRenderer({"--help"})
                  .Out.find("--size POINTS    font size, 6 to 100 (default: the "
                            "settings file's, else 18)\n"),
              std::string::npos);
}

TEST_F(RendererTest, HelpAndVersion) {
    const Outcome Help = RunRenderer({"--help"});
    EXPECT_EQ(Help.ExitCode, 0);
    EXPECT_NE(Help.Out.find("Usage: quillomarde-render"), std::string::npos);
    const Outcome Version = RunRenderer({"--version"});
    EXPECT_EQ(Version.ExitCode, 0);
    EXPECT_EQ(Version.Out, "quillomarde-render 0.5\n");
}

} // namespace
