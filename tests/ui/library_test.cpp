// The collection library in the window: the search field's results on the file list, opened from
// disk and from packs inside packs, grouped under headings with their counts, walked with N and P,
// and left with Escape for the folder shown before; folders added on a worker thread, cancelled,
// and a library that cannot be used told once while viewing goes on.
#include "../core/packmaker.h"
#include "icons.h"
#include "libraryadding.h"
#include "librarydb.h"
#include "librarysearch.h"
#include "scanner.h"
#include "thumbnailcache.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace TestPacks;

struct Credits {
    std::string Title, Author, Group, Date;
};

// Art with a SAUCE record that names its title, author, group and date.
std::string Art(const std::string& Text, const Credits& C = {}) {
    if (C.Title.empty() && C.Author.empty()) return Text;
    std::string Record = SauceRecord();
    const auto Put = [&Record](size_t At, size_t Size, const std::string& Value) {
        Record.replace(At, Size, (Value + std::string(Size, ' ')).substr(0, Size));
    };
    Put(7, 35, C.Title);
    Put(42, 20, C.Author);
    Put(62, 20, C.Group);
    Put(82, 8, C.Date);
    return Text + '\x1A' + Record;
}

std::string Text(const Bytes& B) {
    return std::string(B.begin(), B.end());
}

const std::string NestedPlace = " \u203A sub/inner.zip \u203A dir/deep.ans";

class LibraryTest : public FormTest {
protected:
    // art/ holds a plain piece, one without SAUCE, and a pack with a pack inside it; the library
    // is in a folder of the test's own, named by the settings.
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path("art"))));
        Folder.Write("art/plain.ans",
                     Art("\x1b[1;33mplain", {"Plain Sight", "Ansi Anna", "ACiD", "19960101"}));
        Folder.Write("art/other.ans", "\x1b[32mno record");
        const std::string Inner = Text(MakeZip(
            {{"dir/deep.ans", Art("\x1b[1;35mdeep", {"Deep Dive", "Bob", "acid", "19961231"})}}));
        Folder.Write("art/pack.zip",
                     Text(MakeZip({{"a.ans", Art("\x1b[36ma", {"Alpha", "Bob", "iCE", "19970707"})},
                                   {"sub/inner.zip", Inner}})));
        Folder.Write("here.ans", "here");
        UseLibrary(Folder.Path("lib/library.sqlite"));
    }

    void UseLibrary(const std::string& Path) {
        Folder.Write("settings.ini",
                     "[font]\nsize=12\nname=Px IBM VGA8\n[main]\nlibrary=" + Path + "\n");
    }

    static void Fill(const std::string& Root) {
        LibraryDb Library(LibraryLocation());
        ASSERT_FALSE(AddToLibrary(Library, {Root}).Cancelled);
    }

    QLineEdit* Field() const { return Form->librarySearch->field(); }
    QListWidget* Files() const { return Form->browser->fileList(); }
    QString Status() const { return Form->folderLabel->text(); }

    // The text typed into an empty field, searched as typing does.
    void Search(const QString& Text) {
        Field()->clear();
        Type(Field(), Text);
        QApplication::processEvents();
    }
    void Key(QWidget* Target, Qt::Key K) {
        QTest::keyClick(Target, K);
        QApplication::processEvents();
    }
    // Each row's first line: a piece's name, or a heading.
    QStringList Shown() const {
        QStringList Names;
        for (const QString& Row : Rows(Files()))
            Names << Row.section('\n', 0, 0);
        return Names;
    }
    bool WaitForAdd() const {
        return QTest::qWaitFor([this] { return !Form->libraryAdding->running(); }, 60000);
    }
    // "Add to Library" from the folder list's menu, on the row named (on no row when empty).
    void AddFromMenu(const QString& Row) {
        QListWidget* Folders = Form->browser->folderList();
        QPoint At(1, Folders->viewport()->height() - 1);
        if (!Row.isEmpty()) {
            const auto Found = Folders->findItems(Row, Qt::MatchExactly);
            ASSERT_EQ(Found.size(), 1);
            At = Folders->visualItemRect(Found.front()).center();
        }
        emit Folders->customContextMenuRequested(At);
        Form->browser->addToLibraryAction()->trigger();
        if (QWidget* Menu = Form->findChild<QWidget*>("folderListMenu")) Menu->hide();
    }
};

TEST_F(LibraryTest, TypingShowsTheMatchesAndEscapeGivesTheFolderBack) {
    Fill(Folder.Path("art"));
    Start();
    const QStringList Before = Rows(Files());
    // Escape in the field, Escape in the list, and the field emptied all leave the results.
    for (const char* Way : {"escape in the field", "escape in the list", "field emptied"}) {
        SCOPED_TRACE(Way);
        Search("dee");
        ASSERT_EQ(Files()->count(), 1);
        EXPECT_EQ(Files()->item(0)->text(), "deep.ans\nDeep Dive \u2014 Bob / acid, 1996");
        EXPECT_EQ(Files()->item(0)->toolTip().toStdString(),
                  Folder.Path("art/pack.zip") + NestedPlace);
        EXPECT_EQ(Status(), "1 piece");
        EXPECT_FALSE(Form->browser->folderList()->isEnabled());

        Search("bob");
        EXPECT_EQ(Shown(), QStringList({"a.ans", "deep.ans"}));
        EXPECT_EQ(Status(), "2 pieces");
        Form->librarySearch->field()->setFocus();
        Key(Field(), Qt::Key_Return); // the first opens, and the view leaves the folder shown
        EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + " \u203A a.ans");
        Search("plain");
        Key(Field(), Qt::Key_Return);
        EXPECT_EQ(Form->Shown.File, Folder.Path("art/plain.ans"));
        EXPECT_EQ(Form->windowTitle(), "Quillomarde - plain.ans");

        if (std::string(Way) == "escape in the field") Key(Field(), Qt::Key_Escape);
        if (std::string(Way) == "escape in the list") Key(Files(), Qt::Key_Escape);
        if (std::string(Way) == "field emptied") Field()->clear();
        EXPECT_EQ(Rows(Files()), Before);
        EXPECT_EQ(Status().toStdString(), Here());
        EXPECT_TRUE(Field()->text().isEmpty());
        EXPECT_TRUE(Form->browser->folderList()->isEnabled());
        EXPECT_EQ(Form->Shown.Folder, Here());
    }
    // A query that finds nothing says so; entering a folder leaves the results too.
    Search("nothing-like-it");
    EXPECT_EQ(Files()->count(), 0);
    EXPECT_EQ(Status(), "No pieces found");
    Form->browser->enterFolder(Folder.Path("art"));
    EXPECT_TRUE(Field()->text().isEmpty());
    EXPECT_EQ(Shown(), QStringList({"other.ans", "plain.ans"}));
    EXPECT_TRUE(Asked->Messages.empty()) << Asked->Messages.front().toStdString();
}

// Whatever is typed or pasted is searched for, and nothing of it reaches the database as syntax.
TEST_F(LibraryTest, AnyTextIsSearchedWithoutComplaint) {
    Fill(Folder.Path("art"));
    Start();
    const QString Texts[] = {"\"",
                             "\"deep",
                             "*",
                             "a*",
                             "NEAR(a b)",
                             "a OR b",
                             "-deep",
                             "^deep",
                             "author:",
                             "year:",
                             "year:99999999999999",
                             "group:\"",
                             "'",
                             "%",
                             "_",
                             "\\",
                             "deep)",
                             "(deep",
                             QString(100000, 'x'),
                             QString(20000, ' ') + "deep",
                             QString::fromUtf8("\xE2\x80\xBA \xC3\xA4"),
                             QString(QChar(0)) + "deep"};
    for (const QString& Text : Texts) {
        Field()->setText(Text);
        QApplication::processEvents();
        EXPECT_TRUE(Status() == "No pieces found" || Status().endsWith("piece") ||
                    Status().endsWith("pieces"))
            << Text.left(40).toStdString() << ": " << Status().toStdString();
    }
    EXPECT_TRUE(Asked->Messages.empty()) << Asked->Messages.front().toStdString();
}

TEST_F(LibraryTest, APieceInsideAPackInsideAPackOpensAsTheListOpensItAndNAndPWalkTheResults) {
    Fill(Folder.Path("art"));
    Start();
    Search("bob");
    Files()->setFocus();
    Files()->setCurrentRow(1);
    Key(Files(), Qt::Key_Return);
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + NestedPlace);
    ASSERT_TRUE(Form->Shown.Entry);
    EXPECT_EQ(std::string(Form->Shown.Entry->begin(), Form->Shown.Entry->begin() + 11),
              "\x1b[1;35mdeep");
    EXPECT_EQ(Form->windowTitle().toStdString(),
              "Quillomarde - pack.zip \u203A sub/inner.zip \u203A dir/deep.ans");
    // SAUCE Data of the chosen piece reads it from its packs.
    QString Sauce;
    WhileDialogOpen([&](TextDialog& D) {
        Sauce = D.text();
        D.close();
    });
    Form->browser->sauceDataAction()->trigger();
    EXPECT_TRUE(Sauce.contains("Deep Dive")) << Sauce.toStdString();

    QAction* Next = Form->findChild<QAction*>("nextFileAction");
    QAction* Previous = Form->findChild<QAction*>("previousFileAction");
    Previous->trigger();
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + " \u203A a.ans");
    Previous->trigger(); // nothing before the first
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + " \u203A a.ans");
    Next->trigger();
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + NestedPlace);
    EXPECT_TRUE(Asked->Messages.empty()) << Asked->Messages.front().toStdString();

    // A pack that went away since it was added is reported by name; the view stays.
    ASSERT_EQ(::rename(Folder.Path("art/pack.zip").c_str(), Folder.Path("moved.zip").c_str()), 0);
    Previous->trigger();
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + NestedPlace);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("pack.zip\": it may have been moved"))
        << Asked->Messages[0].toStdString();
}

TEST_F(LibraryTest, GroupedResultsComeUnderAHeadingWithTheirCount) {
    Fill(Folder.Path("art"));
    Start();
    struct Row {
        const char* Grouping;
        QStringList Rows; // lower case: the group's name is as the database gives it
    };
    const std::vector<Row> Cases{
        {"Year",
         {"1996 (2)", "deep.ans", "plain.ans", "1997 (1)", "a.ans", "unknown (1)", "other.ans"}},
        {"Group",
         {"acid (2)", "deep.ans", "plain.ans", "ice (1)", "a.ans", "unknown (1)", "other.ans"}},
        {"Artist",
         {"ansi anna (1)", "plain.ans", "bob (2)", "a.ans", "deep.ans", "unknown (1)",
          "other.ans"}},
        {"No groups", {"other.ans", "a.ans", "deep.ans", "plain.ans"}},
    };
    Search("format:ansi");
    for (const Row& Case : Cases) {
        SCOPED_TRACE(Case.Grouping);
        Form->librarySearch->grouping()->setCurrentText(Case.Grouping);
        QApplication::processEvents();
        QStringList Lower;
        for (const QString& Name : Shown())
            Lower << Name.toLower();
        EXPECT_EQ(Lower, Case.Rows);
        EXPECT_EQ(Status(), "4 pieces");
        for (int I = 0; I < Files()->count(); ++I) {
            const bool Heading = Files()->item(I)->text().endsWith(')');
            EXPECT_EQ(bool(Files()->item(I)->flags() & Qt::ItemIsSelectable), !Heading);
        }
    }
    // Next passes over a heading: from the last of 1996 to the first of 1997.
    Form->librarySearch->grouping()->setCurrentText("Year");
    QApplication::processEvents();
    Files()->setCurrentRow(2);
    Form->browser->openChosenFile();
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/plain.ans"));
    Form->findChild<QAction*>("nextFileAction")->trigger();
    EXPECT_EQ(Form->Shown.File, Folder.Path("art/pack.zip") + " \u203A a.ans");
}

// Of more pieces than are shown, the rows come first, and how many there are, in all and in each
// group, comes from the counter.
TEST_F(LibraryTest, PiecesBeyondThoseShownAreCounted) {
    std::vector<Item> Many;
    for (int I = 0; I < 1200; ++I)
        Many.push_back({"many" + std::to_string(I) + ".ans",
                        Art("x", {"Many", "Bob", "", I < 200 ? "19950101" : ""})});
    Folder.Write("art/many.zip", Text(MakeZip(Many)));
    Fill(Folder.Path("art"));
    Start();
    Search("bob");
    EXPECT_EQ(Files()->count(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status() == "1 000 of 1 202 pieces"; }, 60000))
        << Status().toStdString();
    Form->librarySearch->grouping()->setCurrentText("Year");
    QApplication::processEvents();
    QStringList Headings;
    const auto HeadingsNow = [&] {
        Headings.clear();
        for (int I = 0; I < Files()->count(); ++I)
            if (!(Files()->item(I)->flags() & Qt::ItemIsSelectable))
                Headings << Files()->item(I)->text();
        return Headings;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return HeadingsNow() ==
                   QStringList({"1995 (200)", "1996 (1)", "1997 (1)", "Unknown (1 000)"});
        },
        60000))
        << Headings.join(", ").toStdString();
    EXPECT_EQ(Files()->count(), 1004);
    EXPECT_EQ(Status(), "1 000 of 1 202 pieces");
}

TEST_F(LibraryTest, AddToLibraryFillsTheLibraryOnAWorkerAndOneAddRunsAtATime) {
    UseLibrary("lib/library.sqlite"); // from the settings file's folder, wherever the lists are
    Start();
    Form->browser->enterFolder(Folder.Path("art"));
    Search("bob");
    EXPECT_EQ(Status(), "No pieces found");
    Key(Field(), Qt::Key_Escape);
    AddFromMenu(""); // on no row: the folder shown
    EXPECT_TRUE(Form->libraryAdding->progressBar()->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->libraryAdding->cancelButton()->isVisibleTo(Form.get()));
    Form->libraryAdding->add(Folder.Path("art")); // while the first runs
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("still adding")) << Asked->Messages[0].toStdString();
    ASSERT_TRUE(WaitForAdd());
    EXPECT_FALSE(Form->libraryAdding->progressBar()->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->libraryAdding->addedLabel()->text(),
              "Added 4 pieces from 3 files; 0 unchanged, 0 removed");
    Search("bob");
    EXPECT_EQ(Shown(), QStringList({"a.ans", "deep.ans"}));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(Folder.Path("lib/library.sqlite"))));

    // Again, with the results on view: nothing is read twice, and the results are found again.
    Folder.Write("art/new.ans", Art("new", {"Newer", "Bob", "", ""}));
    Form->libraryAdding->add(Folder.Path("art"));
    ASSERT_TRUE(WaitForAdd());
    EXPECT_EQ(Form->libraryAdding->addedLabel()->text(),
              "Added 1 piece from 1 file; 3 unchanged, 0 removed");
    EXPECT_EQ(Shown(), QStringList({"new.ans", "a.ans", "deep.ans"}));

    // The menu on a folder's row adds that folder; a pack that cannot be read is listed.
    Key(Field(), Qt::Key_Escape);
    Form->browser->enterFolder(Folder.Path(""));
    Folder.Write("art/broken.zip", Noise(500, 9));
    QString Problems;
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (!Dialog().isVisible()) return;
        Problems = Dialog().text();
        Dialog().close();
    });
    Closer.start(10);
    AddFromMenu("art");
    ASSERT_TRUE(WaitForAdd());
    EXPECT_TRUE(Problems.contains("broken.zip")) << Problems.toStdString();
    EXPECT_TRUE(Form->libraryAdding->addedLabel()->text().endsWith("; 1 could not be read"))
        << Form->libraryAdding->addedLabel()->text().toStdString();
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

TEST_F(LibraryTest, CancellingOrClosingEndsTheAddAndLeavesALibraryThatOpens) {
    for (int I = 0; I < 300; ++I)
        Folder.Write("art/many" + std::to_string(I) + ".ans", Art("x", {"Many", "Bob", "", ""}));
    Start();
    AddFromMenu("art");
    Form->libraryAdding->cancelButton()->click();
    ASSERT_TRUE(WaitForAdd());
    EXPECT_TRUE(Form->libraryAdding->addedLabel()->text().startsWith("Cancelled: added"))
        << Form->libraryAdding->addedLabel()->text().toStdString();
    {
        LibraryDb Library(LibraryLocation());
        EXPECT_EQ(Library.Notice(), "");
    }
    Search("bob"); // whatever was written before the cancel
    EXPECT_TRUE(Asked->Messages.empty()) << Asked->Messages.front().toStdString();

    Key(Field(), Qt::Key_Escape);
    AddFromMenu("art");
    ASSERT_TRUE(Form->libraryAdding->running());
    Form->close(); // waits for the worker
    EXPECT_FALSE(Form->libraryAdding->running());
    QApplication::processEvents(); // what the worker said last lands nowhere
    EXPECT_TRUE(Asked->Messages.empty());
    LibraryDb Library(LibraryLocation());
    EXPECT_EQ(Library.Notice(), "");
}

TEST_F(LibraryTest, ALibraryThatCannotBeUsedIsToldOnceAndViewingGoesOn) {
    Folder.Write("in-the-way", "a file where the library's folder would be");
    UseLibrary(Folder.Path("in-the-way/library.sqlite"));
    Start();
    const QStringList Before = Rows(Files());
    Search("bob");
    Search("alpha");
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("in-the-way")) << Asked->Messages[0].toStdString();
    EXPECT_EQ(Status(), "The library cannot be used");
    EXPECT_EQ(Rows(Files()), Before); // the lists keep the folder
    Key(Field(), Qt::Key_Escape);
    EXPECT_EQ(Status().toStdString(), Here());
    Form->browser->fileList()->setCurrentRow(0);
    Form->browser->openChosenFile();
    EXPECT_EQ(Form->Shown.File, Folder.Path("here.ans"));
    // Adding, asked for, says why it cannot.
    Form->libraryAdding->add(Folder.Path("art"));
    ASSERT_TRUE(WaitForAdd());
    ASSERT_EQ(Asked->Messages.size(), 2u);
    EXPECT_TRUE(Asked->Messages[1].contains("Nothing was added"))
        << Asked->Messages[1].toStdString();
}

TEST_F(LibraryTest, ADamagedLibraryIsSetAsideToldOnceAndANewOneStarted) {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path("lib"))));
    Folder.Write("lib/library.sqlite", std::string(4096, 'x'));
    Start();
    Search("bob");
    Search("alpha");
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("new library")) << Asked->Messages[0].toStdString();
    EXPECT_EQ(Status(), "No pieces found");
    Form->libraryAdding->add(Folder.Path("art"));
    ASSERT_TRUE(WaitForAdd());
    Search("bob");
    EXPECT_EQ(Shown(), QStringList({"a.ans", "deep.ans"}));
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

QImage IconOf(const QIcon& Icon) {
    return Icon.pixmap(QSize(128, 128)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The results' thumbnails are the lists' own: a piece inside a pack inside a pack drawn for the
// results is found in the cache when its folder is browsed.
TEST_F(LibraryTest, ThumbnailsOfTheResultsAreTheListsOwn) {
    const CacheHome Home(Folder.Path("cache"));
    Fill(Folder.Path("art"));
    Start();
    const Thumbnailer& Thumbnails = Form->browser->thumbnailGrid().thumbnails();
    const QImage Waiting = IconOf(ThumbnailPlaceholder(128));
    const auto Drawn = [&](const QListWidgetItem* Row) {
        const QImage Icon = IconOf(Row->icon());
        return !Icon.isNull() && Icon != Waiting;
    };
    Form->browser->thumbnailGrid().entry()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Drawn(Files()->item(0)); }, 60000)); // here.ans
    Field()->setText("bob"); // one search: no other rows' thumbnails on their way
    QApplication::processEvents();
    ASSERT_EQ(Files()->count(), 2);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Drawn(Files()->item(0)) && Drawn(Files()->item(1)); }, 60000));
    const int DrawnForResults = Thumbnails.DrawnCount();
    EXPECT_EQ(Files()->item(1)->toolTip().toStdString(), Folder.Path("art/pack.zip") + NestedPlace);
    const QImage Deep = IconOf(Files()->item(1)->icon());
    const qint64 PackTime = QFileInfo(QString::fromStdString(Folder.Path("art/pack.zip")))
                                .lastModified()
                                .toSecsSinceEpoch();
    const QByteArray Uri =
        FileUri(Folder.Path("art/pack.zip")) + "#sub/inner.zip%20%E2%80%BA%20dir/deep.ans";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !FindCachedThumbnail(Uri, PackTime, ThumbnailSize::Normal).isNull(); }));

    Key(Field(), Qt::Key_Escape);
    Form->browser->enterFolder(Folder.Path("art"));
    Form->browser->openPack(Folder.Path("art/pack.zip"));
    for (const char* Step : {"sub", "inner.zip", "dir"}) {
        Choose(Form->browser->folderList(), Step);
        Form->browser->enterChosenFolder();
    }
    ASSERT_EQ(Rows(Files()), QStringList({"deep.ans"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return IconOf(Files()->item(0)->icon()) == Deep; }, 60000));
    EXPECT_EQ(Thumbnails.DrawnCount(), DrawnForResults);
}

} // namespace
