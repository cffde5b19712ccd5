// The keyboard and drag and drop: shortcuts wherever the focus is, scrolling keys on the view,
// reading a folder piece by piece with N and P, and files and folders dropped on the window.
#include "ui_fixture.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

namespace {

// Sends keys and drops to a window that lists a small folder, and checks what it then shows. The
// fixture writes four files whose names give the order a, b, c, d, which the tests for N and P
// count on, and shows the window active. Press handles pending events after the keys, so a check
// may follow at once. The drop tests build on the same folder and send the drag events themselves.
class KeyboardTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        // Eighty line breaks make this piece taller than the window, which gives the scroll bar a
        // range.
        Folder.Write("a.ans", std::string(80, '\n') + "tall");
        Folder.Write("b.ans", "b");
        QImage(20, 20, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("c.png")));
        Folder.Write("d.nfo", "d");
        Start();
        // Shortcuts fire only in an active window.
        ShowActive();
    }
    void Press(QWidget* Target, QKeySequence Keys) {
        QTest::keySequence(Target, Keys);
        QApplication::processEvents();
    }
    // While the picture box is on view the answer is the fixed word "picture", whatever the file;
    // otherwise it is the name of the file shown, without its folder.
    std::string Shown() const {
        return Form->artView->pictureBox()->isHidden() ? FileNamePart(Form->Shown.File)
                                                       : std::string("picture");
    }
    static std::string FileNamePart(const std::string& Name) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is
        // returned.
        return Name.substr(Name.rfind('/') + 1);
    }
};

TEST_F(KeyboardTest, ShortcutsWorkWithTheFocusInTheLists) {
    Form->opening->loadFile(Folder.Path("b.ans"));
    Form->browser->folderList()->setFocus();
    Press(Form->browser->folderList(), QKeySequence("Ctrl+O"));
    Press(Form->browser->folderList(), QKeySequence("Ctrl+S"));
    // Both shortcuts ask for a file, so the suffixes below tell them apart: "ans" for opening,
    // "png" for saving.
    ASSERT_EQ(Asked->FileRequests.size(), 2u);
    EXPECT_EQ(Asked->FileRequests[0].DefaultSuffix, "ans");
    EXPECT_EQ(Asked->FileRequests[1].DefaultSuffix, "png");
    QString KeysTitle, KeysText;
    // Set up before F1 is pressed, as it has to act while the dialog is open. Title and text are
    // copied out, to be checked once it is closed.
    WhileDialogOpen([&](TextDialog& D) {
        KeysTitle = D.windowTitle();
        KeysText = D.text();
        D.close();
    });
    Press(Form->browser->fileList(), QKeySequence(Qt::Key_F1)); // the keys page
    EXPECT_EQ(KeysTitle, "Quillomarde keys");
    EXPECT_TRUE(KeysText.contains("F11")) << KeysText.toStdString();
    EXPECT_TRUE(KeysText.contains("Quillomarde 0.5: https://")) << KeysText.toStdString();
    Form->activateWindow(); // as the desktop does when the dialog closes
    QApplication::processEvents();
    Press(Form->browser->folderList(), QKeySequence(Qt::Key_F11));
    EXPECT_TRUE(Form->isFullScreen());
    Press(Form->browser->folderList(), QKeySequence(Qt::Key_F11));
    EXPECT_FALSE(Form->isFullScreen());
    // Only set, not applied: the settings file must still hold 13 after closing.
    Form->controlBar->sizeField()->setValue(13);
    Press(Form->browser->folderList(), QKeySequence("Ctrl+Q")); // closes as the close button does
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(FileText(Folder.Path("settings.ini")), "[font]\nsize=13\nname=Px IBM VGA8\n");
}

TEST_F(KeyboardTest, ScrollingKeysOnTheView) {
    Form->opening->loadFile(Folder.Path("a.ans"));
    Form->resize(Form->width(), 600);
    // The new height must be laid out before the bar's range and page are read, as the table below
    // is built from them.
    QApplication::processEvents();
    QScrollBar* Bar = Form->artView->viewFrame()->verticalScrollBar();
    // With no more than a page to scroll, the steps below would stop at the end of the range and
    // the sums would not hold.
    ASSERT_GT(Bar->maximum(), Bar->pageStep());
    QTest::mouseClick(Form->artView->drawingSurface(), Qt::LeftButton, {},
                      QPoint(5, 5)); // the view takes the keys
    EXPECT_TRUE(Form->artView->viewFrame()->hasFocus());
    // Each value counts from where the row before left the bar, so the order matters. With a page
    // of 500 and a step of 30 they run: maximum, 0, 500, 530, 30, 530, 500.
    const struct {
        QKeySequence Keys;
        int Value;
    } Rows[] = {{QKeySequence(Qt::Key_End), Bar->maximum()},
                {QKeySequence(Qt::Key_Home), 0},
                {QKeySequence(Qt::Key_Space), Bar->pageStep()},
                {QKeySequence(Qt::Key_Down), Bar->pageStep() + Bar->singleStep()},
                {QKeySequence("Shift+Space"), Bar->singleStep()},
                {QKeySequence(Qt::Key_PageDown), Bar->singleStep() + Bar->pageStep()},
                {QKeySequence(Qt::Key_Up), Bar->pageStep()}};
    for (const auto& Row : Rows) {
        Press(Form->artView->viewFrame(), Row.Keys);
        EXPECT_EQ(Bar->value(), Row.Value) << Row.Keys.toString().toStdString();
    }
}

TEST_F(KeyboardTest, NextAndPreviousFileFromTheView) {
    Choose(Form->browser->fileList(), "a.ans");
    Form->browser->openChosenFile();
    Form->artView->viewFrame()->setFocus();
    std::vector<std::string> Seen;
    // The fourth N finds nothing after d.nfo and stays there, as the last P does on a.ans.
    // Alt+Left gives b.ans, the file before the picture in the list, and not d.nfo, which was seen
    // before it: these keys walk the list, not a history.
    for (const char* Keys : {"N", "N", "N", "N", "P", "Alt+Left", "Alt+Right", "P", "P", "P"}) {
        Press(Form->artView->viewFrame(), QKeySequence(Keys));
        Seen.push_back(Shown());
    }
    EXPECT_EQ(Seen, (std::vector<std::string>{"b.ans", "picture", "d.nfo", "d.nfo", "picture",
                                              "b.ans", "picture", "b.ans", "a.ans", "a.ans"}));
    Form->browser->folderList()->setFocus(); // N in a list is the list's own key
    Press(Form->browser->folderList(), QKeySequence("N"));
    // Still the file from before, so the key did not reach the view's shortcut.
    EXPECT_EQ(Shown(), "a.ans");
}

TEST_F(KeyboardTest, NextGoesOnFromTheCommandLineFile) {
    // Started again, this time with a file named, and no row is chosen by the test: N must find
    // its place from that file alone.
    Start({"a.ans"});
    ShowActive();
    Form->artView->viewFrame()->setFocus();
    Press(Form->artView->viewFrame(), QKeySequence("N"));
    EXPECT_EQ(Shown(), "b.ans");
}

class DropTest : public KeyboardTest {
protected:
    // Sends what a real drag would: an enter event, then the drop. Both events only point to Data,
    // so it has to outlive them.
    void Drop(const QList<QUrl>& Urls) {
        QMimeData Data;
        Data.setUrls(Urls);
        QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
        QApplication::sendEvent(Form.get(), &Enter);
        // A window that refuses the drag gets no drop, so refused addresses end here.
        if (!Enter.isAccepted()) return;
        QDropEvent Dropped(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
        QApplication::sendEvent(Form.get(), &Dropped);
    }
    // Names are relative to the test's folder; the file need not exist.
    QUrl Local(const std::string& Name) {
        return QUrl::fromLocalFile(QString::fromStdString(Folder.Path(Name)));
    }
};

TEST_F(DropTest, AFileOpensWithItsFolderInTheLists) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path("pack"))));
    Folder.Write("pack/x.asc", "x");
    Folder.Write("pack/y.asc", "y");
    Drop({Local("pack/x.asc"), Local("b.ans")}); // of several, the first
    EXPECT_EQ(Form->Shown.File, Folder.Path("pack/x.asc"));
    EXPECT_EQ(Rows(Form->browser->fileList()), (QStringList{"x.asc", "y.asc"}));
    // Works only if the drop also set the place in the new folder's list.
    Press(Form->artView->viewFrame(), QKeySequence("N")); // and N goes on from it
    EXPECT_EQ(Form->Shown.File, Folder.Path("pack/y.asc"));
    // Dropped from the folder above, so the lists have to leave pack again.
    Drop({Local("c.png")});
    EXPECT_FALSE(Form->artView->pictureBox()->isHidden());
}

TEST_F(DropTest, AFolderIsShownInTheListsAndOtherDropsAreIgnored) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path("pack/inner"))));
    Drop({Local("pack")});
    EXPECT_EQ(Form->Shown.Folder, Folder.Path("pack"));
    EXPECT_EQ(Rows(Form->browser->folderList()), (QStringList{"..", "inner"}));
    // Not a local file: the folder on view stays, and the count of messages below shows that
    // nothing was said.
    Drop({QUrl("https://example.org/art.ans")});
    EXPECT_EQ(Form->Shown.Folder, Folder.Path("pack"));
    Drop({Local("vanished.ans")});
    // One message for both drops above, and it names the missing file.
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("vanished.ans"));
    EXPECT_EQ(Form->Shown.File, "");
}

} // namespace
