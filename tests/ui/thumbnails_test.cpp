// The file list's grid of thumbnails and the desktop's shared thumbnail cache: entries named and
// written as the standard says and used only while current, thumbnails drawn as the renderer draws
// them (the settings' font and palette, not the view's), a second visit served from the cache,
// nothing of a folder left landing on the rows of the next, and a stand-in for what cannot be
// drawn.
#include "../core/packmaker.h"
#include "drawingengine.h"
#include "icons.h"
#include "settingsdrawing.h"
#include "thumbnail.h"
#include "thumbnailcache.h"
#include "ui_fixture.h"

#include <QScreen>

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <utime.h>

namespace {

QImage Picture(QSize Size, QColor Colour) {
    QImage Image(Size, QImage::Format_ARGB32);
    Image.fill(Colour);
    return Image;
}

QImage Argb(const QImage& Image) {
    return Image.convertToFormat(QImage::Format_ARGB32);
}

int ModeOf(const QString& Name) {
    struct stat Info {};
    return ::stat(QFile::encodeName(Name).constData(), &Info) == 0 ? int(Info.st_mode & 0777) : -1;
}

TEST(ThumbnailCache, NamesEntriesByTheMd5OfTheFileUri) {
    struct Row {
        std::string Path;
        QByteArray Uri;
    };
    for (const Row& R : std::vector<Row>{{"/art/x.ans", "file:///art/x.ans"},
                                         {"/art/a b/\xC3\xA4.ans", "file:///art/a%20b/%C3%A4.ans"},
                                         {"/art/\xFF\x01.ans", "file:///art/%FF%01.ans"}})
        EXPECT_EQ(FileUri(R.Path), R.Uri) << R.Path;
    TempFolder Folder;
    const CacheHome Home(Folder.Path("cache"));
    const QString Base = QString::fromStdString(Folder.Path("cache/thumbnails/"));
    EXPECT_EQ(CachedThumbnailName("file:///art/x.ans", ThumbnailSize::Normal),
              Base + "normal/0f128e7c1e3832874696f117a30c512f.png");
    EXPECT_EQ(CachedThumbnailName("file:///art/x.ans", ThumbnailSize::Large),
              Base + "large/0f128e7c1e3832874696f117a30c512f.png");
}

TEST(ThumbnailCache, EntryCountsOnlyForItsUriAndModificationTime) {
    TempFolder Folder;
    const CacheHome Home(Folder.Path("cache"));
    const QByteArray Uri = "file:///art/a%20b.ans";
    const QImage Thumbnail = Picture({128, 80}, QColor(10, 200, 30));
    ASSERT_TRUE(StoreThumbnail(Thumbnail, Uri, 1000, ThumbnailSize::Normal));
    EXPECT_EQ(Argb(FindCachedThumbnail(Uri, 1000, ThumbnailSize::Normal)), Thumbnail);
    EXPECT_TRUE(FindCachedThumbnail(Uri, 1001, ThumbnailSize::Normal).isNull());
    EXPECT_TRUE(FindCachedThumbnail(Uri, 1000, ThumbnailSize::Large).isNull());

    // Private to the user, and nothing but the entry left behind.
    const QString Name = CachedThumbnailName(Uri, ThumbnailSize::Normal);
    EXPECT_EQ(ModeOf(Name), 0600);
    EXPECT_EQ(ModeOf(QFileInfo(Name).path()), 0700);
    EXPECT_EQ(ModeOf(QFileInfo(QFileInfo(Name).path()).path()), 0700);
    EXPECT_EQ(QDir(QFileInfo(Name).path()).entryList(QDir::Files),
              QStringList{QFileInfo(Name).fileName()});

    // An entry of that name that another program wrote for another file is not this file's.
    ASSERT_TRUE(StoreThumbnail(Thumbnail, "file:///other", 1000, ThumbnailSize::Normal));
    QFile::remove(Name);
    ASSERT_TRUE(QFile::copy(CachedThumbnailName("file:///other", ThumbnailSize::Normal), Name));
    EXPECT_TRUE(FindCachedThumbnail(Uri, 1000, ThumbnailSize::Normal).isNull());
}

TEST(ThumbnailCache, ACacheThatCannotBeWrittenIsNoError) {
    TempFolder Folder;
    const CacheHome Home(Folder.Write("not-a-folder", "x"));
    EXPECT_FALSE(StoreThumbnail(Picture({8, 8}, Qt::red), "file:///x", 1, ThumbnailSize::Normal));
}

class ThumbnailGridTest : public FormTest {
protected:
    std::unique_ptr<CacheHome> Home;

    void SetUp() override {
        FormTest::SetUp();
        Home = std::make_unique<CacheHome>(Folder.Path("cache"));
    }
    void TearDown() override {
        FormTest::TearDown();
        Home.reset();
    }

    // The thumbnail the renderer's --thumbnail 128 draws of the file, with the settings file.
    QImage Rendered(const std::string& Name) {
        DrawingEngine Engine(SettingsDrawing(SettingsFile(SettingsLocation().Read).Drawing()));
        TANSIPaintbox& Box = Engine.Fresh();
        EXPECT_TRUE(Box.LoadFromFile(Folder.Path(Name)));
        return ArtThumbnail(Box, 128);
    }

    qint64 ModifiedAt(const std::string& Name) const {
        return QFileInfo(QString::fromStdString(Folder.Path(Name)))
            .lastModified()
            .toSecsSinceEpoch();
    }
    static QImage IconOf(const QListWidgetItem* Row) {
        return Argb(Row->icon().pixmap(QSize(128, 128)).toImage());
    }
    static QListWidgetItem* RowNamed(const QListWidget* List, const QString& Name) {
        const auto Found = List->findItems(Name, Qt::MatchExactly);
        return Found.size() == 1 ? Found.front() : nullptr;
    }
    // Waits until every named row shows its expected thumbnail.
    static bool Showing(const QListWidget* List, const std::map<QString, QImage>& Expected) {
        return QTest::qWaitFor(
            [&] {
                for (const auto& [Name, Image] : Expected) {
                    const QListWidgetItem* Row = RowNamed(List, Name);
                    if (!Row || IconOf(Row) != Argb(SquareIcon(Image, 128))) return false;
                }
                return true;
            },
            60000);
    }
};

std::string ColouredArt(int Colour) {
    std::string Art;
    for (int Row = 0; Row < 30; ++Row)
        Art += "\x1b[1;3" + std::to_string(Colour) + ";4" + std::to_string(7 - Colour) + "m" +
               std::string(70, char(0xB1 + Row % 3)) + "\r\n";
    return Art;
}

TEST_F(ThumbnailGridTest, ArtAndPicturesAsTheRendererDrawsThemThenFromTheCache) {
    Folder.Write("settings.ini", "[font]\nsize=12\n[main]\npallete=Amber\n[Amber]\n"
                                 "06=90,60,0\n09=255,176,0\n");
    Folder.Write("a.ans", ColouredArt(1));
    ASSERT_TRUE(Picture({300, 150}, Qt::red).save(QString::fromStdString(Folder.Path("b.png"))));
    MainWindow& F = Start();
    F.controlBar->sizeField()->setValue(24); // the view's size: not the thumbnails'
    F.viewSettings->applySize();
    F.browser->thumbnailGrid().entry()->trigger();
    ASSERT_EQ(F.browser->fileList()->viewMode(), QListView::IconMode);
    const std::map<QString, QImage> Expected{{"a.ans", Rendered("a.ans")},
                                             {"b.png", Picture({128, 64}, Qt::red)}};
    ASSERT_TRUE(Showing(F.browser->fileList(), Expected));
    EXPECT_EQ(F.browser->thumbnailGrid().thumbnails().DrawnCount(), 2);
    for (const char* Name : {"a.ans", "b.png"})
        EXPECT_FALSE(
            FindCachedThumbnail(FileUri(Folder.Path(Name)), ModifiedAt(Name), ThumbnailSize::Normal)
                .isNull())
            << Name;

    F.browser->refill(); // a second visit: nothing is drawn again
    ASSERT_TRUE(Showing(F.browser->fileList(), Expected));
    EXPECT_EQ(F.browser->thumbnailGrid().thumbnails().DrawnCount(), 2);

    // A file changed since is drawn again.
    const struct utimbuf Later { 0, ModifiedAt("a.ans") + 100 };
    ASSERT_EQ(::utime(Folder.Path("a.ans").c_str(), &Later), 0);
    F.browser->refill();
    ASSERT_TRUE(Showing(F.browser->fileList(), Expected));
    EXPECT_EQ(F.browser->thumbnailGrid().thumbnails().DrawnCount(), 3);
}

// The red folder's thumbnail is already on its way when the blue folder is entered; a row of the
// same name there must never show it.
TEST_F(ThumbnailGridTest, ThumbnailsOfTheFolderLeftNeverLandOnTheNewRows) {
    for (const auto& [Sub, Colour] : {std::pair{"red", 4}, std::pair{"blue", 1}}) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Folder.Path(Sub))));
        Folder.Write(std::string(Sub) + "/x.ans", ColouredArt(Colour));
    }
    MainWindow& F = Start();
    Choose(F.browser->folderList(), "red");
    F.browser->enterChosenFolder();
    F.browser->thumbnailGrid().entry()->trigger();
    const QDeadlineTimer Deadline(60000);
    while (F.browser->thumbnailGrid().thumbnails().DrawnCount() < 1 && !Deadline.hasExpired())
        QThread::yieldCurrentThread(); // no events: the red result waits in the queue
    ASSERT_EQ(F.browser->thumbnailGrid().thumbnails().DrawnCount(), 1);

    std::vector<QImage> Shown;
    QObject::connect(F.browser->fileList()->model(), &QAbstractItemModel::dataChanged,
                     F.browser->fileList(), [&] {
                         if (F.browser->fileList()->count() == 1)
                             Shown.push_back(IconOf(F.browser->fileList()->item(0)));
                     });
    Choose(F.browser->folderList(), "..");
    F.browser->enterChosenFolder();
    Choose(F.browser->folderList(), "blue");
    F.browser->enterChosenFolder();
    const QImage Blue = Rendered("blue/x.ans");
    ASSERT_TRUE(Showing(F.browser->fileList(), {{"x.ans", Blue}}));
    const QImage Red = Rendered("red/x.ans");
    for (const QImage& Icon : Shown)
        EXPECT_NE(Icon, Argb(SquareIcon(Red, 128)));
}

TEST_F(ThumbnailGridTest, WhatCannotBeDrawnGetsAStandInAndTheReason) {
    Folder.Write("junk.png", "not a picture at all");
    Folder.Write("cut.xb", "XBIN\x1a\x50");
    Folder.Write("rip.ans", ArtWithSauce("x", {.FileType = 3}));
    Folder.Write("fine.ans", ColouredArt(2));
    MainWindow& F = Start();
    F.browser->thumbnailGrid().entry()->trigger();
    const QImage Failed = Argb(ThumbnailFailed(128).pixmap(QSize(128, 128)).toImage());
    ASSERT_TRUE(Showing(F.browser->fileList(), {{"junk.png", Failed},
                                                {"cut.xb", Failed},
                                                {"rip.ans", Failed},
                                                {"fine.ans", Rendered("fine.ans")}}));
    for (const char* Name : {"junk.png", "cut.xb"})
        EXPECT_TRUE(
            RowNamed(F.browser->fileList(), Name)->toolTip().startsWith("Cannot be drawn: "))
            << Name;
    // Art the loader refused: a reader's own reason, else that the viewer does not show it.
    for (const auto& [Name, Reason] :
         {std::pair{"cut.xb", "The file ends inside the XBin header: 6 of its 11 bytes."},
          std::pair{"rip.ans", "not a format the viewer shows"}})
        EXPECT_TRUE(RowNamed(F.browser->fileList(), Name)
                        ->toolTip()
                        .endsWith(QString("Cannot be drawn: ") + Reason))
            << Name << ": " << RowNamed(F.browser->fileList(), Name)->toolTip().toStdString();
}

TEST_F(ThumbnailGridTest, RowsOpenAsInTheListAndTheListComesBack) {
    Folder.Write("a.ans", ColouredArt(3));
    Folder.Write("b.ans", ColouredArt(5));
    MainWindow& F = Start();
    F.browser->thumbnailGrid().entry()->trigger();
    Choose(F.browser->fileList(), "b.ans");
    QTest::keyClick(F.browser->fileList(), Qt::Key_Return);
    EXPECT_EQ(Form->Shown.File, Here() + "/b.ans");

    F.browser->thumbnailGrid().entry()->trigger();
    EXPECT_EQ(F.browser->fileList()->viewMode(), QListView::ListMode);
    EXPECT_FALSE(F.browser->fileList()->isWrapping());
    for (int I = 0; I < F.browser->fileList()->count(); ++I)
        EXPECT_TRUE(F.browser->fileList()->item(I)->icon().isNull());
}

// The grid shows at least three columns: the pane widens and the window grows by as much; both
// come back when the grid is turned off.
TEST_F(ThumbnailGridTest, TheGridWidensThePaneForThreeColumnsAndGivesItBack) {
    Folder.Write("a.ans", ColouredArt(3));
    MainWindow& F = Start();
    const int Pane = F.paneWidth(), Window = F.width();
    const int Room = F.screen()->availableGeometry().width() - F.frameGeometry().width();
    F.browser->thumbnailGrid().entry()->trigger();
    const int Wanted = F.browser->thumbnailGrid().widthFor(3);
    EXPECT_GT(Wanted, 3 * 128);
    EXPECT_EQ(F.paneWidth(), Wanted);
    EXPECT_EQ(F.width(), Window + std::min(Room, Wanted - Pane)); // within the screen
    F.browser->thumbnailGrid().entry()->trigger();
    EXPECT_EQ(F.paneWidth(), Pane);
    EXPECT_EQ(F.width(), Window);
}

// Entries of a pack get thumbnails too, kept in the cache under the pack's URI and time with the
// entry's path as the fragment.
TEST_F(ThumbnailGridTest, EntriesOfAPackAsFromDisk) {
    const std::string Art = ColouredArt(6);
    Folder.Write("same.ans", Art);
    const TestPacks::Bytes Zip = TestPacks::MakeZip({{"sub dir/a.ans", Art}});
    Folder.Write("pack.zip", std::string(Zip.begin(), Zip.end()));
    MainWindow& F = Start();
    Choose(F.browser->folderList(), "pack.zip");
    F.browser->enterChosenFolder();
    Choose(F.browser->folderList(), "sub dir");
    F.browser->enterChosenFolder();
    F.browser->thumbnailGrid().entry()->trigger();
    ASSERT_TRUE(Showing(F.browser->fileList(), {{"a.ans", Rendered("same.ans")}}));
    const QByteArray Uri = FileUri(Folder.Path("pack.zip")) + "#sub%20dir/a.ans";
    EXPECT_TRUE(QTest::qWaitFor([&] { // stored once the thumbnail is on its way to the row
        return !FindCachedThumbnail(Uri, ModifiedAt("pack.zip"), ThumbnailSize::Normal).isNull();
    }));
}

} // namespace
