// The settings file: what closing the window writes and keeps, and palettes by name.
#include "ui_fixture.h"

#include <QScrollBar>

namespace {

class CloseTest : public FormTest {};

// The size is changed in place: section and key keep their capitals, and the palette section and
// the other lines stay as they were.
TEST_F(CloseTest, WritesSizeAndNameAndKeepsTheRest) {
    const std::string Settings =
        Folder.Write("settings.ini", "[Main]\npallete=Mine\n[FONT]\nSIZE=12\nname=Old\n[Mine]\n"
                                     "00=1,2,3\n");
    MainWindow& F = Start();
    F.controlBar->sizeField()->setValue(30); // changed without "Apply": stored all the same
    F.close();
    // Closing drops the engine but does not delete the window, so F can still be read.
    EXPECT_EQ(F.AnsiBox, nullptr);
    EXPECT_EQ(FileText(Settings), "[Main]\npallete=Mine\n[FONT]\nSIZE=30\nname=Old\n"
                                  "[Mine]\n00=1,2,3\n");
}

TEST_F(CloseTest, TheLeftPanesWidthTheUserSetIsKept) {
    MainWindow& F = Start();
    F.setPaneWidth(300);
    F.close();
    // The width goes to [main], which is added after the font section because no settings file
    // existed.
    EXPECT_EQ(FileText(Folder.Path("settings.ini")),
              "[font]\nsize=18\nname=Classic Console\n\n[main]\nleft_pane=300\n");
    EXPECT_EQ(Start().paneWidth(), 300);
}

// No pane width was set here, so no [main] section is written.
TEST_F(CloseTest, CreatesTheFileWithTheFontSectionOnly) {
    MainWindow& F = Start();
    F.close();
    EXPECT_EQ(FileText(Folder.Path("settings.ini")), "[font]\nsize=18\nname=Classic Console\n");
}

TEST_F(CloseTest, UnwritableSettingsAreReportedAndTheWindowStillCloses) {
    // A plain file named "gone" makes the path below it impossible to create, whatever rights the
    // user has.
    Folder.Write("gone", "a file where the folder would be");
    SetSettingsFileLocation(Folder.Path("gone/settings.ini"));
    MainWindow& F = Start();
    F.show();
    F.close();
    EXPECT_FALSE(F.isVisible());
    // Guards the index into Messages on the next line.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(
        Asked->Messages[0].contains(QString::fromStdString(Folder.Path("gone/settings.ini"))));
    EXPECT_FALSE(F.isEnabled());
}

TEST_F(FormTest, PalettesByNameInAnyCase) {
    Folder.Write("settings.ini", "[main]\npallete=mine\n[MINE]\n00=9,9,9\n15=1,1,1\n"
                                 "[default]\n00=5,5,5\n[font]\n[Main]\n");
    MainWindow& F = Start();
    EXPECT_EQ(F.AnsiBox->FPalette[0], (TDosColor{9, 9, 9}));
    // The section gives colours 0 and 15 only; the ones it leaves out are black.
    EXPECT_EQ(F.AnsiBox->FPalette[8], (TDosColor{0, 0, 0}));
    // This name in any case means the built-in palette, even though the file has a [default]
    // section with other colours.
    F.viewSettings->loadPalette("DeFaUlT");
    EXPECT_EQ(F.AnsiBox->FPalette, DefaultPalette());
    F.viewSettings->loadPalette("nosuch");
    // An unknown name gives an all-zero palette, neither the previous nor the default one.
    EXPECT_EQ(F.AnsiBox->FPalette, TDosColors{});
    QStringList Entries;
    for (const QAction* A : F.artView->viewMenu()->actions())
        Entries.push_back(A->text());
    // The search is case-sensitive and so starts at the built-in "Default". The [font] and [main]
    // sections are not offered as palettes.
    EXPECT_EQ(Entries.mid(Entries.indexOf("Default")), (QStringList{"Default", "MINE", "default"}));
    F.artView->viewMenu()->actions().back()->trigger();
    EXPECT_EQ(F.AnsiBox->FPalette, DefaultPalette());
}

TEST_F(FormTest, BadSettingsFilesGiveDefaults) {
    // The second text needs its length, 17, spelled out: it starts with a zero byte, where a plain
    // C string would end. The third has a size too large for 32 bits, which must still end up
    // between 6 and 100.
    for (const std::string& Text :
         {std::string("junk line\n[font\nsize=abc\n=\n[main]\nscroll_speed=\n"),
          std::string("\x00\x01\xFF[font]\nsize=\xFF\n", 17),
          "[font]\nname=" + std::string(100000, 'n') + "\n[font]\nsize=99999999999\n"}) {
        Folder.Write("settings.ini", Text);
        MainWindow& F = Start();
        EXPECT_GE(F.controlBar->sizeField()->value(), 6);
        EXPECT_LE(F.controlBar->sizeField()->value(), 100);
        EXPECT_EQ(F.artView->scrollTimer()->interval(), 30);
    }
}

// The scroll speed picked in the view's menu: pixels a tick of auto-scroll (medium is the
// specified two), kept in the settings file beside what it holds, and read at the next start.
TEST_F(FormTest, ScrollSpeedSetsThePaceAndIsKept) {
    Folder.Write("settings.ini", "[main]\nscroll_speed=40\n");
    Start().show();
    // 300 line ends make the art tall enough for the bar to move by the full step in each case, 10
    // pixels in all.
    Form->opening->loadFile(Folder.Write("tall.ans", std::string(300, '\n') + "end"));
    const QScrollBar* Bar = Form->artView->viewFrame()->verticalScrollBar();
    struct Case {
        const char* Entry;
        int Pixels;
        const char* Kept;
    };
    // Slow comes last so that the restart below has to read it from the file; medium could not be
    // told from the default.
    for (const Case C : {Case{"Fast", 6, "fast"}, Case{"Slow", 1, "slow"},
                         Case{"Medium", 2, "medium"}, Case{"Slow", 1, "slow"}}) {
        for (QAction* Entry : Form->findChild<QMenu*>("scrollSpeedMenu")->actions())
            if (Entry->text() == C.Entry) Entry->trigger();
        const int Before = Bar->value();
        Form->artView->scrollOnTick();
        EXPECT_EQ(Bar->value() - Before, C.Pixels) << C.Entry;
        // Each choice is written at once and replaces the previous scroll_pace line, while
        // scroll_speed, the timer's interval, is untouched.
        EXPECT_EQ(FileText(Folder.Path("settings.ini")),
                  std::string("[main]\nscroll_speed=40\nscroll_pace=") + C.Kept + "\n");
    }
    // The old window is destroyed first, so the pace can only come from the settings file.
    Form.reset();
    Start();
    EXPECT_EQ(Form->artView->scrollPace(), ScrollPace::Slow);
    EXPECT_EQ(Form->artView->scrollTimer()->interval(), 40);
}

} // namespace
