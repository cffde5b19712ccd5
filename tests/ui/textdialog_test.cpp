// The View Text dialog: when closing asks "Save changes?", what a save writes, and a failed save.
#include "errorreport.h"
#include "ui_fixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Drives the View Text dialog through opening, typing, closing and saving, mostly by way of the
// window's own commands. Opening it blocks until it closes, so a test first queues its actions
// with WhileDialogOpen and its answers in Asked->YesNoAnswers, then makes the call that opens it.
// With no answer queued, a question is answered No. One dialog object serves every use within a
// window, so its flags and save target can still be read after it has closed.
class ViewTextTest : public FormTest {
protected:
    std::string Settings;
    void SetUp() override {
        // Must come first: it sets the working folder and the settings location that Start()
        // relies on.
        FormTest::SetUp();
        Settings = Folder.Write("settings.ini", "[font]\nsize=12\n");
        Start();
    }
};

TEST_F(ViewTextTest, CloseAsksOnlyForAChangedEditableTextWithATarget) {
    struct Row {
        bool Changed, HasTarget, ReadOnly, Asked;
    };
    // Each row after the first flips one condition, so the question needs all three: changed, with
    // a target, and editable.
    for (const Row& R : std::vector<Row>{{true, true, false, true},
                                         {false, true, false, false},
                                         {true, false, false, false},
                                         {true, true, true, false}}) {
        Asked->Questions.clear();
        Dialog().setTextChanged(R.Changed);
        Dialog().setSaveTarget(R.HasTarget ? Settings : "");
        Dialog().editor()->setReadOnly(R.ReadOnly);
        // No answer is queued, so the first row is answered No, and that too lets the dialog
        // finish.
        EXPECT_TRUE(Dialog().finishEditing());
        EXPECT_EQ(Asked->Questions, R.Asked ? std::vector<QString>{"Text Changed: Save changes?"}
                                            : std::vector<QString>{});
        EXPECT_FALSE(Dialog().textChanged());
    }
}

TEST_F(ViewTextTest, YesWritesTheSettingsTextAndNoLeavesIt) {
    // No comes first because Yes alters the file: the second pass needs "size=12" still untouched.
    for (const bool Yes : {false, true}) {
        Asked->YesNoAnswers = {Yes};
        WhileDialogOpen([](TextDialog& D) {
            // The x ends up right after 12, not on a line below, although the file ends in a line
            // break; the saved text has that break again.
            D.editor()->moveCursor(QTextCursor::End);
            QTest::keyClicks(D.editor(), "x");
            D.close();
        });
        Form->viewSettings->editSettings();
        EXPECT_EQ(FileText(Settings), Yes ? "[font]\nsize=12x\n" : "[font]\nsize=12\n");
        EXPECT_FALSE(Dialog().textChanged());
        EXPECT_EQ(Dialog().saveTarget(), Settings);
    }
    EXPECT_EQ(Asked->Questions.size(), 2u);
}

TEST_F(ViewTextTest, EveryUseOpensAtTheFirstLineAndColumn) {
    std::string Text;
    // 60 lines of 200 characters are meant to overflow the editor both ways; in a text that fits,
    // the scroll bars would stand at 0 anyway.
    for (int Line = 0; Line < 60; ++Line)
        Text += std::string(200, char('a' + Line % 26)) + "\r\n";
    // A SAUCE comment block is "COMNT" and 64 bytes a line, here 5 + 40 * 64 = 2565 bytes, and has
    // to agree with the 40 in the record.
    std::string Comments = "COMNT";
    for (int Line = 0; Line < 40; ++Line)
        Comments += std::string(64, ' ');
    Folder.Write("settings.ini", Text);
    Folder.Write("art.ans", Text + "\x1A" + Comments + SauceRecord({.Comments = 40}));
    Form->opening->loadFile(Folder.Path("art.ans"));
    // The art was written after the window started, so the list must be refilled before the row
    // can be chosen.
    Form->browser->refill();
    Choose(Form->browser->fileList(), "art.ans");
    for (const auto& Open :
         std::vector<std::function<void()>>{[this] { Form->artActions->showListedSauce(); },
                                            [this] { Form->viewSettings->editSettings(); },
                                            [this] { Form->artActions->editArtText(); }}) {
        // Set by the queued action; without it the test would pass even if a dialog never opened.
        bool Checked = false;
        WhileDialogOpen([&Checked](TextDialog& D) {
            EXPECT_EQ(D.editor()->verticalScrollBar()->value(), 0);
            EXPECT_EQ(D.editor()->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(D.editor()->textCursor().position(), 0);
            Checked = true;
            D.close();
        });
        Open();
        EXPECT_TRUE(Checked);
    }
}

TEST_F(ViewTextTest, EscapeAtOnceStillAsks) {
    WhileDialogOpen([](TextDialog& D) { QTest::keyClick(D.editor(), Qt::Key_Escape); });
    Form->viewSettings->editSettings();
    // Nothing was typed, yet the question is expected: closing the settings asks even when the
    // text is untouched.
    EXPECT_EQ(Asked->Questions.size(), 1u);
    EXPECT_EQ(FileText(Settings), "[font]\nsize=12\n");
}

TEST_F(ViewTextTest, FailedSaveKeepsTheDialogOpenAndAsksAgain) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path("conf"))));
    const std::string Inside = Folder.Write("conf/settings.ini", "[main]\n");
    SetSettingsFileLocation(Inside);
    // Yes for the first close, whose write fails, then No so that the second close can end the
    // dialog.
    Asked->YesNoAnswers = {true, false};
    bool StayedOpen = false;
    WhileDialogOpen([&](TextDialog& D) {
        QTest::keyClicks(D.editor(), "y");
        // Removed only once the dialog is open, so the text loads normally and just the save
        // fails.
        ASSERT_TRUE(QDir(QString::fromStdString(Folder.Path("conf"))).removeRecursively());
        D.close(); // Yes: the folder is gone, the write fails
        // Recorded between the two closes, because the dialog is gone by the time editSettings
        // returns.
        StayedOpen = D.isVisible() && D.textChanged();
        D.close(); // No
    });
    Form->viewSettings->editSettings();
    EXPECT_TRUE(StayedOpen);
    EXPECT_EQ(Asked->Questions.size(), 2u);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Inside)));
    EXPECT_FALSE(Dialog().isVisible());
}

TEST_F(ViewTextTest, MissingSettingsFileIsReportedAndTheDialogNotShown) {
    SetSettingsFileLocation(Folder.Path("none.ini"));
    // No dialog action is queued, since the dialog must not open; if it did, nothing would close
    // it.
    Guarded([this] { Form->viewSettings->editSettings(); });
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("No such file or directory"));
}

TEST_F(ViewTextTest, SavedSettingsTakeEffectAtOnce) {
    Folder.Write("a.ans", "\033[44mA");
    // Drawn under the old settings and not loaded again, so the pixel checked below proves that
    // saving redraws the art.
    Form->opening->loadFile(Folder.Path("a.ans"));
    Asked->YesNoAnswers = {true};
    WhileDialogOpen([](TextDialog& D) {
        D.editor()->setPlainText("[font]\nsize=9\nname=Px IBM VGA8\n[main]\nscroll_speed=50\n"
                                 "pallete=Blue\n[Blue]\n01=0,0,255\n[Red]\n");
        D.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(D.editor(), " ");
        D.close();
    });
    Form->viewSettings->editSettings();
    EXPECT_EQ(Form->controlBar->sizeField()->value(), 9);
    EXPECT_EQ(Form->artView->scrollTimer()->interval(), 50);
    EXPECT_EQ(Form->AnsiBox->FPalette[1], (TDosColor{0, 0, 255}));
    // Code 44 selects a blue background, which is palette entry 1, and [Blue] sets that to
    // 0,0,255; the top left pixel of the A shows it.
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().pixelColor(0, 0), QColor(0, 0, 255));
    QStringList Entries;
    for (const QAction* A : Form->artView->viewMenu()->actions())
        Entries.push_back(A->text());
    EXPECT_EQ(Entries.mid(Entries.indexOf("Default")), (QStringList{"Default", "Blue", "Red"}));
}

} // namespace
