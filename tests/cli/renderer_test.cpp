// quillomarde-render as a user runs it: what it writes, what it reads from the settings file, and
// how it reports files it cannot draw and command lines it cannot follow.
#include "../engine/engine_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <tuple>

namespace {

struct Outcome {
    int ExitCode;
    std::string Out, Err;
};

// CacheHome: the cache on disk in this folder rather than the tests' own.
Outcome RunRenderer(const QStringList& Arguments, const QString& CacheHome = {}) {
    QProcess Renderer;
    if (!CacheHome.isEmpty()) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("XDG_CACHE_HOME", CacheHome);
        Renderer.setProcessEnvironment(Environment);
    }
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
        return Box.Bitmap();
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
    const std::string Rip = Folder.Write("rip.ans", ArtWithSauce("x", {.FileType = 3}));
    QDir(Q(Folder.Path(""))).mkdir("folder.ans");
    const std::string Picture = Folder.Write("picture.png", "\x89PNG\r\n\x1A\n");
    const std::string Cut = Folder.Write("cut.xb", "XBIN\x1A\x50");
    const std::string Out = Folder.Path("out");

    const Outcome R = RunRenderer(
        {"-j", "2", "--settings", Q(Settings), "-d", Q(Out), Q(Good), Q(Folder.Path("missing.ans")),
         Q(Rip), Q(Folder.Path("folder.ans")), Q(Other), Q(Twin), Q(Picture), Q(Cut)});
    EXPECT_EQ(R.ExitCode, 1);
    const QStringList Written = QDir(Q(Out)).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(Written, (QStringList{"good.ans.png", "other.asc.png"}));
    for (const std::string& Line : {Folder.Path("missing.ans") + ": no such file",
                                    Rip + ": not shown: its SAUCE record marks it as a RIP script",
                                    Folder.Path("folder.ans") + ": not a regular file",
                                    Twin + ": has the same file name as an earlier input",
                                    Picture + ": a picture, not text art: not drawn",
                                    Cut + ": not shown: The file ends inside the XBin header: 6 "
                                          "of its 11 bytes."})
        EXPECT_NE(R.Err.find("quillomarde-render: " + Line), std::string::npos) << Line << "\nin:\n"
                                                                                << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 6) << R.Err;
}

// A ZIP written by Python's zipfile, which stores names exactly as given ("../x", "/x" too).
void MakeZip(const std::string& Zip,
             const std::vector<std::pair<std::string, std::string>>& Entries,
             const TempFolder& Folder) {
    QStringList Arguments{"-c",
                          "import sys, zipfile\n"
                          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                          "    for i in range(2, len(sys.argv), 2):\n"
                          "        z.writestr(sys.argv[i], open(sys.argv[i + 1], 'rb').read())\n",
                          Q(Zip)};
    for (size_t I = 0; I < Entries.size(); ++I)
        Arguments << Q(Entries[I].first)
                  << Q(Folder.Write("zipentry" + std::to_string(I), Entries[I].second));
    QProcess Python;
    Python.start("python3", Arguments);
    ASSERT_TRUE(Python.waitForFinished(60000));
    ASSERT_EQ(Python.exitCode(), 0) << Python.readAllStandardError().toStdString();
}

// Entries of a pack are refused for the same reasons, in the same words, as files on disk.
TEST_F(RendererTest, RefusedEntriesOfAPackSayWhyAsFilesDo) {
    const std::string Pack = Folder.Path("pack.zip");
    MakeZip(Pack,
            {{"rip.ans", ArtWithSauce("x", {.FileType = 3})},
             {"cut.xb", "XBIN\x1A\x50"},
             {"good.ans", ColourArt}},
            Folder);
    const Outcome R =
        RunRenderer({"--settings", Q(Settings), "-r", "-d", Q(Folder.Path("out")), Q(Pack)});
    EXPECT_EQ(R.ExitCode, 1);
    for (const std::string& Line :
         {Pack + "/rip.ans: not shown: its SAUCE record marks it as a RIP script",
          Pack + "/cut.xb: not shown: The file ends inside the XBin header: 6 of its 11 bytes.",
          std::string("1 written, 2 failed, 0 skipped (not art)")})
        EXPECT_NE(R.Err.find("quillomarde-render: " + Line + "\n"), std::string::npos)
            << Line << "\nin:\n"
            << R.Err;
}

std::string ReadBytes(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

// Every file under Root, by its path from Root.
std::set<std::string> FilesUnder(const QString& Root) {
    std::set<std::string> Files;
    QDirIterator It(Root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (It.hasNext())
        Files.insert(QDir(Root).relativeFilePath(It.next()).toStdString());
    return Files;
}

TEST_F(RendererTest, RecursiveWalksFoldersAndPacksAndWritesOnlyInsideTheOutputFolder) {
    QDir().mkpath(Q(Folder.Path("tree/sub")));
    const std::string Art = Folder.Write("tree/sub/a.ans", ColourArt);
    Folder.Write("tree/pic.png", "not art: a picture is skipped");
    Folder.Write("tree/readme.doc", "skipped");
    const std::string Nested = Folder.Path("nested.zip");
    MakeZip(Nested, {{"c.ans", "\033[32mnested"}}, Folder);
    MakeZip(
        Folder.Path("tree/inner.zip"),
        {{"deep/b.ans", ColourArt}, {"deep/skip.gif", "GIF89a"}, {"nested.zip", ReadBytes(Nested)}},
        Folder);
    const std::string Evil = Folder.Path("evil.zip");
    MakeZip(Evil,
            {{"../evil.ans", "e"},
             {"/abs.ans", "a"},
             {"a/../../b.ans", "b"},
             {"..\\win.ans", "w"},
             {"./dot//./x.ans", "x"}},
            Folder);
    const std::string Broken = Folder.Write("broken.zip", "PK\x03\x04 but nothing more");
    const QString Out = Q(Folder.Path("out/o"));

    const Outcome R = RunRenderer(
        {"--settings", Q(Settings), "-r", "-d", Out, Q(Folder.Path("tree")), Q(Evil), Q(Broken)});
    EXPECT_EQ(R.ExitCode, 1);
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 2) << R.Err;
    EXPECT_NE(R.Err.find("broken.zip"), std::string::npos) << R.Err;
    EXPECT_TRUE(R.Err.ends_with("quillomarde-render: 8 written, 1 failed, 3 skipped (not art)\n"))
        << R.Err;

    // Nothing beside the output folder, nothing at the root, and each entry at its safe path.
    EXPECT_EQ(
        FilesUnder(Q(Folder.Path("out"))),
        (std::set<std::string>{"o/tree/sub/a.ans.png", "o/tree/inner.zip/deep/b.ans.png",
                               "o/tree/inner.zip/nested.zip/c.ans.png", "o/evil.zip/evil.ans.png",
                               "o/evil.zip/abs.ans.png", "o/evil.zip/a/b.ans.png",
                               "o/evil.zip/win.ans.png", "o/evil.zip/dot/x.ans.png"}));
    EXPECT_FALSE(QFileInfo::exists("/abs.ans.png"));
    EXPECT_FALSE(QFileInfo::exists(Q(Folder.Path("evil.ans.png"))));

    // A file in a folder and the same art in an archive are drawn as the file alone is.
    const std::string Alone = Folder.Path("alone.png");
    ASSERT_EQ(RunRenderer({"--settings", Q(Settings), "-o", Q(Alone), Q(Art)}).ExitCode, 0);
    const QImage Expected = QImage(Q(Alone));
    EXPECT_EQ(QImage(Out + "/tree/sub/a.ans.png"), Expected);
    EXPECT_EQ(QImage(Out + "/tree/inner.zip/deep/b.ans.png"), Expected);
}

// On a terminal the progress names each file by the path it is written to, never by a name the
// pack holds, and ends at the total.
TEST_F(RendererTest, RecursiveProgressOnATerminalEndsAtTheTotalWithSafeNames) {
    const std::string Evil = Folder.Path("evil.zip");
    MakeZip(Evil, {{"../evil.ans", "e"}, {"ok.ans", "o"}, {"notes.doc", "n"}}, Folder);
    const QString Command = QString("%1 --settings %2 -r -d %3 %4")
                                .arg(RENDERER, Q(Settings), Q(Folder.Path("out")), Q(Evil));
    const Outcome R = [&] { // script(1) gives the renderer a terminal
        QProcess Script;
        Script.start("script", {"-qec", Command, "/dev/null"});
        EXPECT_TRUE(Script.waitForFinished(120000));
        return Outcome{Script.exitCode(), Script.readAllStandardOutput().toStdString(), ""};
    }();
    EXPECT_EQ(R.ExitCode, 0) << R.Out;
    EXPECT_NE(R.Out.find("[2/2, "), std::string::npos) << R.Out;
    EXPECT_NE(R.Out.find("] evil.zip/evil.ans"), std::string::npos) << R.Out;
    EXPECT_EQ(R.Out.find("../evil.ans"), std::string::npos) << R.Out;
    EXPECT_NE(R.Out.find("2 written, 0 failed, 1 skipped (not art)"), std::string::npos) << R.Out;
}

// The Exec line of the thumbnailer entry built, its %s, %o and %u given; the program it names is
// the one built.
QStringList ThumbnailerCommand(int Size, const QString& Output, const QString& Uri) {
    const std::string Entry = ReadBytes(THUMBNAILER);
    const size_t ExecAt = Entry.find("\nExec=");
    EXPECT_NE(ExecAt, std::string::npos) << Entry;
    if (ExecAt == std::string::npos) return {};
    const QString Exec = Q(Entry.substr(ExecAt + 6, Entry.find('\n', ExecAt + 1) - ExecAt - 6));
    QStringList Arguments = Exec.split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(Arguments.takeFirst(), "quillomarde-render");
    for (QString& A : Arguments)
        A = A == "%s" ? QString::number(Size) : A == "%o" ? Output : A == "%u" ? Uri : A;
    return Arguments;
}

QString FileUri(const std::string& Name) {
    return QUrl::fromLocalFile(Q(Name)).toString(QUrl::FullyEncoded);
}

// The thumbnailer entry run as a file manager runs it: %u a file URI (spaces and non-ASCII
// characters escaped), %s the size, %o the output.
TEST_F(RendererTest, ThumbnailerEntryDrawsTheFirstScreenScaledToTheSize) {
    const std::string Entry = ReadBytes(THUMBNAILER);
    EXPECT_NE(Entry.find("[Thumbnailer Entry]\nTryExec=quillomarde-render\n"), std::string::npos);
    EXPECT_NE(Entry.find("MimeType=text/x-ansi-art;"), std::string::npos) << Entry;
    EXPECT_NE(Entry.find("application/x-xbin;"), std::string::npos) << Entry;

    QDir().mkpath(Q(Folder.Path("art dir")));
    // 100 rows of 100 columns: only the first 80 × 25 cells are the thumbnail.
    std::string Tall;
    for (int Row = 0; Row < 100; ++Row)
        Tall += "\033[4" + std::to_string(1 + Row % 6) + "m" + std::string(100, 'x');
    const struct {
        std::string Name, Art;
        double Aspect; // width / height of the cells shown, in cells (the wrap at column 6 makes
                       // the small one 3 rows)
    } Cases[] = {{"art dir/Tête à tête.ans", ArtWithSauce(Tall, {.TInfo1 = 100}), 80.0 / 25},
                 {"art dir/small.ans",
                  ArtWithSauce("\033[44m  Hi  \r\n\033[42m    ", {.TInfo1 = 6}), 6.0 / 3}};
    for (const auto& C : Cases) {
        const QString Uri = FileUri(Folder.Write(C.Name, C.Art));
        ASSERT_TRUE(Uri.contains("%20")) << Uri.toStdString();
        for (const int Size : {128, 256}) {
            SCOPED_TRACE(C.Name + " at " + std::to_string(Size));
            const QString Png = Q(Folder.Path("thumb " + std::to_string(Size) + ".png"));
            const Outcome R = RunRenderer(ThumbnailerCommand(Size, Png, Uri));
            ASSERT_EQ(R.ExitCode, 0) << R.Err;
            const QImage Thumb(Png);
            ASSERT_FALSE(Thumb.isNull());
            EXPECT_EQ(std::max(Thumb.width(), Thumb.height()), Size);
            // The cells are taller than wide: the thumbnail is narrower than Aspect alone says.
            EXPECT_LT(double(Thumb.width()) / Thumb.height(), C.Aspect);
            EXPECT_GT(double(Thumb.width()) / Thumb.height(), C.Aspect / 3);
            std::set<QRgb> Colours;
            for (int Y = 0; Y < Thumb.height(); Y += 3)
                for (int X = 0; X < Thumb.width(); X += 3)
                    Colours.insert(Thumb.pixel(X, Y));
            EXPECT_GT(Colours.size(), 2u) << "blank";
        }
    }
}

// Everything left to read from an open file, from where it stands.
std::string ReadRest(int Handle) {
    std::string Bytes;
    char Buffer[65536];
    for (ssize_t Count; (Count = ::read(Handle, Buffer, sizeof Buffer)) > 0;)
        Bytes.append(Buffer, size_t(Count));
    return Bytes;
}

// The thumbnailer entry run as XFCE's thumbnail service runs it: the service makes the output
// file, holds it open, and reads the picture back through its own handle once the command ended,
// so the picture must be written into that file, never into a new one renamed over its name. Art
// that cannot be drawn leaves the file as it was. Thumbnails are drawn by the full renderer on a
// first run and from the cache on disk on the next; a file that held more than the picture holds
// only the picture.
TEST_F(RendererTest, ThumbnailerWritesIntoTheOutputFileItsCallerHoldsOpen) {
    const QString Cache = Q(Folder.Path("cache"));
    const std::string Art = Folder.Write("art.ans", ColourArt);
    const std::string Longer(300000, 'x');
    const struct {
        const char* What;
        std::string Input, Before;
        bool Drawn;
    } Cases[] = {
        {"a first run", Art, "", true},
        {"from the cache", Art, "", true},
        {"over a longer file", Art, Longer, true},
        {"a picture", Folder.Write("picture.png", "\x89PNG\r\n\x1A\n"), "kept", false},
        {"a RIP script", Folder.Write("rip.ans", ArtWithSauce("x", {.FileType = 3})), "kept",
         false},
        {"a missing file", Folder.Path("missing.ans"), "kept", false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Output = Folder.Write("held.png", C.Before);
        const int Held = ::open(Output.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(Held, 0);
        const Outcome R = RunRenderer(ThumbnailerCommand(128, Q(Output), FileUri(C.Input)), Cache);
        const std::string Read = ReadRest(Held);
        ::close(Held);
        EXPECT_TRUE(ReadBytes(Output) == Read) << "the file at the name is not the one held";
        if (!C.Drawn) {
            EXPECT_EQ(R.ExitCode, 1) << R.Err;
            EXPECT_EQ(Read, C.Before);
            continue;
        }
        ASSERT_EQ(R.ExitCode, 0) << R.Err;
        EXPECT_TRUE(Read.ends_with(std::string("IEND\xAE\x42\x60\x82", 8))) << Read.size();
        const QImage Thumb = QImage::fromData(QByteArray::fromStdString(Read), "PNG");
        ASSERT_FALSE(Thumb.isNull());
        EXPECT_EQ(std::max(Thumb.width(), Thumb.height()), 128);
    }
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
             {"-r", "-o", "x.png", Q(Art)},
             {"--baud", "2400", "-o", "x.png", Q(Art)},
             {"--gif", "x.gif", "-o", "x.png", Q(Art)},
             {"--gif", "x.gif", Q(Art), Q(Art)},
             {"--gif", "x.gif", "--baud", "0", Q(Art)},
             {"--to", "pdf", "-o", "x.png", Q(Art)},
             {"--colours", "256", "-o", "x.png", Q(Art)},
             {"--to", "html", "--colours", "24bit", "-o", "x.html", Q(Art)},
             {"--to", "utf8", "--colours", "88", "-o", "x.txt", Q(Art)},
             {"-o", "-", Q(Art)},
             {"--thumbnail", "64", "--to", "html", "-o", "x.html", Q(Art)},
             {"--gif", "x.gif", "--to", "utf8", Q(Art)},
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

// Nine-pixel letters and the legacy aspect a SAUCE record asks for: drawn with --as-art-asks or
// the settings file's as_art_asks=1, and not otherwise.
TEST_F(RendererTest, DrawsAsTheArtAsksWhenTold) {
    std::string Record = SauceRecord({});
    Record[105] = 0x04 | 0x08; // nine-pixel letters, legacy aspect
    const std::string Art = Folder.Write("asks.ans", "\xC4\xC4x\x1A" + Record);
    const std::string Asking = Folder.Write("asking.ini", "[main]\nas_art_asks=1\n");
    struct Row {
        QStringList Options;
        QSize Size;
    };
    for (const Row& R : std::vector<Row>{
             {{"--settings", Q(Settings)}, {80 * 8, 2 * 16}},
             {{"--settings", Q(Settings), "--as-art-asks"}, {80 * 9, (2 * 16 * 27 + 10) / 20}},
             {{"--settings", Q(Asking)}, {80 * 9, (2 * 16 * 27 + 10) / 20}}}) {
        const std::string Png = Folder.Path("asks.png");
        const Outcome Run =
            RunRenderer(R.Options + QStringList{"--font", FallbackFontName, "--size", "12", "-o",
                                                Q(Png), Q(Art)});
        ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
        EXPECT_EQ(QImage(Q(Png)).size(), R.Size) << R.Options.join(' ').toStdString();
    }
}

struct GifFrame {
    QImage Image;
    int Delay; // milliseconds
};

// Every frame as shown (each drawn over the ones before), with its time.
std::vector<GifFrame> ReadGif(const std::string& Name) {
    QImageReader Reader(Q(Name), "gif");
    std::vector<GifFrame> Frames;
    for (QImage Image; Reader.read(&Image);)
        Frames.push_back({Image.convertToFormat(QImage::Format_RGB32), Reader.nextImageDelay()});
    return Frames;
}

// --gif: blinking art (drawn as the art asks) in its two phases, other art as its still picture;
// with --baud, the art as it arrives, a frame each 1/25 s, ending on the still picture held.
// Text and pages go to a file or to standard output alike, and take .txt and .html where PNGs
// take .png: beside each input's name, and at each path of -r, packs included.
TEST_F(RendererTest, TextExportsGoToFilesOrStandardOutputAndAreNamedAsPngsAre) {
    std::string Titled = ArtWithSauce("\033[1;33;44mTitled <&>", {});
    Titled.replace(Titled.size() - 128 + 7, 12, "Fire & Ice <");
    const std::string Art = Folder.Write("art.ans", Titled);
    for (const auto& [Format, Colours, Sample] :
         std::vector<std::tuple<QString, QString, std::string>>{
             {"utf8", "16", "\033[93;44mTitled <&>"},
             {"utf8", "24bit", "\033[38;2;255;255;82;48;2;0;0;173mTitled <&>"},
             {"html", "", "<title>Fire &amp; Ice &lt;</title>"}}) {
        QStringList Arguments{"--settings", Q(Settings), "--to", Format};
        if (!Colours.isEmpty()) Arguments << "--colours" << Colours;
        const std::string File = Folder.Path("art.out");
        const Outcome ToFile = RunRenderer(Arguments + QStringList{"-o", Q(File), Q(Art)});
        const Outcome ToOutput = RunRenderer(Arguments + QStringList{"-o", "-", Q(Art)});
        const std::string Where = (Format + " " + Colours).toStdString();
        ASSERT_EQ(ToFile.ExitCode, 0) << Where << ToFile.Err;
        ASSERT_EQ(ToOutput.ExitCode, 0) << Where << ToOutput.Err;
        EXPECT_EQ(ToOutput.Err, "") << Where;
        EXPECT_EQ(ToOutput.Out, ReadBytes(File)) << Where;
        EXPECT_NE(ToOutput.Out.find(Sample), std::string::npos) << Where << ToOutput.Out;
    }

    const std::string Other = Folder.Write("other.asc", "plain\r\n");
    QDir().mkpath(Q(Folder.Path("tree/sub")));
    Folder.Write("tree/sub/a.ans", ColourArt);
    MakeZip(Folder.Path("tree/pack.zip"), {{"deep/b.ans", ColourArt}}, Folder);
    const Outcome Batch = RunRenderer({"--settings", Q(Settings), "--to", "html", "-d",
                                       Q(Folder.Path("pages")), Q(Art), Q(Other)});
    EXPECT_EQ(Batch.ExitCode, 0) << Batch.Err;
    EXPECT_EQ(FilesUnder(Q(Folder.Path("pages"))),
              (std::set<std::string>{"art.ans.html", "other.asc.html"}));
    EXPECT_EQ(ReadBytes(Folder.Path("pages/art.ans.html")),
              RunRenderer({"--settings", Q(Settings), "--to", "html", "-o", "-", Q(Art)}).Out);
    const Outcome Tree = RunRenderer({"--settings", Q(Settings), "--to", "utf8", "-r", "-d",
                                      Q(Folder.Path("texts")), Q(Folder.Path("tree"))});
    EXPECT_EQ(Tree.ExitCode, 0) << Tree.Err;
    EXPECT_EQ(FilesUnder(Q(Folder.Path("texts"))),
              (std::set<std::string>{"tree/sub/a.ans.txt", "tree/pack.zip/deep/b.ans.txt"}));
    EXPECT_EQ(ReadBytes(Folder.Path("texts/tree/sub/a.ans.txt")),
              ReadBytes(Folder.Path("texts/tree/pack.zip/deep/b.ans.txt")));

    const Outcome Unwritable = RunRenderer(
        {"--settings", Q(Settings), "--to", "utf8", "-o", Q(Folder.Path("none/out.txt")), Q(Art)});
    EXPECT_EQ(Unwritable.ExitCode, 1);
    EXPECT_NE(Unwritable.Err.find(Folder.Path("none/out.txt")), std::string::npos)
        << Unwritable.Err;
}

TEST_F(RendererTest, GifShowsBlinkPhasesOrThePlayback) {
    const QStringList Drawing = {"--settings",     Q(Settings), "--font",
                                 FallbackFontName, "--size",    "12"};
    const std::string Blinking = Folder.Write("blink.ans", ArtWithSauce("a\033[5;44mB", {}));
    const std::string Gif = Folder.Path("out.gif"), Png = Folder.Path("out.png");
    auto Still = [&](const std::string& Art, const QStringList& Options) {
        EXPECT_EQ(RunRenderer(Drawing + Options + QStringList{"-o", Q(Png), Q(Art)}).ExitCode, 0);
        return QImage(Q(Png)).convertToFormat(QImage::Format_RGB32);
    };

    ASSERT_EQ(
        RunRenderer(Drawing + QStringList{"--as-art-asks", "--gif", Q(Gif), Q(Blinking)}).ExitCode,
        0);
    std::vector<GifFrame> Frames = ReadGif(Gif);
    ASSERT_EQ(Frames.size(), 2u);
    EXPECT_EQ(Frames[0].Image, Still(Blinking, {"--as-art-asks"})) << "the shown phase first";
    EXPECT_NE(Frames[1].Image, Frames[0].Image);
    EXPECT_EQ(Frames[0].Image.copy(0, 0, 8, 16), Frames[1].Image.copy(0, 0, 8, 16));
    EXPECT_EQ(std::tie(Frames[0].Delay, Frames[1].Delay), std::tuple(230, 230));

    ASSERT_EQ(RunRenderer(Drawing + QStringList{"--gif", Q(Gif), Q(Blinking)}).ExitCode, 0);
    EXPECT_EQ(ReadGif(Gif).size(), 1u) << "iCE colours: nothing blinks";

    // 2 400 bps: 9.6 bytes a frame, so 9; 52 bytes of art make 6 frames, then the still.
    std::string Text = "\033[2J";
    for (int Row = 1; Row <= 4; ++Row)
        Text += "\033[" + std::to_string(Row) + ";1Hrow " + std::to_string(Row);
    Text += "\033[2J"; // the still picture is the frame before this clear
    ASSERT_EQ(Text.size(), 52u);
    const std::string Art = Folder.Write("play.ans", Text);
    ASSERT_EQ(
        RunRenderer(Drawing + QStringList{"--gif", Q(Gif), "--baud", "2400", Q(Art)}).ExitCode, 0);
    Frames = ReadGif(Gif);
    ASSERT_GE(Frames.size(), 3u);
    EXPECT_EQ(Frames.back().Delay, 5000);
    EXPECT_EQ(Frames.back().Image,
              Still(Art, {}).copy(QRect(QPoint(0, 0), Frames.back().Image.size())));
    EXPECT_EQ(Frames.front().Delay % 40, 0) << "whole frames of 1/25 s";
    int Total = 0;
    for (const GifFrame& F : Frames)
        Total += F.Delay;
    EXPECT_EQ(Total - 5000, 6 * 40) << "a frame each 9 bytes, the same ones merged";

    const Outcome Picture = RunRenderer(
        Drawing + QStringList{"--gif", Q(Gif), "--baud", "2400", Q(Folder.Write("x.xb", "XBIN"))});
    EXPECT_EQ(Picture.ExitCode, 1);
    EXPECT_NE(Picture.Err.find("not played"), std::string::npos) << Picture.Err;
}

} // namespace
