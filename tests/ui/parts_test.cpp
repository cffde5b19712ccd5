// The window's parts on their own, without a window: the browser reports what is chosen, the view
// shows what it is given, the thumbnail grid gives the list back as it was.
#include "../core/packmaker.h"
#include "artview.h"
#include "browser.h"
#include "thumbnailgrid.h"
#include "ui_fixture.h"

namespace {

using namespace TestPacks;

// A browser in the test's folder, with what it reports kept.
class BrowserPartTest : public FormTest {
protected:
    // Handed to the Browser in Open and declared before Lists, so it is destroyed only after the
    // Browser is gone.
    OnView Shown;
    std::unique_ptr<Browser> Lists;
    std::vector<std::string> Files, Entries;
    std::vector<QString> Folders;

    // Files must be written to the folder before this call, since refill lists what is there. The
    // callbacks are set before refill, so a report made while the lists fill would be kept too.
    void Open() {
        Shown.Folder = Here();
        Lists = std::make_unique<Browser>(nullptr, Shown, 600);
        Lists->OnOpenFile = [this](const std::string& Name) { Files.push_back(Name); };
        Lists->OnOpenEntry = [this](const std::string& Name) { Entries.push_back(Name); };
        Lists->OnFolderShown = [this](const QString& Folder) { Folders.push_back(Folder); };
        Lists->refill();
    }
    // The text must match exactly one row. A failed ASSERT_EQ returns from Choose only, so the
    // calling test goes on with the row that was current before.
    void Choose(QListWidget* List, const QString& Text) {
        const QList<QListWidgetItem*> Rows = List->findItems(Text, Qt::MatchExactly);
        ASSERT_EQ(Rows.size(), 1) << Text.toStdString();
        List->setCurrentItem(Rows.front());
    }
};

TEST_F(BrowserPartTest, NextAndPreviousReportTheFilesOfTheFolderAndStopAtTheEnds) {
    Folder.Write("a.ans", "a");
    Folder.Write("b.ans", "b");
    Open();
    Lists->openNeighbour(-1); // no current row: the previous is the last
    Lists->openNeighbour(+1); // past the end: nothing
    // From b.ans this step reaches a.ans, and the next finds nothing before it, so the four calls
    // leave just two reports.
    Lists->openNeighbour(-1);
    Lists->openNeighbour(-1);
    EXPECT_EQ(Files, (std::vector<std::string>{Here() + "/b.ans", Here() + "/a.ans"}));
    EXPECT_TRUE(Entries.empty());
}

TEST_F(BrowserPartTest, AFileInAPackIsReportedByItsNameAndThePackAsTheFolderShown) {
    // The archive is built from an iterator pair because its bytes may hold zeros. Its single
    // entry, sub/in.ans, is what makes a folder "sub" appear inside the pack.
    Folder.Write("pack.zip", [] {
        const Bytes Zip = MakeZip({{"sub/in.ans", "x"}});
        return std::string(Zip.begin(), Zip.end());
    }());
    Open();
    Choose(Lists->folderList(), "pack.zip");
    Lists->enterChosenFolder();
    Choose(Lists->folderList(), "sub");
    Lists->enterChosenFolder();
    Choose(Lists->fileList(), "in.ans");
    Lists->openChosenFile();
    // The entry is reported without "sub/"; that part of the path arrives through OnFolderShown.
    EXPECT_EQ(Entries, std::vector<std::string>{"in.ans"});
    EXPECT_TRUE(Files.empty());
    // One report for each enterChosenFolder, so refill in Open reported none. The assertion also
    // guards back(), which needs a non-empty vector.
    ASSERT_EQ(Folders.size(), 2u);
    EXPECT_TRUE(Folders.back().endsWith("sub/")) << Folders.back().toStdString();
    EXPECT_EQ(Shown.Folder, Here()); // the folder on disk stays the pack's
}

TEST_F(FormTest, ArtViewShowsTheDrawingItIsGivenAndKeepsItWhenAPictureCannotBeRead) {
    QWidget Holder;
    ArtView View(&Holder);
    TANSIPaintbox Engine(&View.viewFrame()->font());
    Engine.ApplyFont();
    View.setEngine(&Engine);
    const std::string Art = "\033[44mart\r\n";
    // The engine has to load and render before showDrawing, as the surface is then expected to
    // have the drawing's size.
    ASSERT_TRUE(
        Engine.LoadFromBytes("a.ans", {reinterpret_cast<const uint8_t*>(Art.data()), Art.size()}));
    Engine.RenderOnDemand();
    View.showDrawing();
    EXPECT_EQ(View.drawingSurface()->size(), Engine.DrawingSize());

    const auto Garbage = std::make_shared<const std::vector<uint8_t>>(10, uint8_t(7));
    // Ten equal bytes are no picture in spite of the .png name; the throw must leave the view out
    // of its picture state.
    EXPECT_ANY_THROW(View.showPicture("broken.png", Garbage));
    EXPECT_FALSE(View.pictureOnView());

    View.setPaletteEntries({"Dark & Light", "Amber"}, [](QAction*) {});
    View.setPaletteEntries({"Amber"}, [](QAction*) {}); // replaces, never piles up
    const QList<QAction*> Menu = View.viewMenu()->actions();
    // The default entry stands right before the single "Amber". Had the first call's entries
    // stayed, another palette would stand between them.
    EXPECT_EQ(Menu.back()->text(), "Amber");
    EXPECT_EQ(Menu.at(Menu.size() - 2), View.entries().DefaultPalette);
}

TEST(ThumbnailGridPart, TurnedOffTheListIsAsItWas) {
    QWidget Owner;
    auto* List = new QListWidget(&Owner);
    List->addItems({"a.ans", "b.ans"});
    OnView Shown;
    // No file can be read from here, so the icon expected below has to come without the file's
    // contents.
    Shown.Folder = "/nonexistent";
    const PackBrowser Packs;
    // Declared last and so destroyed first, while the list, Shown and Packs it was given still
    // exist.
    ThumbnailGrid Grid(&Owner, List, Shown, Packs);
    const QSize IconSize = List->iconSize();
    Grid.entry()->setChecked(true);
    EXPECT_EQ(List->viewMode(), QListView::IconMode);
    EXPECT_FALSE(List->item(0)->icon().isNull()); // a stand-in at once
    Grid.entry()->setChecked(false);
    EXPECT_EQ(List->viewMode(), QListView::ListMode);
    EXPECT_EQ(List->iconSize(), IconSize);
    EXPECT_FALSE(List->isWrapping());
    EXPECT_TRUE(List->item(1)->icon().isNull());
}

} // namespace
