// The window as designed: its components by name, their sizes and places, the menus and dialogs.
#include "ui_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>

namespace {

TEST_F(FormTest, ComponentsHaveTheirDesignedNamesAndSizes) {
    TForm1& F = Start(); // laid out as designed before it is ever shown
    EXPECT_EQ(F.windowTitle(), "Quillomarde");
    EXPECT_EQ(F.size(), QSize(796, 600));
    EXPECT_EQ(F.minimumSize(), QSize(400, 600));
    for (const char* Name :
         {"StatusBar", "Panel2",    "Panel5",     "dirlist",    "Splitter2",  "Panel6",
          "filelist",  "Splitter1", "Panel4",     "Panel1",     "Button1",    "SpinEdit1",
          "BitBtn1",   "BitBtn3",   "BitBtn2",    "Panel3",     "ScrollBox1", "PaintBox1",
          "Image1",    "Timer",     "PopupMenu1", "PopupMenu2", "PopupMenu3"})
        EXPECT_NE(F.findChild<QObject*>(Name), nullptr) << Name;

    EXPECT_EQ(F.StatusBar->height(), 19);
    EXPECT_EQ(F.StatusPanel0->text(), "Right Click for More...");
    EXPECT_EQ(F.StatusPanel0->width(), 180);
    EXPECT_EQ(F.StatusPanel1->width(), 300);
    EXPECT_EQ(F.StatusPanel1->text(), "");
    EXPECT_EQ(F.Panel2->width(), 158);
    EXPECT_EQ(F.Panel5->height(), 255);
    EXPECT_EQ(F.Splitter1->handleWidth(), 5);
    EXPECT_EQ(F.Splitter2->handleWidth(), 5);
    EXPECT_EQ(F.Panel1->height(), 42);

    struct Control {
        QWidget* Widget;
        QRect Geometry;
        QString Text;
    };
    for (const Control& C : std::vector<Control>{{F.Button1, {8, 7, 80, 31}, "Font"},
                                                 {F.SpinEdit1, {96, 4, 58, 34}, ""},
                                                 {F.BitBtn1, {160, 7, 75, 30}, "Apply"},
                                                 {F.BitBtn3, {546, 0, 40, 41}, ""},
                                                 {F.BitBtn2, {589, 0, 40, 41}, ""}}) {
        EXPECT_EQ(C.Widget->geometry(), C.Geometry) << C.Widget->objectName().toStdString();
        if (auto* Button = qobject_cast<QPushButton*>(C.Widget)) {
            EXPECT_EQ(Button->text(), C.Text);
        }
    }
    EXPECT_EQ(std::tuple(F.SpinEdit1->minimum(), F.SpinEdit1->maximum(), F.SpinEdit1->value()),
              std::tuple(6, 100, 18));
    EXPECT_FALSE(F.BitBtn2->icon().isNull());
    EXPECT_FALSE(F.BitBtn3->icon().isNull());

    EXPECT_EQ(F.PaintBox1->geometry(), QRect(0, 0, 713, 336));
    EXPECT_FALSE(F.PaintBox1->isHidden());
    EXPECT_TRUE(F.Image1->isHidden());
    EXPECT_EQ(F.Image1->Picture().size(), QSize(256, 256));
    EXPECT_EQ(F.ScrollBox1->verticalScrollBar()->singleStep(), 33);
    EXPECT_EQ(F.ScrollBox1->viewport()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(F.Timer->isActive());
    EXPECT_EQ(F.Timer->interval(), 30);
}

TEST_F(FormTest, RightHandButtonsStayAtTheRightEdge) {
    TForm1& F = Start();
    F.resize(1000, 600);
    EXPECT_EQ(F.Panel1->width() - F.BitBtn2->geometry().right() - 1, 4);
    EXPECT_EQ(F.Panel1->width() - F.BitBtn3->geometry().right() - 1, 47);
}

QStringList Captions(const QMenu* Menu) {
    QStringList Texts;
    for (const QAction* A : Menu->actions())
        Texts.push_back(A->isSeparator() ? "-" : A->text());
    return Texts;
}

TEST_F(FormTest, MenusHoldTheirEntriesInOrder) {
    TForm1& F = Start();
    EXPECT_EQ(Captions(F.PopupMenu1),
              (QStringList{"Open File", "Save as PNG", "Show SAUCE Info", "Scroll",
                           "Draw as the art asks", "-", "Default"}));
    EXPECT_EQ(Captions(F.PopupMenu2), QStringList{"Open File"});
    EXPECT_EQ(Captions(F.PopupMenu3), (QStringList{"SAUCE Data", "Thumbnails"}));
    QStringList Names;
    for (const QAction* A : F.PopupMenu1->actions())
        Names.push_back(A->objectName());
    EXPECT_EQ(Names, (QStringList{"MenuItem1", "MenuItem2", "MenuItem3", "MenuItem4",
                                  "AsArtAsksAction", "MenuItem5", "MenuItem6"}));
    EXPECT_EQ(F.PaintBox1->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(FormTest, OpenDialogOffersTheFourFilters) {
    TForm1& F = Start();
    F.MenuItem1Click();
    ASSERT_EQ(Asked->FileRequests.size(), 1u);
    const FileDialogRequest& R = Asked->FileRequests.front();
    ASSERT_EQ(R.Filters.size(), 4);
    EXPECT_TRUE(R.Filters[0].startsWith("All Supported (*.ans *.asc *.diz *.nfo *.bin *.xb"));
    EXPECT_EQ(R.Filters[1],
              "ASCII/ANSI Art (*.ans *.asc *.diz *.nfo *.bin *.xb *.adf *.idf *.tnd *.pcb *.avt)");
    EXPECT_TRUE(R.Filters[2].startsWith("Graphic (*.bmp"));
    EXPECT_EQ(R.Filters[3], "All (*.*)");
    EXPECT_EQ(R.DefaultSuffix, "ans");
}

TEST_F(FormTest, TheWindowIsKeptWithinTheScreen) {
    Folder.Write("wide.ans", ArtWithSauce(std::string(160, 'w'), {.TInfo1 = 160}));
    TForm1& F = Start();
    const QRect Area = F.screen()->availableGeometry();
    EXPECT_TRUE(Area.contains(F.frameGeometry())) << "at start";
    F.move(Area.right() - 50, Area.bottom() - 50);
    F.LoadFile(Folder.Path("wide.ans"));
    EXPECT_TRUE(Area.contains(F.frameGeometry())) << "after fitting";
}

} // namespace
