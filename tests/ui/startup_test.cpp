// Start-up: with no file, with an art file on the command line, with one the engine refuses.
#include "ui_fixture.h"

#include <QScreen>
#include <QStatusBar>

namespace {

TEST_F(FormTest, WithoutAFileTheListsShowTheWorkingFolder) {
    Folder.Write("one.ans", "x");
    QDir(QString::fromStdString(Folder.Path(""))).mkdir("sub");
    MainWindow& F = Start();
    EXPECT_EQ(Form->Shown.Folder, Here());
    EXPECT_EQ(Form->Shown.File, "");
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
    EXPECT_EQ(Form->Shown.File, "art/small.ans");
    EXPECT_EQ(Form->Shown.Folder, "art/");
    EXPECT_EQ(F.windowTitle(), "Quillomarde");
    const QSize Bitmap = F.AnsiBox->WholeDrawing().size();
    EXPECT_EQ(Bitmap, QSize(80 * 8, 3 * 16));
    EXPECT_EQ(F.artView->drawingSurface()->size(), Bitmap);
    const QSize Screen = F.screen()->geometry().size();
    const int Wide = Bitmap.width() + F.browser->width() + 30;
    EXPECT_EQ(F.width(), Screen.width() < Wide ? Screen.width() - 100 : Wide);
    EXPECT_EQ(F.height(), 600); // the minimum height wins over the short art
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"other.asc"} << "small.ans");
    EXPECT_EQ(F.statusLine->toolTip(), "art/small.ans");
}

TEST_F(FormTest, CommandLinePictureIsStillDrawnAsArt) {
    Folder.Write("picture.png", "\x89PNG\r\n\x1A\n");
    MainWindow& F = Start({"picture.png"});
    EXPECT_EQ(Form->Shown.File, "picture.png");
    EXPECT_FALSE(F.artView->drawingSurface()->isHidden());
    EXPECT_TRUE(F.artView->pictureBox()->isHidden());
    EXPECT_EQ(F.AnsiBox->FImage[1][1].Ch, 0x89);
}

TEST_F(FormTest, RefusedCommandLineFileIsReportedAndStartUpGoesOn) {
    Folder.Write("anim.ans", ArtWithSauce("x", {.FileType = 2}));
    MainWindow& F = Start({"anim.ans"});
    EXPECT_EQ(Asked->Messages, std::vector<QString>{FileOpening::UnsupportedFormat});
    EXPECT_EQ(Form->Shown.File, "");
    EXPECT_EQ(Form->Shown.Folder, Here());
    EXPECT_EQ(F.size(), QSize(796, 600));
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"anim.ans"});
}

TEST_F(FormTest, MissingCommandLineFileIsReportedByName) {
    Folder.Write("here.ans", "x");
    MainWindow& F = Start({"nothing-here.ans"});
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("\"nothing-here.ans\""));
    EXPECT_EQ(Form->Shown.File, "");
    EXPECT_EQ(Rows(F.browser->folderList()), QStringList{".."});
    EXPECT_EQ(Rows(F.browser->fileList()), QStringList{"here.ans"});
}

TEST_F(FormTest, SettingsGiveFontSizePeriodAndPalette) {
    Folder.Write("settings.ini", "[FONT]\nsize=4\nname=Px IBM VGA9\n[main]\nscroll_speed=10\n"
                                 "pallete=mine\n[MINE]\n01=1,2,3\n[Other]\n");
    MainWindow& F = Start();
    EXPECT_EQ(F.controlBar->sizeField()->value(), 6);
    EXPECT_EQ(F.AnsiBox->Canvas.Font.family(), "Px IBM VGA9");
    EXPECT_EQ(F.AnsiBox->Canvas.Font.pointSize(), 6);
    EXPECT_EQ(F.artView->drawingSurface()->font().family(), "Px IBM VGA9");
    EXPECT_EQ(F.artView->scrollTimer()->interval(), 10);
    EXPECT_EQ(F.AnsiBox->FPalette[1], (TDosColor{1, 2, 3}));
    EXPECT_EQ(F.AnsiBox->FPalette[2], (TDosColor{0, 0, 0}));
    QStringList Entries;
    for (const QAction* A : F.artView->viewMenu()->actions())
        Entries.push_back(A->text());
    EXPECT_EQ(Entries.mid(6), (QStringList{"Default", "MINE", "Other"}));
}

TEST_F(FormTest, AFontNotInstalledDrawsInTheConsoleFont) {
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Written Elsewhere\n");
    Folder.Write("a.ans", "mode");
    MainWindow& F = Start({"a.ans"});
    EXPECT_EQ(F.AnsiBox->Canvas.Font.family(), "Written Elsewhere");
    EXPECT_EQ(QFontInfo(F.AnsiBox->Canvas.Font).family(), FallbackFontName);
    EXPECT_EQ(F.AnsiBox->WholeDrawing().size(), QSize(80 * 8, 2 * 16));
}

} // namespace
