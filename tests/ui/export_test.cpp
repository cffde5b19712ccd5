// Saving the drawing as PNG, UTF-8 text or HTML, and the start screen.
#include "errorreport.h"
#include "ui_fixture.h"

#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

class ExportTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n[main]\npallete=p\n"
                                     "[p]\n00=1,1,1\n07=70,70,70\n08=80,80,80\n15=150,150,150\n");
        Start();
        Form->opening->loadFile(Folder.Write("a.ans", std::string(3000, '\xB1') + "\033[44m!"));
    }
    QImage Saved(const std::string& Name) {
        return QImage(QString::fromStdString(Name)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ExportTest, SavesTheWholeBitmapAndReplacesWithoutAsking) {
    const std::string Name = Folder.Write("out.png", "old");
    Asked->FileAnswers = {QString::fromStdString(Name),
                          QString::fromStdString(Folder.Path("plain"))};
    Form->artActions->savePng();
    EXPECT_EQ(Saved(Name), Form->AnsiBox->WholeDrawing());
    EXPECT_GT(Form->AnsiBox->WholeDrawing().height(), 600); // taller than the view: saved whole
    EXPECT_TRUE(Asked->Questions.empty());
    EXPECT_EQ(Asked->FileRequests[0].Filters,
              (QStringList{"PNG (*.png)", "UTF-8 text with colours (*.txt)",
                           "HTML page (*.html *.htm)"}));
    EXPECT_EQ(Asked->FileRequests[0].Start.toStdString(), Folder.Path("a.ans.png")); // suggested
    Form->artActions->savePng(); // a name without extension gets ".png"
    EXPECT_EQ(Saved(Folder.Path("plain.png")), Form->AnsiBox->WholeDrawing());
}

TEST_F(ExportTest, CancelWritesNothingAndAFailureKeepsTheOldFile) {
    Form->artActions->savePng();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder.Path(".png"))));
    Form->AnsiBox->FBlinkHidden = true; // blinking cells in their hidden phase
    for (const char* Name : {"none/out.png", "none/out.txt", "none/out.html"}) {
        Asked->Messages.clear();
        Asked->FileAnswers = {QString::fromStdString(Folder.Path(Name))};
        Guarded([this] { Form->artActions->savePng(); });
        EXPECT_TRUE(Form->AnsiBox->FBlinkHidden) << "the phase is given back: " << Name;
        ASSERT_EQ(Asked->Messages.size(), 1u) << Name;
        EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Folder.Path(Name))))
            << Asked->Messages[0].toStdString();
    }
}

// Text and pages are the renderer's bytes for the same file and settings, the palette chosen in the
// settings included; the page's title is the SAUCE title.
TEST_F(ExportTest, SavesTextAndPagesAsTheRendererWritesThem) {
    std::string Art = "\033[1;33;44mFire & Ice\033[0m \xB0\xB1\xB2\xDB\033[5;42m!\x1A" +
                      std::string("SAUCE00") + "Fire & Ice" + std::string(25, ' ') +
                      std::string(128 - 7 - 35, '\0');
    Art[Art.size() - 128 + 94] = 1; // character art, ANSI, 80 columns
    Art[Art.size() - 128 + 95] = 1;
    Art[Art.size() - 128 + 96] = 80;
    const std::string File = Folder.Write("titled.ans", Art);
    Form->opening->loadFile(File);
    for (const auto& [Saved, Arguments] : std::vector<std::pair<std::string, QStringList>>{
             {"out.txt", {"--to", "utf8"}}, {"out.htm", {"--to", "html"}}}) {
        Asked->FileAnswers = {QString::fromStdString(Folder.Path(Saved))};
        Form->artActions->savePng();
        QProcess Renderer;
        Renderer.start(RENDERER, QStringList{"--settings",
                                             QString::fromStdString(Folder.Path("settings.ini"))} +
                                     Arguments +
                                     QStringList{"-o", "-", QString::fromStdString(File)});
        ASSERT_TRUE(Renderer.waitForFinished(60000));
        EXPECT_EQ(FileText(Folder.Path(Saved)), Renderer.readAllStandardOutput().toStdString())
            << Saved;
    }
    EXPECT_NE(FileText(Folder.Path("out.htm")).find("<title>Fire &amp; Ice</title>"),
              std::string::npos);
    EXPECT_NE(FileText(Folder.Path("out.htm")).find("#464646"), std::string::npos); // entry 7
    EXPECT_TRUE(Asked->Messages.empty());
}

// The file dialog: a name without an extension of the offered kinds takes the chosen filter's; a
// name with one is written as that kind whatever the filter.
TEST_F(ExportTest, DialogWritesTheKindOfTheFilterOrOfTheExtensionTyped) {
    SetPrompts(nullptr); // Qt's own dialog
    struct Case {
        const char* Filter;
        const char* Typed;
        const char* Written;
        const char* Start; // of the file written
    };
    for (const Case& C :
         std::vector<Case>{{"HTML page (*.html *.htm)", "page", "page.html", "<!DOCTYPE html>"},
                           {"UTF-8 text with colours (*.txt)", "art.ans", "art.ans.txt", "\033["},
                           {"PNG (*.png)", "plain", "plain.png", "\x89PNG"},
                           {"PNG (*.png)", "typed.HTM", "typed.HTM", "<!DOCTYPE html>"},
                           {"HTML page (*.html *.htm)", "typed.png", "typed.png", "\x89PNG"}}) {
        QTimer::singleShot(0, [&] {
            for (QWidget* Window : QApplication::topLevelWidgets())
                if (auto* Dialog = qobject_cast<QFileDialog*>(Window);
                    Dialog && Dialog->isVisible()) {
                    Dialog->selectNameFilter(C.Filter);
                    Dialog->selectFile(QString::fromStdString(Folder.Path(C.Typed)));
                    static_cast<QDialog*>(Dialog)->accept(); // as the Save button does
                }
        });
        Form->artActions->savePng();
        EXPECT_TRUE(FileText(Folder.Path(C.Written)).starts_with(C.Start)) << C.Written;
    }
}

// The start screen is drawn, not made of characters: text and pages are not written of it.
TEST_F(ExportTest, TextIsNotWrittenOfTheStartScreen) {
    Form->artActions->showStartScreen();
    Asked->FileAnswers = {QString::fromStdString(Folder.Path("start.txt"))};
    Form->artActions->savePng();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder.Path("start.txt"))));
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Notes.size() == 1u);
}

TEST_F(ExportTest, StartScreenIsDrawnCentredInThePalettesColours) {
    Form->artActions->showStartScreen();
    const QImage& Bitmap = Form->AnsiBox->WholeDrawing();
    EXPECT_EQ(Bitmap.size(), QSize(80 * 8, 11 * 16));
    // The banner's first cell is column 26 of row 2: the dark shade in entry 15 on entry 0.
    std::set<QRgb> First;
    for (int Y = 16; Y < 32; ++Y)
        for (int X = 25 * 8; X < 26 * 8; ++X)
            First.insert(Bitmap.pixel(X, Y));
    EXPECT_EQ(First, (std::set<QRgb>{qRgb(1, 1, 1), qRgb(150, 150, 150)}));
    EXPECT_EQ(Bitmap.pixel(24 * 8, 16), qRgb(1, 1, 1)); // left of the banner: the erased colour
    // The dots of row 7 are in entry 8.
    bool Dots = false;
    for (int Y = 6 * 16; Y < 7 * 16; ++Y)
        for (int X = 37 * 8; X < 42 * 8; ++X)
            Dots |= Bitmap.pixel(X, Y) == qRgb(80, 80, 80);
    EXPECT_TRUE(Dots);
    const QSize Screen = Form->screen()->geometry().size();
    const int Wide = 640 + Form->browser->width() + 30; // the left pane is counted
    EXPECT_EQ(Form->width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    EXPECT_EQ(Form->height(), 600);
    EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    EXPECT_EQ(Form->Shown.File, Folder.Path("a.ans")); // the art file stays the one to redraw
}

TEST_F(ExportTest, StartScreenReplacesAPictureOnShowAndIsWhatIsSaved) {
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    Form->artActions->showStartScreen();
    EXPECT_TRUE(Form->artView->pictureBox()->isHidden());
    EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    Asked->FileAnswers = {QString::fromStdString(Folder.Path("start.png"))};
    Form->artActions->savePng();
    EXPECT_EQ(Saved(Folder.Path("start.png")).size(), QSize(640, 176));
}

TEST_F(ExportTest, WithAPictureOnViewNothingHiddenIsSaved) {
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    Form->artActions->savePng();
    EXPECT_TRUE(Asked->FileRequests.empty());
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("picture"));
}

// Copy offers the art both as text (code page 437 as Unicode, a row a line) and as a PNG of the
// whole drawing; a picture on view goes as a picture.
TEST_F(ExportTest, CopyOffersTextAndPictureOrThePicture) {
    Form->opening->loadFile(Folder.Write("c.ans", "\033[1;31m\xC9\xCD\xBB\r\n\xBA\x01\xBA  \r\n"));
    ShowActive();
    Form->browser->fileList()->setFocus(); // the key works with the focus in the lists too
    QTest::keySequence(Form->browser->fileList(), QKeySequence("Ctrl+C"));
    const QMimeData* Copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(Copied, nullptr);
    EXPECT_TRUE(Copied->hasText());
    EXPECT_TRUE(Copied->hasFormat("image/png"));
    EXPECT_EQ(Copied->text(), QString::fromUtf8("\u2554\u2550\u2557\n\u2551\u263A\u2551\n"));
    QImage Pasted;
    ASSERT_TRUE(Pasted.loadFromData(Copied->data("image/png"), "PNG"));
    EXPECT_EQ(Pasted.convertToFormat(QImage::Format_RGB32), Form->AnsiBox->WholeDrawing());

    QImage Picture(30, 20, QImage::Format_RGB32);
    Picture.fill(Qt::darkCyan);
    Picture.save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    Form->artActions->copyToClipboard();
    Copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(Copied->hasText());
    EXPECT_EQ(qvariant_cast<QImage>(Copied->imageData()).convertToFormat(QImage::Format_RGB32),
              Picture);
}

} // namespace
