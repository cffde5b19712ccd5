// Zoom: the steps, the keys and the wheel keeping the point in view in place, the settings' size
// again, and Fit width.
#include "ui_fixture.h"
#include "viewzoom.h"

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

TEST(ZoomSteps, RiseThroughEveryWholePixelSize) {
    const std::vector<int>& Steps = ViewZoom::Steps();
    EXPECT_EQ(Steps.front(), 6);
    EXPECT_EQ(Steps.back(), 100);
    EXPECT_TRUE(std::is_sorted(Steps.begin(), Steps.end()));
    std::vector<int> Whole;
    std::copy_if(Steps.begin(), Steps.end(), std::back_inserter(Whole), ViewZoom::WholePixels);
    // A cell is 8 pixels wide at 12 points, so a multiple of 12 enlarges each pixel of the font a
    // whole number of times: 36 points give 24 pixels, three for one.
    EXPECT_EQ(Whole, (std::vector<int>{12, 24, 36, 48, 60, 72, 84, 96}));
    struct Case {
        int Size, Count, Expected;
    };
    // A size that is not a step goes to the nearest step in the direction asked, so 19 becomes 20
    // or 18. Several steps are counted one by one, 12 through 14 and 16 to 18, and a count that
    // runs past either end stops at 6 or 100.
    for (const Case C :
         {Case{18, +1, 20}, Case{18, -1, 16}, Case{19, +1, 20}, Case{19, -1, 18}, Case{12, +3, 18},
          Case{100, +1, 100}, Case{6, -1, 6}, Case{99, +1, 100}, Case{7, -1, 6}, Case{24, -20, 6}})
        EXPECT_EQ(ViewZoom::Stepped(C.Size, C.Count), C.Expected) << C.Size << " " << C.Count;
}

class ZoomTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        // 160 columns and 120 rows, each cell telling its place by its colour.
        std::string Art = "\033[0m";
        // The colour follows the sum of row and column, so neighbouring cells differ both ways:
        // row 2, column 9 gives 30 + 11 % 8 = 33.
        for (int Row = 0; Row < 120; ++Row) {
            for (int Column = 0; Column < 160; ++Column)
                Art += "\033[" + std::to_string(30 + (Row + Column) % 8) + "m\xDB";
            Art += "\033[0m\r\n";
        }
        Start();
        ShowActive();
        SauceRecordFields Wide;
        // For character art TInfo1 is the width in columns, which lets each row of 160 blocks
        // stand on one line.
        Wide.TInfo1 = 160;
        Form->opening->loadFile(Folder.Write("wide.ans", ArtWithSauce(Art, Wide)));
        Form->resize(900, 600);
        // The new size has to reach the layout before a test reads the viewport or moves the
        // scroll bars.
        QApplication::processEvents();
    }
    ViewFrame& Frame() const { return *Form->artView->viewFrame(); }
    // The drawing's point under At, as a share of its width and height.
    QPointF Under(QPoint At) const {
        const QSize Drawn = Form->artView->drawingSurface()->size();
        // A share stays comparable when the drawing changes size. Scrolled to 300 and looking 100
        // pixels in, a drawing 1280 wide gives 400 / 1280 = 0.3125, and the same spot gives that
        // at any zoom.
        return {(Frame().horizontalScrollBar()->value() + At.x()) / double(Drawn.width()),
                (Frame().verticalScrollBar()->value() + At.y()) / double(Drawn.height())};
    }
    // Within a pixel of the drawing at its new size.
    void ExpectSamePoint(QPointF Before, QPoint At) const {
        const QSize Drawn = Form->artView->drawingSurface()->size();
        const QPointF After = Under(At);
        // Scroll bars hold whole pixels, so the point can land slightly off; one pixel, as a share
        // of the new size, is the slack allowed.
        EXPECT_NEAR(After.x(), Before.x(), 1.0 / Drawn.width());
        EXPECT_NEAR(After.y(), Before.y(), 1.0 / Drawn.height());
    }
    void Press(QKeySequence Keys) {
        // The keys go to the file list and not to the view, so they must work wherever the focus
        // is in the window.
        QTest::keySequence(Form->browser->fileList(), Keys);
        QApplication::processEvents();
    }
    int FieldSize() const { return Form->controlBar->sizeField()->value(); }
};

TEST_F(ZoomTest, KeysKeepTheCentreAndTheWindowAndCtrl0GoesBack) {
    Form->browser->fileList()->setFocus();
    const QSize Window = Form->size();
    const QWidget* Viewport = Frame().viewport();
    const QPoint Centre(Viewport->width() / 2, Viewport->height() / 2);
    // Scrolled away from the top left corner, so that keeping the centre takes a real move of both
    // bars.
    Frame().horizontalScrollBar()->setValue(300);
    Frame().verticalScrollBar()->setValue(700);
    QPointF Point = Under(Centre);
    struct Step {
        QKeySequence Keys;
        int Size;
    };
    // The sizes go from 12 up to 16 and down past the start to 10, so that Ctrl+0 has a change to
    // make. Plus and equals must do the same, as they share a key on many keyboards.
    for (const Step& S : {Step{QKeySequence("Ctrl++"), 14}, Step{QKeySequence("Ctrl+="), 16},
                          Step{QKeySequence("Ctrl+-"), 14}, Step{QKeySequence("Ctrl+-"), 12},
                          Step{QKeySequence("Ctrl+-"), 10}, Step{QKeySequence("Ctrl+0"), 12}}) {
        Press(S.Keys);
        EXPECT_EQ(FieldSize(), S.Size) << S.Keys.toString().toStdString();
        EXPECT_EQ(Form->AnsiBox->Canvas.Font.pointSize(), S.Size);
        if (ViewZoom::WholePixels(S.Size)) { // 8 pixels a cell at 12 points
            EXPECT_EQ(Form->artView->drawingSurface()->width(), 160 * 8 * S.Size / 12);
        }
        ExpectSamePoint(Point, Centre);
        // Taken again after each step, so that rounding from several steps does not add up against
        // the one-pixel slack.
        Point = Under(Centre);
    }
    EXPECT_EQ(Form->size(), Window);
    EXPECT_EQ(Form->Shown.File, Folder.Path("wide.ans"));
}

TEST_F(ZoomTest, TheWheelWithCtrlKeepsThePointUnderTheMouse) {
    Frame().verticalScrollBar()->setValue(500);
    const QPoint Mouse(100, 80);
    const QPointF Point = Under(Mouse);
    const int ScrolledBefore = Frame().verticalScrollBar()->value();
    // Qt gives wheel turns in eighths of a degree, and one notch of a common mouse is 120.
    auto Turn = [&](int Degrees8, Qt::KeyboardModifiers Keys) {
        QWheelEvent Wheel(Mouse, Frame().viewport()->mapToGlobal(QPointF(Mouse)), QPoint(),
                          QPoint(0, Degrees8), Qt::NoButton, Keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Frame().viewport(), &Wheel);
    };
    Turn(60, Qt::ControlModifier); // half a notch: nothing yet
    EXPECT_EQ(FieldSize(), 12);
    // The 60 kept from before and these 180 make 240, two notches, so the size goes from 12
    // through 14 to 16.
    Turn(60 + 120, Qt::ControlModifier); // with the half before, two notches
    EXPECT_EQ(FieldSize(), 16);
    ExpectSamePoint(Point, Mouse);
    const int Scrolled = Frame().verticalScrollBar()->value();
    Turn(-120, Qt::NoModifier); // without Ctrl the wheel scrolls
    EXPECT_EQ(FieldSize(), 16);
    EXPECT_GT(Frame().verticalScrollBar()->value(), Scrolled);
    EXPECT_NE(ScrolledBefore, Scrolled);
}

TEST_F(ZoomTest, FitWidthTakesTheLargestWholePixelSizeThatFits) {
    struct Case {
        int ViewWidth, Size;
    };
    // 160 columns: 1 280 pixels at 12 points, 2 560 at 24; below 12, the largest step that fits.
    for (const Case C : {Case{2700, 24}, Case{1500, 12}, Case{1200, 10}}) {
        // The file list's width and a margin of 20 are added, so that about ViewWidth is left for
        // the view.
        Form->resize(C.ViewWidth + Form->browser->width() + 20, 600);
        QApplication::processEvents();
        Form->artView->entries().FitWidth->trigger();
        // The drawing and the scroll bars settle before they are measured.
        QApplication::processEvents();
        EXPECT_EQ(FieldSize(), C.Size) << C.ViewWidth;
        EXPECT_LE(Form->artView->drawingSurface()->width(), Frame().viewport()->width());
        EXPECT_FALSE(Frame().horizontalScrollBar()->isVisible());
    }
}

} // namespace
