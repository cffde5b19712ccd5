// The folder and file lists: what they list, in which order, and entering folders.
#include "../common/readrights.h"
#include "folderlisting.h"
#include "ui_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <sys/stat.h>

namespace {

// Drives the browser's two lists through a real window on a temporary folder. A test first makes
// its files and folders, then calls Start, which lists the current folder; it then picks a row
// with Choose and acts by a key press or a direct call. Results are read from the rows, from
// Form->Shown, which holds the folder and file on show, and from the messages collected in Asked.
// Two tests need no window and call the sorting and mask functions directly. Make also creates
// missing parent folders; a failed assertion in it ends Make, not the test that called it.
class BrowserTest : public FormTest {
protected:
    void Make(const std::string& Folder_) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path(Folder_))));
    }
};

TEST_F(BrowserTest, ListsFoldersAndMatchingFiles) {
    for (const char* F : {"sub", ".config", "..x", "pic.png", "(old)"})
        Make(F);
    for (const char* F :
         {"a.ans", "B.ANS", ".logo.ans", ".ans", "c.Asc", "d.diz", "e.txt", "f.png", "g.jpg",
          "h.nfo", "i.jpeg", "j.ansi", "noext", "k.GIF", "l.bmp", "m.tiff", "n.xb"})
        Folder.Write(F, "x");
    // Links count as what they lead to: "linked" belongs with the folders and "link.ans" with the
    // files. Those leading nowhere, and loop.ans, which leads to itself, are in neither list.
    ASSERT_EQ(::symlink(Folder.Path("sub").c_str(), Folder.Path("linked").c_str()), 0);
    ASSERT_EQ(::symlink(Folder.Path("a.ans").c_str(), Folder.Path("link.ans").c_str()), 0);
    ASSERT_EQ(::symlink(Folder.Path("gone").c_str(), Folder.Path("dangling.ans").c_str()), 0);
    ASSERT_EQ(::symlink(Folder.Path("gone").c_str(), Folder.Path("danglingdir").c_str()), 0);
    ASSERT_EQ(::symlink(Folder.Path("loop.ans").c_str(), Folder.Path("loop.ans").c_str()), 0);
    MainWindow& F = Start();
    QStringList Dirs = Rows(F.browser->folderList());
    // Of the names starting with a dot, the folder .config is left out while "..x" stays. The
    // folder pic.png is listed here and not among the files, despite its extension. Sets are
    // compared, so the order of rows is not tested here.
    EXPECT_EQ(QSet<QString>(Dirs.begin(), Dirs.end()),
              (QSet<QString>{"..", "sub", "..x", "pic.png", "(old)", "linked"}));
    QStringList Files = Rows(F.browser->fileList());
    // Files starting with a dot are listed, unlike such folders. The names j.ansi and noext fit no
    // listed kind.
    EXPECT_EQ(QSet<QString>(Files.begin(), Files.end()),
              (QSet<QString>{"a.ans", "B.ANS", ".logo.ans", ".ans", "c.Asc", "d.diz", "e.txt",
                             "f.png", "g.jpg", "h.nfo", "i.jpeg", "k.GIF", "l.bmp", "m.tiff",
                             "n.xb", "link.ans"}));
}

TEST(FolderListing, RowsSortCaseInsensitively) {
    // Ignoring case, A.ans comes before a1.ans because the dot sorts before the digit 1; b.ans and
    // B2.ans follow the same rule. Comparing bytes would put B2.ans ahead of a1.ans.
    EXPECT_EQ(SortedRows({"b.ans", "A.ans", "c.ans", "B2.ans", "a1.ans"}),
              (std::vector<std::string>{"A.ans", "a1.ans", "b.ans", "B2.ans", "c.ans"}));
}

TEST(FolderListing, MaskMatchesIgnoringCase) {
    const std::string Mask = "*.ans;*.asc;*.diz;*.txt;*.png;*.jpg";
    // The star may stand for nothing, so ".ans" matches.
    for (const char* Yes : {"x.ans", "X.ANS", ".ans", "a.b.JpG", "..txt"})
        EXPECT_TRUE(MatchesMask(Yes, Mask)) << Yes;
    // A pattern has to fit the whole name: "x.ansi" goes on after it and "ans" lacks the dot.
    for (const char* No : {"x.ansi", "x.nfo", "x.jpeg", "ans", "x.an"})
        EXPECT_FALSE(MatchesMask(No, Mask)) << No;
}

TEST_F(BrowserTest, EnteringFoldersAndGoingUp) {
    Make("sub/inner");
    MainWindow& F = Start();
    Choose(F.browser->folderList(), "sub");
    F.browser->enterChosenFolder();
    EXPECT_EQ(Form->Shown.Folder, Folder.Path("sub"));
    EXPECT_EQ(Here(), Folder.Path("sub"));
    EXPECT_EQ(F.folderLabel->text().toStdString(), Form->Shown.Folder);
    EXPECT_EQ(Rows(F.browser->folderList()), (QStringList{"..", "inner"}));
    Choose(F.browser->folderList(), "..");
    QTest::keyClick(F.browser->folderList(), Qt::Key_Return);
    // Path("") ends with a slash, which the folder shown does not have, so the last character is
    // cut off.
    EXPECT_EQ(Form->Shown.Folder, Folder.Path("").substr(0, Folder.Path("").size() - 1));
    // Stops the test here if no row is current, since the next line would use a null pointer.
    ASSERT_NE(F.browser->folderList()->currentItem(), nullptr); // the folder just left
    EXPECT_EQ(F.browser->folderList()->currentItem()->text(), "sub");
}

TEST_F(BrowserTest, RootsParentIsTheRoot) {
    // This has to come before Start, as the window begins in the process's current folder.
    ASSERT_EQ(::chdir("/"), 0);
    MainWindow& F = Start();
    Choose(F.browser->folderList(), "..");
    F.browser->enterChosenFolder();
    EXPECT_EQ(Form->Shown.Folder, "/");
}

TEST_F(BrowserTest, FolderThatCannotBeEnteredKeepsTheListsWhereTheyWere) {
    Make("closed");
    MainWindow& F = Start();
    Choose(F.browser->folderList(), "closed");
    // The folder is removed only after it was listed and chosen, so its row is still there when it
    // is entered.
    ASSERT_TRUE(QDir(QString::fromStdString(Folder.Path("closed"))).removeRecursively());
    F.browser->enterChosenFolder();
    EXPECT_EQ(Here(), Folder.Path("").substr(0, Folder.Path("").size() - 1));
    // The failure is silent: the lists stay and no message is shown.
    EXPECT_TRUE(Asked->Messages.empty());
}

TEST_F(BrowserTest, EnterInTheFileListOpensTheChosenFileOnly) {
    Folder.Write("a.ans", "A");
    MainWindow& F = Start();
    // With no current row, opening must do nothing, so the file shown stays empty.
    F.browser->fileList()->setCurrentItem(nullptr);
    F.browser->openChosenFile();
    EXPECT_EQ(Form->Shown.File, "");
    Choose(F.browser->fileList(), "a.ans");
    // Key_Enter is the key of the number pad; other tests here press Key_Return, so both are
    // covered.
    QTest::keyClick(F.browser->fileList(), Qt::Key_Enter);
    EXPECT_EQ(Form->Shown.File, Folder.Path("a.ans"));
}

// A name with a line feed or an escape in it is one row and one caption line, and opens.
TEST_F(BrowserTest, ControlCharactersInANameAreShownAsSymbols) {
    Folder.Write("two\nlines.ans", "A");
    Folder.Write("esc\x1B[2J.ans", "B");
    MainWindow& F = Start();
    // The rows are compared in order, which puts the esc file first, directly above the other; the
    // step of -1 below relies on that.
    EXPECT_EQ(Rows(F.browser->fileList()), (QStringList{"esc\u241B[2J.ans", "two\u240Alines.ans"}));
    Choose(F.browser->fileList(), "two\u240Alines.ans");
    F.browser->openChosenFile();
    // The row shows a symbol in place of the line feed, but the file must be opened by its real
    // name.
    EXPECT_EQ(Form->Shown.File, Folder.Path("two\nlines.ans"));
    EXPECT_EQ(F.windowTitle(), "Quillomarde - two\u240Alines.ans");
    F.browser->openNeighbour(-1); // goes on from the row of the file shown
    EXPECT_EQ(Form->Shown.File, Folder.Path("esc\x1B[2J.ans"));
}

TEST_F(BrowserTest, UnreadableFileIsReportedWithItsReason) {
    const std::string Name = Folder.Write("secret.ans", "x");
    ASSERT_EQ(::chmod(Name.c_str(), 0), 0);
    // Mode 0755 lets any user pass through the folder, so the refusal comes from the file's own
    // mode of 0.
    ASSERT_EQ(::chmod(Folder.Path("").c_str(), 0755), 0);
    MainWindow& F = Start();
    Choose(F.browser->fileList(), "secret.ans");
    {
        // Root could read the file whatever its mode. The guard covers the key press alone, so the
        // checks after the block run with the usual rights.
        WithoutReadRights Guard;
        QTest::keyClick(F.browser->fileList(), Qt::Key_Return);
    }
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains(QString::fromStdString(Name)));
    EXPECT_TRUE(Asked->Messages[0].contains("Permission denied"));
}

} // namespace
