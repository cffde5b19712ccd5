// Packs browsed as folders: how they are listed and entered, files inside opened, inspected and
// exported as from disk, nothing ever written into them, and broken packs reported without change.
#include "../core/packmaker.h"
#include "artplayer.h"
#include "ui_fixture.h"

#include <QBuffer>
#include <QLabel>
#include <QMimeData>

namespace {

using namespace TestPacks;

// Art has no SAUCE record and Sauced has one after the 0x1A end mark. Their texts differ too, so
// one entry's bytes cannot pass for the other's.
const std::string Art = "\033[1;44mPACK\033[0m\r\n\033[31mart";
const std::string Sauced = std::string("art\x1A") + SauceRecord({});

// Encodes in memory, as the picture only ever exists inside a pack. The buffer must be open for
// writing before save(), and the format is named because there is no file suffix to take it from.
std::string PngBytes() {
    QImage Picture(30, 20, QImage::Format_RGB32);
    Picture.fill(Qt::green);
    QByteArray Bytes;
    QBuffer Out(&Bytes);
    Out.open(QIODevice::WriteOnly);
    Picture.save(&Out, "PNG");
    return Bytes.toStdString();
}

// Copies by range, so zero bytes in the archive do not end the string early.
std::string AsText(const Bytes& B) {
    return std::string(B.begin(), B.end());
}

// Each test gets a folder with one pack and one loose file. The pack holds a folder, a nested
// pack, an empty folder, a picture and a kind that is not listed; plain.ans has the same bytes as
// group/b.ans, so the two can be compared. Enter() and Open() work through the list rows, as a
// user would.
class PacksTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        const std::string Inner = AsText(MakeZip({{"deep.ans", Art}}));
        // b.ans is stored before A.ANS, so the expected order in the lists comes from sorting and
        // not from the archive. notes.xyz must not appear in them.
        Folder.Write("pack.zip", AsText(MakeZip({{"FILE_ID.DIZ", "the pack"},
                                                 {"group/b.ans", Art},
                                                 {"group/A.ANS", Sauced},
                                                 {"group/pic.png", PngBytes()},
                                                 {"group/notes.xyz", "x"},
                                                 {"inner.zip", Inner},
                                                 {"empty/", "", true}})));
        Folder.Write("plain.ans", Art);
        Start();
    }

    // The row is made current first because enterChosenFolder() takes no argument and acts on the
    // choice. The row ".." leads back out, of a folder and of a pack alike.
    void Enter(const QString& Row) {
        Choose(Form->browser->folderList(), Row);
        Form->browser->enterChosenFolder();
    }
    void Open(const QString& Row) {
        Choose(Form->browser->fileList(), Row);
        Form->browser->openChosenFile();
    }
    // Gives the name the window uses for a place in the pack: InPack("group/b.ans") is the path of
    // pack.zip, the separator, then group/b.ans. For a nested pack the caller writes the second
    // separator itself.
    std::string InPack(const std::string& Rest) {
        return Folder.Path("pack.zip") + " \u203A " + Rest;
    }
};

TEST_F(PacksTest, PacksAreMarkedFoldersEnteredAndLeftLikeFolders) {
    // The pointer belongs to the list, so it is used only before the first Enter(): filling the
    // list again may delete its items.
    const QListWidgetItem* Pack =
        Form->browser->folderList()->findItems("pack.zip", Qt::MatchExactly).front();
    EXPECT_FALSE(Pack->icon().isNull());
    EXPECT_TRUE(
        Form->browser->folderList()->findItems("..", Qt::MatchExactly).front()->icon().isNull());
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"plain.ans"});

    Enter("pack.zip");
    EXPECT_EQ(Rows(Form->browser->folderList()),
              (QStringList{"..", "empty", "group", "inner.zip"}));
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"FILE_ID.DIZ"});
    // At the top of a pack the label is the bare path of the file; the separator appears only once
    // a folder inside is entered.
    EXPECT_EQ(Form->folderLabel->text().toStdString(), Folder.Path("pack.zip"));
    Enter("group"); // the file list's kinds and order
    EXPECT_EQ(Rows(Form->browser->folderList()), QStringList{".."});
    EXPECT_EQ(Rows(Form->browser->fileList()), (QStringList{"A.ANS", "b.ans", "pic.png"}));
    EXPECT_EQ(Form->folderLabel->text().toStdString(), InPack("group/"));
    Enter("..");
    EXPECT_EQ(Form->browser->folderList()->currentItem()->text(), "group"); // the one just left
    Enter("inner.zip"); // a pack inside the pack
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"deep.ans"});
    Open("deep.ans");
    EXPECT_EQ(Form->Shown.File, InPack("inner.zip \u203A deep.ans"));
    // The caption starts at the outer pack's own name, while Shown.File keeps the whole path on
    // disk.
    EXPECT_EQ(Form->windowTitle().toStdString(),
              "Quillomarde - pack.zip \u203A inner.zip \u203A deep.ans");
    Enter("..");
    EXPECT_EQ(Rows(Form->browser->folderList()),
              (QStringList{"..", "empty", "group", "inner.zip"}));
    // Leaving the nested pack returns to the pack around it and not to the disk, with the row just
    // left chosen; the next ".." reaches the disk.
    EXPECT_EQ(Form->browser->folderList()->currentItem()->text(), "inner.zip");
    Enter("..");
    EXPECT_EQ(Form->Shown.Folder, Here());
    EXPECT_EQ(Form->browser->folderList()->currentItem()->text(), "pack.zip");
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"plain.ans"});
    EXPECT_EQ(Form->folderLabel->text().toStdString(), Here());
    EXPECT_TRUE(Asked->Messages.empty());
}

// The same bytes from a pack and from disk give the same drawing, SAUCE data and PNG.
TEST_F(PacksTest, EntriesOpenAndShowTheirSauceDataAsFromDisk) {
    Form->opening->loadFile(Folder.Path("plain.ans"));
    // copy() gives the image its own pixels, so the redraws below cannot change what they are
    // compared with.
    const QImage FromDisk = Form->AnsiBox->WholeDrawing().copy();
    const std::string Listed = Form->Shown.Folder;
    Enter("pack.zip");
    Enter("group");
    Open("b.ans");
    EXPECT_EQ(Form->Shown.File, InPack("group/b.ans"));
    EXPECT_EQ(Form->windowTitle().toStdString(), "Quillomarde - pack.zip \u203A group/b.ans");
    EXPECT_EQ(Form->AnsiBox->WholeDrawing(), FromDisk);
    EXPECT_EQ(Form->Shown.Folder, Listed); // the lists stay in the pack
    EXPECT_EQ(Rows(Form->browser->fileList()), (QStringList{"A.ANS", "b.ans", "pic.png"}));

    // At size 20 the drawing must grow, and back at the 12 of the settings it must match the disk
    // drawing exactly, so both redraws found the entry's bytes again.
    Form->controlBar->sizeField()->setValue(20); // redraws come from the entry too
    Form->viewSettings->applySize();
    EXPECT_EQ(Form->Shown.File, InPack("group/b.ans"));
    EXPECT_GT(Form->AnsiBox->WholeDrawing().width(), FromDisk.width());
    Form->controlBar->sizeField()->setValue(12);
    Form->viewSettings->applySize();
    EXPECT_EQ(Form->AnsiBox->WholeDrawing(), FromDisk);

    Asked->FileAnswers.push_back(QString::fromStdString(Folder.Path("out.png")));
    Form->artActions->savePng();
    // QImage's comparison also looks at the pixel format, which a PNG read back need not share, so
    // it is converted first.
    EXPECT_EQ(
        QImage(QString::fromStdString(Folder.Path("out.png"))).convertToFormat(FromDisk.format()),
        FromDisk);

    Form->artActions->showSauceInfo(); // no record
    EXPECT_EQ(Asked->Messages, std::vector<QString>{"File contains no SAUCE Data."});
    QStringList Shown;
    // The handler is set up before the call that opens the dialog. It copies the text out and
    // closes the dialog; if it never ran, Shown would stay empty and the count of 4 lines would
    // fail.
    WhileDialogOpen([&](TextDialog& D) {
        Shown = D.editor()->toPlainText().split('\n');
        D.close();
    });
    // A.ANS is only chosen, not opened. The view still shows b.ans, which has no record, so the
    // four lines must come from the chosen row.
    Choose(Form->browser->fileList(), "A.ANS");
    Form->artActions->showListedSauce(); // from the file list
    EXPECT_EQ(Shown.size(), 4);
    Open("pic.png");
    EXPECT_FALSE(Form->artView->pictureBox()->isHidden());
    EXPECT_EQ(Form->artView->pictureBox()->Picture().size(), QSize(30, 20));
    EXPECT_EQ(Form->windowTitle().toStdString(), "Quillomarde - pack.zip \u203A group/pic.png");
}

TEST_F(PacksTest, AnEntrysTextIsShownReadOnlyAndNeverWritten) {
    const std::string Before = FileText(Folder.Path("pack.zip"));
    Enter("pack.zip");
    Enter("group");
    Open("b.ans");
    // Both start with values that fail the checks below, so a handler that never ran is noticed.
    QString Title;
    bool ReadOnly = false;
    WhileDialogOpen([&](TextDialog& D) {
        Title = D.windowTitle();
        ReadOnly = D.editor()->isReadOnly();
        // The typing is tried on purpose: in an editor that took it, closing would have a change
        // to ask about.
        Type(D.editor(), "typed");
        D.close();
    });
    Form->artActions->editArtText();
    EXPECT_TRUE(ReadOnly);
    EXPECT_TRUE(Title.contains("read-only")) << Title.toStdString();
    EXPECT_TRUE(Title.contains("pack"));
    EXPECT_TRUE(Asked->Questions.empty()); // no "Save changes?"
    // The read-only title must not stay behind on the dialog: afterwards it has its plain caption
    // again.
    EXPECT_EQ(Dialog().windowTitle(), TextDialog::Caption);
    EXPECT_EQ(FileText(Folder.Path("pack.zip")), Before);
}

// Names that point outside the pack are listed inside it; the lists never leave it by them.
TEST_F(PacksTest, EntryNamesStayInsideThePack) {
    // The leading "../../" is dropped, so escape.ans is listed at the top of the pack, and
    // "/abs/x.ans" becomes a folder abs there. The one ".." row is the way out of the pack, not an
    // entry.
    Folder.Write("evil.zip", AsText(MakeZip({{"../../escape.ans", Art}, {"/abs/x.ans", Art}})));
    // The pack was written after the window started, so the lists are filled again to show it.
    Form->browser->refill();
    Enter("evil.zip");
    EXPECT_EQ(Rows(Form->browser->folderList()), (QStringList{"..", "abs"}));
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"escape.ans"});
    Open("escape.ans");
    EXPECT_EQ(Form->Shown.File, Folder.Path("evil.zip") + " \u203A escape.ans");
    // The four are settings.ini, pack.zip, plain.ans and evil.zip: opening the entry wrote no file
    // beside them.
    EXPECT_EQ(QDir(QString::fromStdString(Folder.Path(""))).entryList(QDir::Files).size(), 4);
}

// A pack or entry that cannot be read is reported by name and leaves the lists and the view as
// they were.
TEST_F(PacksTest, BrokenPacksAndEntriesAreReportedAndChangeNothing) {
    Bytes Cut = MakeZip({{"a.ans", Art}});
    // A ZIP keeps its directory at the end, so half of the file has lost it along with part of the
    // only entry.
    Cut.resize(Cut.size() / 2);
    Folder.Write("cut.zip", AsText(Cut));
    Folder.Write("fake.zip", "not a zip at all");
    // ZIP encryption covers an entry's data and not its name. This pack is therefore entered and
    // listed without a message, and only opening secret.ans fails.
    Folder.Write("locked.zip",
                 AsText(MakeArchive(ARCHIVE_FORMAT_ZIP, ARCHIVE_FILTER_NONE, {{"secret.ans", Art}},
                                    "zip:encryption=zipcrypt", "pw")));
    Form->browser->refill();
    // Something is put on view first, so the checks at the end can tell an unchanged view from an
    // empty one.
    Form->opening->loadFile(Folder.Path("plain.ans"));
    const QImage Shown = Form->AnsiBox->WholeDrawing().copy();
    const QStringList Dirs = Rows(Form->browser->folderList());
    for (const char* Name : {"cut.zip", "fake.zip"}) {
        Asked->Messages.clear();
        Enter(Name);
        ASSERT_EQ(Asked->Messages.size(), 1u) << Name;
        EXPECT_TRUE(Asked->Messages[0].contains(Name)) << Asked->Messages[0].toStdString();
        EXPECT_EQ(Rows(Form->browser->folderList()), Dirs);
    }
    Asked->Messages.clear();
    Enter("locked.zip");
    EXPECT_TRUE(Asked->Messages.empty());
    Open("secret.ans");
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("password")) << Asked->Messages[0].toStdString();
    EXPECT_EQ(Form->Shown.File, Folder.Path("plain.ans"));
    EXPECT_EQ(Form->AnsiBox->WholeDrawing(), Shown);

    // A pack replaced on disk after it was listed never gives another entry's bytes.
    Enter("..");
    // The pack is listed with a.ans first, then rewritten with the two entries in reverse order
    // and no refill. The place where a.ans was listed now holds b.ans, so the open must be
    // refused, although an a.ans is still in the pack.
    Folder.Write("swap.zip", AsText(MakeZip({{"a.ans", Art}, {"b.ans", Sauced}})));
    Form->browser->refill();
    Enter("swap.zip");
    Folder.Write("swap.zip", AsText(MakeZip({{"b.ans", Sauced}, {"a.ans", Art}})));
    Asked->Messages.clear();
    Open("a.ans");
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("has changed")) << Asked->Messages[0].toStdString();
    EXPECT_EQ(Form->Shown.File, Folder.Path("plain.ans"));
}

TEST_F(PacksTest, ADroppedPackIsOpenedInTheLists) {
    QMimeData Data;
    Data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Folder.Path("pack.zip")))});
    // This event hides the fixture's Enter() inside the test. It is sent before the drop, as in a
    // real drag, where a window that does not accept the entering drag gets no drop.
    QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Form.get(), &Enter);
    ASSERT_TRUE(Enter.isAccepted());
    QDropEvent Dropped(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, {});
    QApplication::sendEvent(Form.get(), &Dropped);
    // FILE_ID.DIZ is the only listed file at the top of the pack, so the row shows that the pack
    // itself was entered.
    EXPECT_EQ(Rows(Form->browser->fileList()), QStringList{"FILE_ID.DIZ"});
    EXPECT_TRUE(Asked->Messages.empty());
}

// An entry of a pack plays from its bytes in memory and ends on the still picture, still inside
// the pack.
TEST_F(PacksTest, AnEntryPlaysFromItsBytes) {
    Enter("pack.zip");
    Enter("group");
    Open("b.ans");
    // Taken before playing, as the picture the player must end on.
    const QImage Still = Form->artView->drawingSurface()->grab().toImage();
    ArtPlayer& Player = *Form->player;
    Player.setSpeed(0);
    Player.play();
    ASSERT_TRUE(Player.playing());
    // The ticks are given by hand, so the test does not wait for a timer. The limit of 100 keeps a
    // player that never finishes from hanging the test; the check after the loop then fails.
    for (int Tick = 0; Tick < 100 && Player.playing(); ++Tick)
        Player.tick();
    EXPECT_FALSE(Player.playing());
    EXPECT_EQ(Form->artView->drawingSurface()->grab().toImage(), Still);
    EXPECT_EQ(Form->Shown.File, InPack("group/b.ans"));
    EXPECT_TRUE(Form->Shown.Entry);
    EXPECT_TRUE(Asked->Messages.empty());
}

} // namespace
