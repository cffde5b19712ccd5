// The window as designed: its components by name, their sizes and places, the menus and dialogs.
#include "ui_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>

namespace {

// Compares the window with fixed numbers and texts: sizes, positions, object names, menu entries,
// and the filters offered when a file is opened. Most checks read the widgets straight after the
// start, and the window is shown only where a layout has to settle first. Menus are turned into
// lists of captions, so one comparison covers both entries and order. The last test loads wide art
// near the screen's corner and expects the window to come back inside.
TEST_F(FormTest, ComponentsHaveTheirDesignedNamesAndSizes) {
    MainWindow& F = Start(); // laid out as designed before it is ever shown
    EXPECT_EQ(F.windowTitle(), "Quillomarde");
    EXPECT_EQ(F.size(), QSize(796, 600));
    EXPECT_EQ(F.minimumSize(), QSize(400, 600));
    // Looked up as QObject because the timer is not a widget. The names are found at run time, so
    // a renamed component fails here and not when compiling.
    for (const char* Name :
         {"statusLine", "leftPane",    "folderPane",     "folderList",        "listSplitter",
          "filePane",   "fileList",    "paneSplitter",   "rightPane",         "controlBar",
          "fontButton", "sizeField",   "applyButton",    "startScreenButton", "settingsButton",
          "viewPane",   "viewFrame",   "drawingSurface", "pictureBox",        "scrollTimer",
          "viewMenu",   "pictureMenu", "fileListMenu"})
        EXPECT_NE(F.findChild<QObject*>(Name), nullptr) << Name;

    EXPECT_EQ(F.statusLine->height(), 19);
    EXPECT_EQ(F.findChild<QLabel*>("hintLabel")->text(), "Right Click for More...");
    EXPECT_EQ(F.findChild<QLabel*>("hintLabel")->width(), 180);
    // Heights and fixed widths are checked before this, but the folder label takes what the status
    // bar has left, which is known only after layout.
    F.show(); // the status bar lays itself out when shown
    QApplication::processEvents();
    EXPECT_GT(F.folderLabel->width(), 400); // the rest of the bar
    EXPECT_EQ(F.folderLabel->text(), "");
    EXPECT_EQ(F.browser->width(), 220);
    EXPECT_EQ(F.findChild<QWidget*>("folderPane")->height(), 255);
    EXPECT_EQ(F.findChild<QSplitter*>("paneSplitter")->handleWidth(), 5);
    EXPECT_EQ(F.findChild<QSplitter*>("listSplitter")->handleWidth(), 5);
    EXPECT_EQ(F.controlBar->height(), 42);

    // Text is compared for push buttons only; for the size field the cast below gives null and its
    // entry is not used.
    struct Control {
        QWidget* Widget;
        QRect Geometry;
        QString Text;
    };
    for (const Control& C :
         std::vector<Control>{{F.controlBar->fontButton(), {8, 7, 80, 31}, "Font"},
                              {F.controlBar->sizeField(), {96, 4, 58, 34}, ""},
                              {F.controlBar->applyButton(), {160, 7, 75, 30}, "Apply"},
                              // 44 and 1 pixels from the bar's right edge
                              {F.controlBar->startScreenButton(), {484, 0, 40, 41}, ""},
                              {F.controlBar->settingsButton(), {527, 0, 40, 41}, ""}}) {
        EXPECT_EQ(C.Widget->geometry(), C.Geometry) << C.Widget->objectName().toStdString();
        if (auto* Button = qobject_cast<QPushButton*>(C.Widget)) {
            EXPECT_EQ(Button->text(), C.Text);
        }
    }
    // Lowest, highest and starting size in one comparison, so a failure shows all three.
    EXPECT_EQ(std::tuple(F.controlBar->sizeField()->minimum(), F.controlBar->sizeField()->maximum(),
                         F.controlBar->sizeField()->value()),
              std::tuple(6, 100, 18));
    // These two buttons have no caption, so without an icon they would be blank.
    EXPECT_FALSE(F.controlBar->settingsButton()->icon().isNull());
    EXPECT_FALSE(F.controlBar->startScreenButton()->icon().isNull());

    // With no art loaded the surface has no size, which leaves the view nothing to scroll.
    EXPECT_EQ(F.artView->drawingSurface()->geometry(), QRect(0, 0, 0, 0)); // no scroll bars
    EXPECT_FALSE(F.artView->viewFrame()->horizontalScrollBar()->isVisibleTo(F.artView));
    EXPECT_FALSE(F.artView->drawingSurface()->isHidden());
    EXPECT_TRUE(F.artView->pictureBox()->isHidden());
    // The hidden box already holds a picture of this size before any file is opened.
    EXPECT_EQ(F.artView->pictureBox()->Picture().size(), QSize(256, 256));
    EXPECT_EQ(F.artView->viewFrame()->verticalScrollBar()->singleStep(), 33);
    EXPECT_EQ(F.artView->viewFrame()->viewport()->palette().color(QPalette::Window),
              QColor(Qt::black));
    EXPECT_FALSE(F.artView->scrollTimer()->isActive());
    // In milliseconds; the timer is set up but must not run until scrolling is asked for.
    EXPECT_EQ(F.artView->scrollTimer()->interval(), 30);
}

TEST_F(FormTest, RightHandButtonsStayAtTheRightEdge) {
    MainWindow& F = Start();
    F.resize(1000, 600);
    // QRect::right() is the last column inside the rectangle, hence the extra 1. At the designed
    // size the button covers 527 to 566 in a bar 571 wide (796 less 220 for the lists and 5 for
    // the handle), and 571 - 566 - 1 = 4.
    EXPECT_EQ(F.controlBar->width() - F.controlBar->settingsButton()->geometry().right() - 1, 4);
    EXPECT_EQ(F.controlBar->width() - F.controlBar->startScreenButton()->geometry().right() - 1,
              47);
}

// The entries' texts in menu order. A separator becomes "-", so its place is compared along with
// the rest.
QStringList Captions(const QMenu* Menu) {
    QStringList Texts;
    for (const QAction* A : Menu->actions())
        Texts.push_back(A->isSeparator() ? "-" : A->text());
    return Texts;
}

TEST_F(FormTest, MenusHoldTheirEntriesInOrder) {
    MainWindow& F = Start();
    EXPECT_EQ(Captions(F.artView->viewMenu()),
              (QStringList{"Open File", "Save as PNG", "Copy", "Show SAUCE Info", "Scroll",
                           "Scroll Speed", "Play", "Play Speed", "Slideshow", "Shuffle", "Zoom",
                           "Draw as the art asks", "-", "Default"}));
    EXPECT_EQ(Captions(F.artView->pictureMenu()), QStringList{"Open File"});
    EXPECT_EQ(Captions(F.findChild<QMenu*>("fileListMenu")),
              (QStringList{"SAUCE Data", "Thumbnails"}));
    // The object names follow the same order as the captions above, separator included, so each
    // name can be matched to its caption by position.
    QStringList Names;
    for (const QAction* A : F.artView->viewMenu()->actions())
        Names.push_back(A->objectName());
    EXPECT_EQ(Names,
              (QStringList{"openFileAction", "savePngAction", "copyAction", "sauceInfoAction",
                           "scrollAction", "scrollSpeedAction", "playAction", "playSpeedAction",
                           "slideshowAction", "shuffleAction", "zoomAction", "asArtAsksAction",
                           "paletteSeparator", "defaultPaletteAction"}));
    // Submenus are found by their own names, so these checks do not depend on the entry that opens
    // them.
    EXPECT_EQ(Captions(F.findChild<QMenu*>("scrollSpeedMenu")),
              (QStringList{"Slow", "Medium", "Fast"}));
    EXPECT_EQ(Captions(F.findChild<QMenu*>("zoomMenu")),
              (QStringList{"Zoom In", "Zoom Out", "Size of the Settings", "Fit width"}));
    EXPECT_EQ(
        Captions(F.findChild<QMenu*>("playSpeedMenu")),
        (QStringList{"300 bps", "1 200 bps", "2 400 bps", "9 600 bps", "14 400 bps", "19 200 bps",
                     "38 400 bps", "57 600 bps", "115 200 bps", "As fast as it draws"}));
    // With this policy Qt emits a signal for a right click and leaves showing a menu to the
    // receiver.
    EXPECT_EQ(F.artView->drawingSurface()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(FormTest, OpenDialogOffersItsFilters) {
    MainWindow& F = Start();
    F.opening->openFile();
    // Has to stop the test when it fails, as front() of an empty list is undefined.
    ASSERT_EQ(Asked->FileRequests.size(), 1u);
    const FileDialogRequest& R = Asked->FileRequests.front();
    ASSERT_EQ(R.Filters.size(), 5);
    // Only the start and the end of this long filter are fixed; the patterns between them may
    // change without failing the test.
    EXPECT_TRUE(R.Filters[0].startsWith("All Supported (*.ans *.asc *.diz *.nfo *.bin *.xb"));
    // The leading space makes sure the pack patterns follow others in the same list and do not
    // stand alone.
    EXPECT_TRUE(R.Filters[0].endsWith(" *.zip *.rar *.7z *.lha *.lzh *.arj *.arc *.cab *.tar *.tgz "
                                      "*.tbz2 *.tbz *.txz *.tar.gz *.tar.bz2 *.tar.xz *.tar.z)"));
    EXPECT_EQ(R.Filters[1],
              "ASCII/ANSI Art (*.ans *.asc *.diz *.nfo *.bin *.xb *.adf *.idf *.tnd *.pcb *.avt)");
    EXPECT_TRUE(R.Filters[2].startsWith("Graphic (*.bmp"));
    EXPECT_TRUE(R.Filters[3].startsWith("Art Pack (*.zip *.rar"));
    EXPECT_EQ(R.Filters[4], "All (*.*)");
    EXPECT_EQ(R.DefaultSuffix, "ans");
}

TEST_F(FormTest, TheWindowIsKeptWithinTheScreen) {
    // 160 columns, so the window has reason to change its size when the file is loaded.
    Folder.Write("wide.ans", ArtWithSauce(std::string(160, 'w'), {.TInfo1 = 160}));
    MainWindow& F = Start();
    // The available area leaves out panels and docks, and frameGeometry below includes the
    // window's frame, so the title bar and borders must fit as well.
    const QRect Area = F.screen()->availableGeometry();
    EXPECT_TRUE(Area.contains(F.frameGeometry())) << "at start";
    // Puts the top left corner 50 pixels from the area's far corner, so nearly all of the window
    // is outside. Loading the art has to bring it back, or the last check fails.
    F.move(Area.right() - 50, Area.bottom() - 50);
    F.opening->loadFile(Folder.Path("wide.ans"));
    EXPECT_TRUE(Area.contains(F.frameGeometry())) << "after fitting";
}

} // namespace
