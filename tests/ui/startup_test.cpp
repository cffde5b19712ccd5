// Start-up: with no file, with an art file, a picture or a pack on the command line, with one the
// engine refuses or that is not there.
#include "../core/packmaker.h"
#include "ui_fixture.h"

#include <QScreen>
#include <QStatusBar>

namespace {

// Starts the main window with different command-line arguments and checks what it then shows: the
// current folder and file, both lists, the title, the sizes and the messages. FormTest makes a
// temporary folder the working folder and points the settings at settings.ini there, so relative
// arguments are looked up in it. Files a test needs are written before Start(), which builds and
// starts the window in one go. Messages land in Asked instead of on the screen, so an empty list
// means a quiet start.
TEST_F(FormTest, WithoutAFileTheListsShowTheWorkingFolder) {
    Folder.Write("one.ans", "x");
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("sub");
    MainWindow& F = Start();
    EXPECT_EQ(Form->Shown.Folder, Here());
    EXPECT_EQ(Form->Shown.File, "");
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Rows(F.browser->folderList()), (QStringList{"..", "sub"}));
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"one.ans"});
    EXPECT_EQ(F.size(), QSize(796, 600));
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(FormTest, CommandLineArtIsDrawnAndTheWindowFitted) {
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("art");
    Folder.Write("art/small.ans", "\033[1;31mHello\r\nWorld");
    Folder.Write("art/other.asc", "x");
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
    MainWindow& F = Start({"art/small.ans"});
    // The name stays relative, as it was given, and the folder is its leading part with the slash
    // kept.
    EXPECT_EQ(Form->Shown.File, "art/small.ans");
    EXPECT_EQ(Form->Shown.Folder, "art/");
    EXPECT_EQ(F.windowTitle(), "Quillomarde - small.ans");
    const QSize Bitmap = F.AnsiBox->WholeDrawing().size();
    // 80 columns of 8 pixels by 3 rows of 16 make 640 by 48: the two lines of text and one row
    // more.
    EXPECT_EQ(Bitmap, QSize(80 * 8, 3 * 16));
    EXPECT_EQ(F.artView->drawingSurface()->size(), Bitmap);
    const QSize Screen = F.screen()->geometry().size();
    const int Wide = Bitmap.width() + F.browser->width() + 30;
    // With a browser 200 wide, Wide is 640 + 200 + 30 = 870. A screen 800 wide then gives a window
    // of 700, and one of 870 or more gives 870.
    EXPECT_EQ(F.width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    EXPECT_EQ(F.height(), 600); // the minimum height wins over the short art
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"other.asc"} << "small.ans");
    EXPECT_EQ(F.statusLine->toolTip(), "art/small.ans");
}

TEST_F(FormTest, CommandLinePictureIsShownAsAPictureAndAPackInTheLists) {
    QImage Picture(30, 20, QImage::Format_RGB32);
    Picture.fill(Qt::green);
    ASSERT_TRUE(Picture.save(QString::fromStdString(Folder.Path("picture.png"))));
    MainWindow& F = Start({"picture.png"});
    EXPECT_TRUE(F.artView->pictureOnView());
    EXPECT_EQ(F.artView->pictureBox()->size(), QSize(30, 20));
    EXPECT_EQ(F.windowTitle(), "Quillomarde - picture.png");
    EXPECT_EQ(F.browser->chosenName(), "picture.png");
    EXPECT_TRUE(Asked->Messages.empty());

    const TestPacks::Bytes Zip = TestPacks::MakeZip({{"in/a.ans", "a"}, {"b.ans", "b"}});
    // Built from iterators because an archive holds zero bytes, at which a C string would end.
    Folder.Write("pack.zip", std::string(Zip.begin(), Zip.end()));
    // Start() puts a new window into Form and destroys the first, so F must not be used from here
    // on.
    Start({"pack.zip"});
    EXPECT_EQ(Rows(Form->browser->folderList()), (QStringList{"..", "in"}));
    EXPECT_EQ(Form->folderLabel->text().toStdString(), Here() + "/pack.zip"); // the whole path
    // Only the entry at the top of the pack is listed; a.ans belongs to the folder "in".
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"b.ans"});
    EXPECT_EQ(Form->Shown.File, "");
    EXPECT_TRUE(Asked->Messages.empty());
}

// The message names the file, and the lists show its folder: never a dead end.
TEST_F(FormTest, RefusedOrMissingCommandLineFileIsReportedByNameWithItsFolderListed) {
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("art");
    // The art is the same "x" as in here.ans; the SAUCE record with its FileType is what the
    // refusal rests on.
    Folder.Write("art/rip.ans", ArtWithSauce("x", {.FileType = 3}));
    Folder.Write("art/here.ans", "x");
    const std::pair<const char*, QString> Cases[] = {
        {"art/rip.ans",
         "\"art/rip.ans\" was not opened: " + QString(FileOpening::UnsupportedFormat)},
        {"art/gone.ans", "There is no file \"art/gone.ans\": it may have been moved, renamed or "
                         "deleted."},
    };
    for (const auto& [Name, Message] : Cases) {
        // Asked outlives each window, so without this the second case would also see the first
        // one's message.
        Asked->Messages.clear();
        MainWindow& F = Start({Name});
        EXPECT_EQ(Asked->Messages, std::vector<QString>{Message});
        EXPECT_EQ(Form->Shown.File, "");
        // The same size as a start without a file: nothing was opened to fit the window to.
        EXPECT_EQ(F.size(), QSize(796, 600));
        EXPECT_EQ(Rows(F.browser->fileList()), (QStringList{"here.ans", "rip.ans"})) << Name;
        EXPECT_EQ(Rows(F.browser->folderList()), QStringList{".."});
    }
}

TEST_F(FormTest, MissingCommandLineFileIsReportedByName) {
    Folder.Write("here.ans", "x");
    MainWindow& F = Start({"nothing-here.ans"});
    // Stops the test here on an empty list, as the next line reads its first element.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("\"nothing-here.ans\""));
    EXPECT_EQ(Form->Shown.File, "");
    EXPECT_EQ(Rows(F.browser->folderList()), QStringList{".."});
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"here.ans"});
}

TEST_F(FormTest, SettingsGiveFontSizePeriodAndPalette) {
    // Section names are matched whatever their case: "mine" has to find [MINE]. The key is spelled
    // "pallete" here and must stay so.
    Folder.Write("settings.ini", "[FONT]\nsize=4\nname=Px IBM VGA9\n[main]\nscroll_speed=10\n"
                                 "pallete=mine\n[MINE]\n01=1,2,3\n[Other]\n");
    MainWindow& F = Start();
    // The 4 in the file is raised to 6, in the field and in the font alike.
    EXPECT_EQ(F.controlBar->sizeField()->value(), 6);
    EXPECT_EQ(F.AnsiBox->Canvas.Font.family(), "Px IBM VGA9");
    EXPECT_EQ(F.AnsiBox->Canvas.Font.pointSize(), 6);
    EXPECT_EQ(F.artView->drawingSurface()->font().family(), "Px IBM VGA9");
    EXPECT_EQ(F.artView->scrollTimer()->interval(), 10);
    EXPECT_EQ(F.AnsiBox->FPalette[1], (TDosColor{1, 2, 3}));
    // [MINE] gives no colour 02, and such an entry is expected as zeros.
    EXPECT_EQ(F.AnsiBox->FPalette[2], (TDosColor{0, 0, 0}));
    QStringList Entries;
    for (const QAction* A : F.artView->viewMenu()->actions())
        Entries.push_back(A->text());
    // Compares the menu from "Default" on, so entries before it don't matter. Palettes keep the
    // case of their section names, and [FONT] and [main] are not among them.
    EXPECT_EQ(Entries.mid(Entries.indexOf("Default")), (QStringList{"Default", "MINE", "Other"}));
}

TEST_F(FormTest, AFontNotInstalledDrawsInTheConsoleFont) {
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Written Elsewhere\n");
    Folder.Write("a.ans", "mode");
    MainWindow& F = Start({"a.ans"});
    EXPECT_EQ(F.AnsiBox->Canvas.Font.family(), "Written Elsewhere");
    // Canvas.Font keeps the family that was asked for; QFontInfo tells which one is really used.
    EXPECT_EQ(QFontInfo(F.AnsiBox->Canvas.Font).family(), FallbackFontName);
    EXPECT_EQ(F.AnsiBox->WholeDrawing().size(), QSize(80 * 8, 2 * 16));
}

} // namespace
