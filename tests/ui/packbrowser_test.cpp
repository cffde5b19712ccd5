// Damaged packs browsed as folders: the entries that can be read are listed and read, what could
// not be read is said once, for the pack just opened or entered, packs inside packs alike; a pack
// of which nothing can be read is not entered, and a listed entry whose bytes are damaged fails
// when it is read.
#include "../core/packmaker.h"
#include "../engine/engine_fixture.h"
#include "packbrowser.h"
#include "ui_fixture.h"

namespace {

using namespace TestPacks;
using Names = std::vector<std::string>;

std::string AsText(const Bytes& B) {
    return std::string(B.begin(), B.end());
}

// A ZIP cut in the header of its last entry: the entries before it can be read.
std::string CutInLastHeader(const std::vector<Item>& Items) {
    const Bytes Zip = MakeZip(Items);
    return AsText(Bytes(Zip.begin(), Zip.begin() + long(ZipRecords(Zip, 3).back()) + 10));
}

// A tar whose second header is damaged: the entries before and after it can be read.
std::string DamagedTar(const std::vector<Item>& Items) {
    Bytes Tar = MakeArchive(ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_NONE, Items);
    const size_t Second = 512 + (Items[0].Data.size() + 511) / 512 * 512;
    Tar[Second + 148] ^= 0x41; // its checksum
    return AsText(Tar);
}

void ExpectDamage(const std::string& Damage, const std::string& Begins, const std::string& Ends) {
    EXPECT_EQ(Damage.rfind(Begins, 0), 0u) << Damage;
    EXPECT_GT(Damage.size(), Begins.size() + Ends.size()) << "no reason in: " << Damage;
    EXPECT_EQ(Damage.substr(Damage.size() - std::min(Damage.size(), Ends.size())), Ends);
}

const std::string Art = Noise(2000, 7);

TEST(PackBrowser, ADamagedPackListsWhatCanBeReadAndSaysOnceWhatCannot) {
    TempFolder Folder;
    const std::string Inner =
        DamagedTar({{"deep.ans", Art}, {"lost.ans", Art}, {"after.ans", Art + "!"}});
    const std::string Pack = Folder.Write(
        "broken.zip",
        CutInLastHeader(
            {{"art/one.ans", Art}, {"inner.tar", Inner}, {"two.ans", Art}, {"lost.ans", Art}}));
    PackBrowser Packs;
    Packs.Open(Pack);
    EXPECT_EQ(Packs.List().Folders, Names{"art"});
    EXPECT_EQ(Packs.List().Packs, Names{"inner.tar"});
    EXPECT_EQ(Packs.List().Files, Names{"two.ans"});
    ExpectDamage(Packs.Damage(), Pack + ": the pack is damaged after 3 entries: ",
                 "; the entries before it are listed");
    EXPECT_EQ(AsText(Packs.Read("two.ans")), Art);

    Packs.Enter("art");
    EXPECT_EQ(Packs.Damage(), "");
    EXPECT_EQ(AsText(Packs.Read("one.ans")), Art);
    Packs.Leave();
    EXPECT_EQ(Packs.Damage(), "");

    Packs.Enter("inner.tar"); // read past its damage, each entry found by its place in the list
    EXPECT_EQ(Packs.List().Files, (Names{"deep.ans", "after.ans"}));
    ExpectDamage(Packs.Damage(),
                 Pack + PackSeparator + "inner.tar: the pack is damaged after 1 entry: ",
                 "; the entries that could be read are listed");
    EXPECT_EQ(AsText(Packs.Read("after.ans")), Art + "!");
    EXPECT_EQ(AsText(Packs.Read("deep.ans")), Art);
    Packs.Leave();
    EXPECT_EQ(Packs.Damage(), "");
    EXPECT_EQ(Packs.List().Files, Names{"two.ans"});

    Packs.Close();
    Packs.Open(Folder.Write("whole.zip", AsText(MakeZip({{"a.ans", Art}}))));
    EXPECT_EQ(Packs.Damage(), "");
}

TEST(PackBrowser, APackOfWhichNothingCanBeReadIsNotEntered) {
    TempFolder Folder;
    const Bytes One = MakeZip({{"a.ans", Art}});
    Bytes Zip =
        MakeZip({{"a.ans", Art},
                 {"cut.zip", AsText(Bytes(One.begin(), One.begin() + long(One.size() / 2)))},
                 {"b.ans", Art}});
    const size_t B = ZipRecords(Zip, 3).back();
    for (size_t I = B + 200; I < B + 400; ++I)
        Zip[I] ^= 0x33; // b.ans's data, which listing does not read
    PackBrowser Packs;
    Packs.Open(Folder.Write("pack.zip", AsText(Zip)));
    EXPECT_EQ(Packs.Damage(), "");
    const std::string Shown = Packs.ShownFolder();
    EXPECT_EQ(Packs.List().Files, (Names{"a.ans", "b.ans"}));
    try {
        (void)Packs.Read("b.ans");
        ADD_FAILURE() << "damaged bytes read";
    } catch (const ArchiveError& Error) {
        EXPECT_NE(std::string(Error.what()).find("b.ans is damaged"), std::string::npos)
            << Error.what();
    }

    EXPECT_THROW(Packs.Enter("cut.zip"), ArchiveError);
    EXPECT_THROW(Packs.Open(Folder.Write("junk.zip", "not a pack")), ArchiveError);
    EXPECT_EQ(Packs.ShownFolder(), Shown);
    EXPECT_EQ(Packs.List().Packs, Names{"cut.zip"});
    EXPECT_EQ(AsText(Packs.Read("a.ans")), Art);
}

// Through the lists: the pack is entered, what can be read is listed, and one message says what
// could not.
TEST_F(FormTest, ADamagedPackIsEnteredFromTheListsWithOneMessage) {
    const std::string Pack = Folder.Write(
        "broken.zip",
        CutInLastHeader(
            {{"one.ans", Art}, {"two.ans", Art}, {"three.ans", Art}, {"lost.ans", Art}}));
    MainWindow& F = Start();
    const auto Rows = F.browser->folderList()->findItems("broken.zip", Qt::MatchExactly);
    ASSERT_EQ(Rows.size(), 1);
    F.browser->folderList()->setCurrentItem(Rows.front());
    F.browser->enterChosenFolder();
    EXPECT_EQ(this->Rows(F.browser->fileList()), (QStringList{"one.ans", "three.ans", "two.ans"}));
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(
        Asked->Messages[0].startsWith(QString::fromStdString(Pack) + ": the pack is damaged"))
        << Asked->Messages[0].toStdString();
    F.browser->refill(); // showing the lists again says nothing more
    EXPECT_EQ(Asked->Messages.size(), 1u);
}

} // namespace
