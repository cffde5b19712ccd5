// The slideshow: the file list's pieces in turn with their credits, each scrolled to its end; a key
// or a click stops it and does nothing else; Shuffle shows every piece once.
#include "slideshow.h"
#include "ui_fixture.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace {

class SlideshowTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        std::string Record = SauceRecord();
        Record.replace(7, 10, "Night Fall");
        Record.replace(42, 9, "Lord Jaxx");
        Record.replace(62, 4, "ACiD");
        Folder.Write("a.ans", std::string(200, '\n') + "tall\x1A" + Record);
        Folder.Write("b.ans", "b");
        QImage(20, 20, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("c.png")));
        Folder.Write("d.nfo", "d");
        Start();
        ShowActive();
        Form->browser->fileList()->setFocus();
    }
    Slideshow& Show() const { return *Form->slideshow; }
    std::string OnView() const {
        return Form->artView->pictureOnView() ? std::string("picture")
                                              : Form->Shown.File.substr(Folder.Path("").size());
    }
    // The art scrolled down tick by tick, as the timer would.
    int ScrollDown() const {
        int Ticks = 0;
        while (Form->artView->scrollTimer()->isActive() && Ticks < 100000) {
            Form->artView->scrollOnTick();
            ++Ticks;
        }
        return Ticks;
    }
};

TEST_F(SlideshowTest, ShowsEachPieceWithItsCreditsScrolledToItsEnd) {
    QTest::keyClick(Form->browser->fileList(), Qt::Key_F5);
    ASSERT_TRUE(Show().running());
    EXPECT_EQ(OnView(), "a.ans");
    EXPECT_TRUE(Show().credits()->isVisible());
    EXPECT_EQ(Show().credits()->text(), "Night Fall\nLord Jaxx / ACiD");
    EXPECT_EQ(Show().timer()->interval(), Slideshow::TopMs);
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive()); // the top first, still

    Show().step();
    EXPECT_GT(ScrollDown(), 100); // a tall piece scrolls
    const QScrollBar* Bar = Form->artView->viewFrame()->verticalScrollBar();
    EXPECT_EQ(Bar->value(), Bar->maximum());
    EXPECT_EQ(Show().timer()->interval(), Slideshow::EndMs);
    EXPECT_TRUE(Show().timer()->isActive());

    Show().step();
    EXPECT_EQ(OnView(), "b.ans");
    EXPECT_FALSE(Show().credits()->isVisible()); // no record, no credits
    Show().step();
    EXPECT_LE(ScrollDown(), 1); // nothing to scroll: on at once
    Show().step();
    EXPECT_EQ(OnView(), "picture");
    EXPECT_EQ(Show().timer()->interval(), Slideshow::PictureMs);
    Show().step();
    EXPECT_EQ(OnView(), "d.nfo");
    Show().step();
    ScrollDown();
    Show().step();
    EXPECT_FALSE(Show().running()); // the end of the list
    EXPECT_EQ(OnView(), "d.nfo");
}

TEST_F(SlideshowTest, AKeyOrAClickStopsItAndDoesNothingElse) {
    Form->artView->viewFrame()->setFocus();
    Form->artView->entries().Slideshow->trigger();
    ASSERT_TRUE(Show().running());
    QTest::keyClick(Form->artView->viewFrame(), Qt::Key_N); // N would open the next file
    EXPECT_FALSE(Show().running());
    EXPECT_FALSE(Show().credits()->isVisible());
    EXPECT_FALSE(Show().timer()->isActive());
    EXPECT_EQ(OnView(), "a.ans");
    QTest::keyClick(Form->artView->viewFrame(), Qt::Key_N); // once stopped, keys act again
    EXPECT_EQ(OnView(), "b.ans");

    Form->artView->entries().Slideshow->trigger(); // from the chosen row on
    EXPECT_EQ(OnView(), "b.ans");
    Show().step();
    EXPECT_TRUE(Form->artView->scrollTimer()->isActive());
    QTest::mouseClick(Form->artView->drawingSurface(), Qt::RightButton);
    EXPECT_FALSE(Show().running());
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
    EXPECT_FALSE(Form->artView->viewMenu()->isVisible()); // the click opened no menu
}

TEST_F(SlideshowTest, ShuffleShowsEveryPieceOnce) {
    Form->browser->openRow(2); // shuffled, the show takes the whole list
    Form->artView->entries().Shuffle->setChecked(true);
    Form->artView->entries().Slideshow->trigger();
    std::multiset<std::string> Shown;
    while (Show().running()) {
        Shown.insert(OnView());
        if (!Form->artView->pictureOnView()) {
            Show().step();
            ScrollDown();
        }
        Show().step();
    }
    EXPECT_EQ(Shown, (std::multiset<std::string>{"a.ans", "b.ans", "d.nfo", "picture"}));
}

} // namespace
