// Opening files from the file list and the "Open File" entry: art and pictures told apart by
// extension, what each changes, and the window fitted by each rule.
#include "../core/packmaker.h"
#include "errorreport.h"
#include "ui_fixture.h"

#include <QImage>
#include <QScreen>
#include <QStatusBar>

namespace {

// Every test here starts from the same folder: a settings file that fixes font and size, and three
// pictures, all written before Start() makes the window. Tests add their own art files, then drive
// the window through loadFile(), the file list's way in, or openFile(), which takes its file names
// from Asked->FileAnswers. Messages land in Asked->Messages, so a test can count them and compare
// their text.
class OpeningTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        // The 50 by 40 size is what later shows that a picture was really loaded, since an
        // untouched picture box holds one of 256 by 256.
        QImage Picture(50, 40, QImage::Format_RGB32);
        Picture.fill(Qt::red);
        Picture.save(QString::fromStdString(Folder.Path("photo.png")));
        // Without a format QImage::save goes by the suffix, so it is named here: the contents are
        // plain JPEG and only the names are unusual.
        Picture.save(QString::fromStdString(Folder.Path("photo.jfif")), "JPEG");
        Picture.save(QString::fromStdString(Folder.Path("photo.JPE")), "JPEG");
        Start();
    }
    // Returns the path of the written file. The escape sequence sets a blue background before the
    // A, so pixel (0, 0) of the drawing is background blue, which the palette test relies on.
    std::string Art(const std::string& Name) { return Folder.Write(Name, "\033[44mA\r\nB"); }
};

TEST_F(OpeningTest, FileListOpensByExtension) {
    struct Row {
        std::string Name;
        bool Art;
    };
    // Case is ignored and only the last extension counts, so notes.tar.nfo is art. A bare ".ans"
    // has nothing before its dot and is refused like an unknown kind.
    for (const Row& R : std::vector<Row>{{"ART.ANS", true},
                                         {"art.asc", true},
                                         {"Art.Diz", true},
                                         {"notes.tar.nfo", true},
                                         {"readme.txt", true},
                                         {".ans", false},
                                         {"data.xyz", false}}) {
        // Both are emptied for each row, so an empty file name and a single message can only come
        // from this call. The title is not reset: the refused ".ans" must leave the one that
        // readme.txt set.
        Form->Shown.File.clear();
        Asked->Messages.clear();
        const QString Title = Form->windowTitle();
        const std::string Name = Art(R.Name);
        Form->opening->loadFile(Name);
        EXPECT_EQ(Form->Shown.File, R.Art ? Name : "") << R.Name;
        if (R.Art) {
            EXPECT_EQ(Form->windowTitle().toStdString(), "Quillomarde - " + R.Name);
            EXPECT_TRUE(Asked->Messages.empty());
        } else { // a kind the program does not open is named, and nothing else changes
            EXPECT_EQ(Form->windowTitle(), Title);
            ASSERT_EQ(Asked->Messages.size(), 1u) << R.Name;
            EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Name)));
        }
    }
    // Art is loaded after each picture, so each one has to bring the picture box back by itself.
    // isHidden() is asked because it tells whether the widget itself was hidden, whatever its
    // parents do.
    for (const char* Picture : {"photo.png", "photo.jfif", "photo.JPE"}) {
        Form->opening->loadFile(Folder.Path(Picture));
        EXPECT_FALSE(Form->artView->pictureBox()->isHidden()) << Picture;
        EXPECT_TRUE(Form->artView->drawingSurface()->isHidden());
        EXPECT_EQ(Form->artView->pictureBox()->Picture().size(), QSize(50, 40));
        Form->opening->loadFile(Art("back.ans"));
        EXPECT_TRUE(Form->artView->pictureBox()->isHidden());
        EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    }
}

TEST_F(OpeningTest, ArtFromTheListSetsFolderFileAndFitsTheWindow) {
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("deep");
    const std::string Name = Folder.Write("deep/a.ans", std::string(100, 'x'));
    // The timer is started by hand so that the check after loading proves that opening a file
    // stops it.
    Form->artView->scrollTimer()->start();
    Form->opening->loadFile(Name);
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
    EXPECT_EQ(Form->Shown.Folder, Folder.Path("deep/"));
    EXPECT_EQ(Form->Shown.File, Name);
    // The 100 characters have no line break, yet the bitmap is expected to be 640 wide and 48
    // high: long text wraps and does not widen the drawing.
    const QSize Bitmap(640, 3 * 16);
    EXPECT_EQ(Form->artView->drawingSurface()->size(), Bitmap);
    const QSize Screen = Form->screen()->geometry().size();
    // The window takes the drawing, the browser and 20 more, unless the screen is narrower than
    // that sum. With a browser 200 wide the sum is 860: a screen of 1000 gives 860, one of 800
    // gives 700.
    const int Wide = Bitmap.width() + Form->browser->width() + 20;
    EXPECT_EQ(Form->width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    EXPECT_EQ(Form->height(), 600);
}

// A kind that is not shown gets the window's own message; a file a reader refused, its reason.
TEST_F(OpeningTest, RefusedArtIsReportedAndLeavesNothingToActOn) {
    // The good file carries a SAUCE record, so if a refused file left it in place, showSauceInfo()
    // below would have something to show.
    const std::string Good = Folder.Write("good.ans", ArtWithSauce("x"));
    // The second file holds the four letters, 0x1A and 0x50, which makes the 6 bytes its message
    // counts.
    const std::pair<std::string, QString> Cases[] = {
        {Folder.Write("rip.ans", ArtWithSauce("x", {.FileType = 3})),
         FileOpening::UnsupportedFormat},
        {Folder.Write("cut.xb", "XBIN\x1A\x50"),
         "The file ends inside the XBin header: 6 of its 11 bytes."},
    };
    for (const auto& [Refused, Message] : Cases) {
        for (const bool FromTheList : {true, false}) {
            // Loaded anew before each refusal, so the empty Shown.File below means the refusal
            // cleared it, not that nothing had been opened.
            Form->opening->loadFile(Good);
            Asked->Messages.clear();
            if (FromTheList) {
                Form->opening->loadFile(Refused);
            } else {
                Asked->FileAnswers = {QString::fromStdString(Refused)};
                Form->opening->openFile();
            }
            EXPECT_EQ(Asked->Messages, std::vector<QString>{Message}) << Refused;
            EXPECT_EQ(Form->Shown.File, "");
            Form->artActions->showSauceInfo(); // "Show SAUCE Info" on the empty view: nothing, not
                                               // the last file
            EXPECT_EQ(Asked->Messages.size(), 1u);
        }
    }
}

TEST_F(OpeningTest, OpenFileShowsArtAndPicturesButNotText) {
    const std::string Before = Form->Shown.Folder;
    // The answers are used up in order, one for each openFile() call below; std::nullopt stands
    // for a cancelled dialog. The text file comes first, while nothing is shown, so Shown.File
    // must still be empty after it.
    Asked->FileAnswers = {QString::fromStdString(Folder.Write("readme.txt", "x")),
                          QString::fromStdString(Art("a.ans")),
                          QString::fromStdString(Folder.Path("photo.png")), std::nullopt};
    Form->opening->openFile();
    EXPECT_EQ(Form->Shown.File, "");
    ASSERT_EQ(Asked->Messages.size(), 1u); // a kind "Open File" does not open is named
    EXPECT_TRUE(Asked->Messages[0].contains("readme.txt"));
    EXPECT_TRUE(Asked->Messages[0].contains(".TXT"));
    Form->opening->openFile();
    EXPECT_EQ(Form->Shown.File, Folder.Path("a.ans"));
    // Here openFile() differs from loadFile(): the listed folder stays and the caption gets no
    // file name.
    EXPECT_EQ(Form->Shown.Folder, Before);
    EXPECT_EQ(Form->windowTitle(), "Quillomarde");
    const QSize Screen = Form->screen()->geometry().size();
    const int Wide = 640 + Form->browser->width() + 30; // the left pane is counted
    EXPECT_EQ(Form->width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    Form->opening->openFile();
    EXPECT_FALSE(Form->artView->pictureBox()->isHidden());
    Form->opening->openFile(); // cancelled
    EXPECT_FALSE(Form->artView->pictureBox()->isHidden());
    // The picture opened in between did not replace Shown.File, which still names the last art.
    EXPECT_EQ(Form->Shown.File, Folder.Path("a.ans"));
}

TEST_F(OpeningTest, OpenFileStartsInTheListedFolderAndOpensAPackInTheLists) {
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("packs");
    // One entry lies in a folder and one at the top, so the lists show both kinds of row once the
    // pack is open.
    const TestPacks::Bytes Zip = TestPacks::MakeZip({{"in/a.ans", "a"}, {"b.ans", "b"}});
    const std::string Pack = Folder.Write("packs/pack.zip", std::string(Zip.begin(), Zip.end()));
    const std::string Listed = Form->Shown.Folder;
    Asked->FileAnswers = {QString::fromStdString(Pack), std::nullopt};
    Form->opening->openFile();
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_EQ(Asked->FileRequests.at(0).Start.toStdString(), Listed);
    EXPECT_EQ(Rows(Form->browser->folderList()), (QStringList{"..", "in"}));
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"b.ans"});
    Form->opening->openFile(); // starts where the lists are: the folder of the pack
    EXPECT_EQ(Asked->FileRequests.at(1).Start.toStdString(), Folder.Path("packs"));
}

TEST_F(OpeningTest, UnreadablePictureIsReportedAndChangesNothing) {
    Form->opening->loadFile(Art("shown.ans"));
    // The bytes begin with the PNG signature but no image follows, so the file passes by its
    // extension and fails only when it is decoded.
    const std::string Broken = Folder.Write("broken.png", "\x89PNG\r\n\x1A\n truncated");
    Asked->FileAnswers = {QString::fromStdString(Broken)};
    // Both ways in are tried on the same file, and each must leave exactly one message.
    Guarded([this] { Form->opening->openFile(); });
    Guarded([this, Broken] { Form->opening->loadFile(Broken); });
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Broken)));
    EXPECT_EQ(Form->windowTitle(), "Quillomarde - shown.ans"); // the caption names what is shown
    EXPECT_FALSE(Form->artView->drawingSurface()->isHidden());
    EXPECT_TRUE(Form->artView->pictureBox()->isHidden());
    EXPECT_EQ(Form->artView->pictureBox()->Picture().size(), QSize(256, 256));
}

TEST_F(OpeningTest, PaletteEntryRedrawsTheCurrentFile) {
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n[Blue]\n01=0,0,255\n");
    // SetUp() has already started a window with settings that lack the [Blue] section, so the
    // window is started again after the file is rewritten.
    Start();
    Form->opening->loadFile(Art("a.ans"));
    // The palette from the settings is expected as the last entry of the menu; the text is
    // asserted before it is triggered, so another entry is not run by mistake.
    QAction* Blue = Form->artView->viewMenu()->actions().back();
    ASSERT_EQ(Blue->text(), "Blue");
    Blue->trigger();
    // The file is not loaded again: the entry alone turns the background from the default 0, 0,
    // 173 to 0, 0, 255, and the default entry turns it back.
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().pixelColor(0, 0), QColor(0, 0, 255));
    Form->artView->entries().DefaultPalette->trigger();
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().pixelColor(0, 0), QColor(0, 0, 173));
}

} // namespace
