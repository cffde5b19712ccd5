// The renderer's text exports as users meet them: the UTF-8 text shown by a real terminal (tmux),
// every cell's character and colours read back from its screen and held to the viewer's drawing;
// and the HTML page drawn by a real browser (headless Chromium) on a machine without the drawing
// font, held to the renderer's PNG at sizes whose letters are whole pixels wide and not.
#include "../engine/engine_fixture.h"
#include "artexport.h"
#include "cellexport.h"
#include "filenames.h"
#include "utf8export.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <array>
#include <optional>

namespace {

QString Q(const std::string& S) {
    return QString::fromStdString(S);
}

struct Outcome {
    bool Finished;
    int ExitCode;
    std::string Out, Err;
};

Outcome RunProgram(const QString& Program, const QStringList& Arguments, int TimeoutMs = 120000,
                   const std::vector<std::pair<QString, QString>>& Variables = {}) {
    QProcess Process;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert("LC_ALL", "C.UTF-8");
    for (const auto& [Name, Value] : Variables)
        Environment.insert(Name, Value);
    Process.setProcessEnvironment(Environment);
    Process.start(Program, Arguments);
    const bool Finished = Process.waitForStarted() && Process.waitForFinished(TimeoutMs);
    if (!Finished) Process.kill();
    return {Finished, Process.exitCode(), Process.readAllStandardOutput().toStdString(),
            Process.readAllStandardError().toStdString()};
}

// Art with bright backgrounds (iCE colours), the control range's symbols, half blocks, shades,
// characters a page must escape, and 24-bit colours; as blinking art, with a SAUCE record that
// leaves iCE colours off, drawn as the art asks.
const std::string BrightArt =
    "\033[0;1;37;5;44m bright \033[0;30;5;43m\xDB\xDC\xDF\x01\x02\x03\x0E\x18\x7F\xB0\xB1\xB2 "
    "\033[38;2;10;200;30;48;2;90;0;160m\xDF\xDC\xDB 24 \033[0;5;47m  \033[0;36m<&>\" "
    "\033[1;31;45m\xDD\xDE\r\n"
    "\033[0;33;5;40m\xDF\xDF\033[5;41m\xDC\xDC\033[0;1;30;46m shade \xB2\xB1\xB0\033[0m";

struct Piece {
    std::string Name;
    std::string File;
    bool AsArtAsks = false;
};

class ExportTest : public testing::Test {
protected:
    TempFolder Folder;
    std::string Settings = Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");

    std::vector<Piece> Pieces() {
        return {{"sixteen colours", SOURCE_DIR "/examples/01-sixteen-colours.ans"},
                {"boxes and shades", SOURCE_DIR "/examples/02-boxes-and-shades.ans"},
                {"160 columns", SOURCE_DIR "/examples/03-wide-160-columns.ans"},
                {"24-bit and 256 colours", SOURCE_DIR "/tests/e2e/truecolour.ans"},
                {"bright backgrounds", Folder.Write("bright.ans", BrightArt)},
                {"blinking", Folder.Write("blinking.ans", ArtWithSauce(BrightArt, {.TFlags = 0})),
                 true}};
    }

    // quillomarde-render on Piece with these arguments, in the settings' font at Size.
    Outcome Render(const Piece& Art, int Size, const QStringList& Arguments) {
        QStringList All = {"--settings", Q(Settings), "--palette",
                           "default",    "--size",    QString::number(Size)};
        if (Art.AsArtAsks) All << "--as-art-asks";
        return RunProgram(RENDERER, All + Arguments + QStringList{Q(Art.File)});
    }
};

// ---- The terminal ----

// A colour as a terminal shows it.
struct TerminalColour {
    enum Kind { Default, Basic, Indexed, Direct } Is = Default;
    uint32_t Value = 0; // Basic: 0-15 as SGR numbers them; Indexed: 0-255; Direct: 0xRRGGBB
};

struct TerminalCell {
    char32_t Character;
    TerminalColour Foreground, Background;
};

// The screen as `tmux capture-pane -e` gives it: lines of characters and SGR sequences, the
// colours carried from line to line.
std::vector<std::vector<TerminalCell>> ReadScreen(const std::string& Capture) {
    std::vector<std::vector<TerminalCell>> Lines(1);
    TerminalColour Foreground, Background;
    for (size_t I = 0; I < Capture.size();) {
        const uint8_t Byte = uint8_t(Capture[I]);
        if (Byte == '\n') {
            Lines.emplace_back();
            ++I;
        } else if (Byte == 0x1B && I + 1 < Capture.size() && Capture[I + 1] == '[') {
            const size_t End = Capture.find_first_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", I + 2);
            EXPECT_EQ(Capture[End], 'm')
                << "a sequence other than SGR: " << Capture.substr(I, End - I);
            std::vector<uint32_t> P;
            for (const QString& Part : Q(Capture.substr(I + 2, End - I - 2)).split(';'))
                P.push_back(Part.toUInt());
            for (size_t K = 0; K < P.size(); ++K) {
                const uint32_t V = P[K];
                TerminalColour& Target =
                    (V >= 40 && V <= 49) || (V >= 100 && V <= 107) ? Background : Foreground;
                if (V == 0) {
                    Foreground = Background = {};
                } else if (V == 39 || V == 49) {
                    Target = {};
                } else if ((V >= 30 && V <= 37) || (V >= 40 && V <= 47)) {
                    Target = {TerminalColour::Basic, V % 10};
                } else if ((V >= 90 && V <= 97) || (V >= 100 && V <= 107)) {
                    Target = {TerminalColour::Basic, 8 + V % 10};
                } else if ((V == 38 || V == 48) && K + 2 < P.size() && P[K + 1] == 5) {
                    Target = {TerminalColour::Indexed, P[K + 2]};
                    K += 2;
                } else if ((V == 38 || V == 48) && K + 4 < P.size() && P[K + 1] == 2) {
                    Target = {TerminalColour::Direct, P[K + 2] << 16 | P[K + 3] << 8 | P[K + 4]};
                    K += 4;
                } else {
                    ADD_FAILURE() << "an SGR attribute the export never gives: " << V;
                }
            }
            I = End + 1;
        } else {
            // One character of UTF-8.
            const int Length = Byte < 0x80 ? 1 : Byte < 0xE0 ? 2 : Byte < 0xF0 ? 3 : 4;
            char32_t C = Length == 1 ? Byte : Byte & (0x3F >> (Length - 1));
            for (int K = 1; K < Length && I + size_t(K) < Capture.size(); ++K)
                C = C << 6 | (uint8_t(Capture[I + size_t(K)]) & 0x3F);
            Lines.back().push_back({C, Foreground, Background});
            I += size_t(Length);
        }
    }
    return Lines;
}

// The terminal's colour as the art's palette and xterm's table give it; nothing for the
// terminal's own default colours, which the export never leaves in place.
std::optional<uint32_t> ShownRgb(TerminalColour Colour, const TDosColors& Palette) {
    // The terminal's red is SGR colour 1, the PC's is entry 4; blue the other way round.
    static constexpr std::array<int, 16> PcEntry = {0, 4,  2,  6,  1, 5,  3,  7,
                                                    8, 12, 10, 14, 9, 13, 11, 15};
    switch (Colour.Is) {
    case TerminalColour::Default: return std::nullopt;
    case TerminalColour::Basic: return RgbOf(Palette[size_t(PcEntry[Colour.Value])]);
    case TerminalColour::Indexed:
        if (Colour.Value < 16) return RgbOf(Palette[size_t(PcEntry[Colour.Value])]);
        return Xterm256Rgb(int(Colour.Value));
    case TerminalColour::Direct: return Colour.Value;
    }
    return std::nullopt;
}

// What a terminal of these colours can show of a drawn colour.
uint32_t Approximated(uint32_t Rgb, TerminalColours Colours, const TDosColors& Palette) {
    switch (Colours) {
    case TerminalColours::Sixteen: return RgbOf(Palette[size_t(NearestPaletteEntry(Palette, Rgb))]);
    case TerminalColours::Xterm256: return Xterm256Rgb(NearestXterm256(Rgb));
    case TerminalColours::TrueColour: break;
    }
    return Rgb;
}

// The viewer's drawing of a piece, and which pixels of each character's cell are its glyph.
struct Drawing {
    QImage Pixels;
    int CellWidth = 0, CellHeight = 0, Rows = 0, Columns = 0;
    std::vector<std::vector<uint8_t>> Bytes; // by row and column from 0
    TDosColors Palette;
    std::array<QImage, 256> Glyphs; // white on black

    // The drawn colours of a cell's glyph and background, where it shows them.
    std::pair<std::optional<uint32_t>, std::optional<uint32_t>> Colours(int Row, int Column) const {
        std::optional<uint32_t> Ink, Paper;
        const QImage& Glyph = Glyphs[Bytes[size_t(Row)][size_t(Column)]];
        for (int Y = 0; Y < CellHeight; ++Y)
            for (int X = 0; X < CellWidth; ++X) {
                const uint32_t Rgb =
                    Pixels.pixel(Column * CellWidth + X, Row * CellHeight + Y) & 0xFFFFFF;
                const bool On = Glyph.pixel(X, Y) == qRgb(255, 255, 255);
                std::optional<uint32_t>& Part = On ? Ink : Paper;
                EXPECT_TRUE(!Part || *Part == Rgb) << "row " << Row << " column " << Column;
                Part = Rgb;
            }
        return {Ink, Paper};
    }
};

Drawing DrawnAsTheViewerDraws(const Piece& Art) {
    Drawing D;
    QFont Font;
    TANSIPaintbox Box(&Font);
    Box.ApplyFont();
    Box.Canvas.Font.setFamily(FallbackFontName);
    Box.Canvas.Font.setPointSize(12);
    Box.FPalette = D.Palette = DefaultPalette();
    Box.FAsArtAsks = Art.AsArtAsks;
    Box.Reset();
    EXPECT_TRUE(Box.LoadFromFile(Art.File));
    Box.Render();
    D.Pixels = Box.WholeDrawing();
    D.CellWidth = Box.FCellWidth;
    D.CellHeight = Box.FCellHeight;
    D.Rows = Box.FLastRow;
    D.Columns = Box.FWidth;
    for (int Row = 1; Row <= D.Rows; ++Row) {
        D.Bytes.emplace_back();
        for (int Column = 1; Column <= D.Columns; ++Column)
            D.Bytes.back().push_back(Box.FImage[size_t(Row)][Column].Ch);
    }
    // Every byte in bright white on black, in the same font.
    TextPicture Glyphs = BlankPicture(256, 1);
    for (int Byte = 0; Byte < 256; ++Byte)
        Glyphs.At(0, Byte) = {uint8_t(Byte), 0x0F};
    Box.Reset();
    Box.FAsArtAsks = false;
    Box.TakePicture(std::move(Glyphs));
    Box.Render();
    for (int Byte = 0; Byte < 256; ++Byte)
        D.Glyphs[size_t(Byte)] =
            Box.Bitmap().copy(Byte * D.CellWidth, 0, D.CellWidth, D.CellHeight);
    return D;
}

// A terminal of its own for each file shown (tmux on a socket in Folder, no configuration read):
// it shows the file with cat and gives back its screen.
class Terminal {
public:
    explicit Terminal(const TempFolder& Folder) : Folder(Folder) {}

    // The screen after `cat File`, its lines as `capture-pane -e -N` gives them.
    std::string Show(const std::string& File, int Width, int Height) {
        const QString Socket = Q(Folder.Path("tmux-" + std::to_string(++Shown)));
        const auto Tmux = [&](const QStringList& Arguments) {
            return RunProgram("tmux", QStringList{"-S", Socket, "-f", "/dev/null"} + Arguments,
                              30000);
        };
        const QString Command = "cat '" + Q(File) + "'; printf " + Marker + "; exec sleep 600";
        const Outcome Started = Tmux({"new-session", "-d", "-x", QString::number(Width), "-y",
                                      QString::number(Height), Command});
        EXPECT_EQ(Started.ExitCode, 0) << Started.Err;
        std::string Screen;
        for (int Tries = 0; Started.ExitCode == 0 && Tries < 600; ++Tries) {
            if (Tmux({"capture-pane", "-p"}).Out.find(Marker.toStdString()) != std::string::npos) {
                Screen = Tmux({"capture-pane", "-p", "-e", "-N"}).Out;
                break;
            }
            QThread::msleep(50);
        }
        EXPECT_FALSE(Screen.empty()) << "cat did not finish in the terminal";
        Tmux({"kill-server"});
        return Screen;
    }

private:
    const TempFolder& Folder;
    int Shown = 0;
    const QString Marker = "__SHOWN__";
};

TEST_F(ExportTest, Utf8TextShowsEveryCellInATerminalAsTheViewerDrawsIt) {
    ASSERT_FALSE(QStandardPaths::findExecutable("tmux").isEmpty())
        << "tmux is not installed (scripts/install-deps installs it)";
    Terminal Screen(Folder);
    for (const Piece& Art : Pieces()) {
        const Drawing Drawn = DrawnAsTheViewerDraws(Art);
        for (const TerminalColours Colours :
             {TerminalColours::Sixteen, TerminalColours::Xterm256, TerminalColours::TrueColour}) {
            const char* Name = Colours == TerminalColours::Sixteen    ? "16"
                               : Colours == TerminalColours::Xterm256 ? "256"
                                                                      : "24bit";
            const std::string Text = Folder.Path("art.txt");
            const Outcome Written =
                Render(Art, 12, {"--to", "utf8", "--colours", Name, "-o", Q(Text)});
            ASSERT_EQ(Written.ExitCode, 0) << Written.Err;
            // As wide as the art (its last column and the newline meet), and wider.
            for (const int Width : {Drawn.Columns, Drawn.Columns + 7}) {
                const std::string Where =
                    Art.Name + ", " + Name + " colours, " + std::to_string(Width) + " columns: ";
                const std::vector<std::vector<TerminalCell>> Lines =
                    ReadScreen(Screen.Show(Text, Width, Drawn.Rows + 2));
                ASSERT_GT(Lines.size(), size_t(Drawn.Rows)) << Where;
                int Wrong = 0;
                for (int Row = 0; Row < Drawn.Rows && Wrong < 5; ++Row) {
                    const std::vector<TerminalCell>& Line = Lines[size_t(Row)];
                    EXPECT_EQ(Line.size(), size_t(Drawn.Columns)) << Where << "row " << Row + 1;
                    for (int Column = 0; Column < Drawn.Columns && Column < int(Line.size());
                         ++Column) {
                        const TerminalCell& Cell = Line[size_t(Column)];
                        const auto [Ink, Paper] = Drawn.Colours(Row, Column);
                        const char32_t Expected =
                            CellCharacter(Drawn.Bytes[size_t(Row)][size_t(Column)]);
                        const std::optional<uint32_t> Fore =
                            ShownRgb(Cell.Foreground, Drawn.Palette);
                        const std::optional<uint32_t> Back =
                            ShownRgb(Cell.Background, Drawn.Palette);
                        const bool Right =
                            Cell.Character == Expected && Fore && Back &&
                            (!Ink || *Fore == Approximated(*Ink, Colours, Drawn.Palette)) &&
                            (!Paper || *Back == Approximated(*Paper, Colours, Drawn.Palette));
                        if (!Right && ++Wrong <= 5)
                            ADD_FAILURE()
                                << Where << "row " << Row + 1 << " column " << Column + 1
                                << ": shows U+" << std::hex << uint32_t(Cell.Character) << " in "
                                << Fore.value_or(0xDEADBEEF) << " on " << Back.value_or(0xDEADBEEF)
                                << ", drawn U+" << uint32_t(Expected) << " in " << Ink.value_or(0)
                                << " on " << Paper.value_or(0);
                    }
                }
                // What follows the art comes in the terminal's own colours, on the next row.
                const std::vector<TerminalCell>& After = Lines[size_t(Drawn.Rows)];
                ASSERT_EQ(After.size(), 9u) << Where << "a row too many";
                EXPECT_EQ(After[0].Foreground.Is, TerminalColour::Default) << Where;
                EXPECT_EQ(After[0].Background.Is, TerminalColour::Default) << Where;
            }
        }
    }
}

// ---- The browser ----

// Headless Chromium on a machine without the drawing font: its folder is left out of the font
// configuration, so that only a font the page brings with it draws the art in that face.
class Browser {
public:
    explicit Browser(const TempFolder& Folder) : Folder(Folder) {
        const std::optional<std::string> Font = FontFileOf(QFont(FallbackFontName));
        EXPECT_TRUE(Font) << "no file found for " << FallbackFontName;
        Folder.Write(
            "fonts.conf",
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
            "<fontconfig>\n<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "<selectfont><rejectfont><glob>" +
                FolderPart(Font.value_or("/none/")) +
                "*</glob></rejectfont></selectfont>\n</fontconfig>\n");
    }

    // Why headless Chromium cannot draw even a page of its own here; nothing when it can.
    std::optional<std::string> Unavailable() {
        if (QStandardPaths::findExecutable("chromium").isEmpty())
            return "chromium is not installed (scripts/install-deps installs it)";
        const std::string Page = Folder.Write("probe.html", "<body style=\"background:#0f0\">");
        const QImage Shot = Screenshot(Page, 64, 64);
        if (Shot.isNull()) return "chromium made no screenshot of a plain page: " + LastError;
        return std::nullopt;
    }

    QImage Screenshot(const std::string& Page, int Width, int Height) {
        const std::string Shot = Folder.Path("shot.png");
        QFile::remove(Q(Shot));
        const Outcome R = RunProgram(
            "chromium",
            {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
             "--force-device-scale-factor=1", "--no-first-run",
             "--user-data-dir=" + Q(Folder.Path("chromium-profile")), "--screenshot=" + Q(Shot),
             QString("--window-size=%1,%2").arg(Width).arg(Height), "file://" + Q(Page)},
            90000, {{"FONTCONFIG_FILE", Q(Folder.Path("fonts.conf"))}});
        LastError = R.Finished ? R.Err : "it did not finish in 90 s";
        return QImage(Q(Shot)).convertToFormat(QImage::Format_RGB32);
    }

private:
    const TempFolder& Folder;
    std::string LastError;
};

TEST_F(ExportTest, HtmlPageShowsEveryRowAsTheRendererDrawsIt) {
    Browser Chromium(Folder);
    if (const std::optional<std::string> Why = Chromium.Unavailable()) GTEST_SKIP() << *Why;
    for (const Piece& Art : Pieces()) {
        for (const int Size : {10, 12, 18}) { // 13.3-pixel letters spaced to 7, 8 by 16, 12 by 24
            const std::string Where = Art.Name + " at size " + std::to_string(Size) + ": ";
            const std::string Page = Folder.Path("art.html"), Png = Folder.Path("art.png");
            const Outcome Html = Render(Art, Size, {"--to", "html", "-o", Q(Page)});
            ASSERT_EQ(Html.ExitCode, 0) << Where << Html.Err;
            const Outcome Picture = Render(Art, Size, {"-o", Q(Png)});
            ASSERT_EQ(Picture.ExitCode, 0) << Where << Picture.Err;
            const QImage Drawn = QImage(Q(Png)).convertToFormat(QImage::Format_RGB32);
            const Drawing Cells = DrawnAsTheViewerDraws(Art);
            // The drawing is its rows and a strip one cell high below them, as is the page.
            const int CellWidth = Drawn.width() / Cells.Columns;
            const int CellHeight = Drawn.height() / (Cells.Rows + 1);
            // Headless Chromium draws a window less than about 140 pixels tall at half its
            // scale: the window is never that small, and the page's top is compared.
            const QImage Shown =
                Chromium.Screenshot(Page, Drawn.width(), std::max(Drawn.height(), 400));
            ASSERT_FALSE(Shown.isNull()) << Where;
            // Cells of one colour (spaces, full blocks, blanks): the page's colour at their centre.
            int Compared = 0, Wrong = 0;
            for (int Row = 0; Row < Cells.Rows; ++Row)
                for (int Column = 0; Column < Cells.Columns; ++Column) {
                    const QRect Box(Column * CellWidth, Row * CellHeight, CellWidth, CellHeight);
                    const QRgb Colour = Drawn.pixel(Box.topLeft());
                    bool Plain = true;
                    for (int Y = Box.top(); Y <= Box.bottom() && Plain; ++Y)
                        for (int X = Box.left(); X <= Box.right() && Plain; ++X)
                            Plain = Drawn.pixel(X, Y) == Colour;
                    if (!Plain) continue;
                    ++Compared;
                    const QRgb Centre = Shown.pixel(Box.center());
                    if (Centre != Colour && ++Wrong <= 5)
                        ADD_FAILURE() << Where << "row " << Row + 1 << " column " << Column + 1
                                      << ": the page shows " << std::hex << (Centre & 0xFFFFFF)
                                      << ", the PNG " << (Colour & 0xFFFFFF);
                }
            EXPECT_GT(Compared, Cells.Rows * Cells.Columns / 20) << Where;
            EXPECT_EQ(Wrong, 0) << Where << "of " << Compared << " cells";
            const QRgb Below =
                Shown.pixel(Drawn.width() / 2, Cells.Rows * CellHeight + CellHeight / 2);
            EXPECT_EQ(Below & 0xFFFFFF, 0u) << Where << "the page below the art";
        }
    }
}

} // namespace
