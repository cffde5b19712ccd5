// The renderer's cache records and the glyph sets in them: a record is read back only whole, of
// its kind, version and key; the files it was made from are found changed however they changed;
// a glyph set that would have the drawing read beyond its pixels is refused.
#include "cacherecord.h"
#include "engine_fixture.h"
#include "filereplacement.h"
#include "glyphset.h"

#include <QDir>

#include <filesystem>
#include <functional>

namespace {

CacheRecord SmallRecord() {
    return {RecordKind::Glyphs, "font|ninth=0", {{"/a/file", 1, 2, 3, 4}}, {9, 8, 7, 6, 5}};
}

void ExpectSame(const CacheRecord& A, const CacheRecord& B) {
    EXPECT_EQ(A.Kind, B.Kind);
    EXPECT_EQ(A.Key, B.Key);
    EXPECT_EQ(A.Sources, B.Sources);
    EXPECT_EQ(A.Contents, B.Contents);
}

TEST(CacheRecordTest, ReadsBackOnlyAWholeRecordOfItsKindVersionAndKey) {
    const std::vector<uint8_t> Bytes = EncodeRecord(SmallRecord(), "0.5");
    const std::optional<CacheRecord> Read =
        DecodeRecord(Bytes, RecordKind::Glyphs, "0.5", "font|ninth=0");
    ASSERT_TRUE(Read);
    ExpectSame(*Read, SmallRecord());

    EXPECT_FALSE(DecodeRecord(Bytes, RecordKind::Setup, "0.5", "font|ninth=0"));
    EXPECT_FALSE(DecodeRecord(Bytes, RecordKind::Glyphs, "0.6", "font|ninth=0"));
    EXPECT_FALSE(DecodeRecord(Bytes, RecordKind::Glyphs, "0.5", "font|ninth=1"));
    for (size_t Length = 0; Length < Bytes.size(); ++Length)
        EXPECT_FALSE(
            DecodeRecord(std::span(Bytes).first(Length), RecordKind::Glyphs, "0.5", "font|ninth=0"))
            << "cut to " << Length;
    for (size_t At = 0; At < Bytes.size(); ++At)
        for (const uint8_t Bit : {0x01, 0x80}) {
            std::vector<uint8_t> Changed = Bytes;
            Changed[At] ^= Bit;
            EXPECT_FALSE(DecodeRecord(Changed, RecordKind::Glyphs, "0.5", "font|ninth=0"))
                << "byte " << At;
        }
}

// A file written again in place or replaced, grown, shrunk, removed or made: each is another file.
TEST(CacheRecordTest, StampsFindEveryChangeOfAFile) {
    TempFolder Folder;
    const std::string File = Folder.Write("settings.ini", "[main]\n");
    const std::string Other = Folder.Write("other.ini", "[main]\n");
    const std::vector<std::pair<const char*, std::function<void()>>> Changes{
        {"longer", [&] { Folder.Write("settings.ini", "[main]\nx=1\n"); }},
        {"replaced by a rename", [&] { std::filesystem::rename(Other, File); }},
        {"removed", [&] { std::filesystem::remove(File); }},
        {"made", [&] { Folder.Write("settings.ini", "[main]\n"); }}};
    for (const auto& [Name, Change] : Changes) {
        const std::vector<FileStamp> Before{StampOf(File)};
        EXPECT_TRUE(StampsHold(Before));
        Change();
        EXPECT_FALSE(StampsHold(Before)) << Name;
    }
}

TEST(CacheRecordTest, WritesThroughATemporaryFileAndLeavesNoneBehind) {
    TempFolder Folder;
    const std::string Name = Folder.Path("deep/er/record");
    ASSERT_TRUE(WriteRecord(Name, SmallRecord(), "0.5"));
    const std::optional<CacheRecord> Read =
        ReadRecord(Name, RecordKind::Glyphs, "0.5", "font|ninth=0");
    ASSERT_TRUE(Read);
    ExpectSame(*Read, SmallRecord());
    EXPECT_EQ(QDir(QString::fromStdString(Folder.Path("deep/er"))).entryList(QDir::Files),
              QStringList{"record"});

    // A replacement never finished leaves the old file as it was, and no other.
    {
        FileReplacement Unfinished(Name);
        EXPECT_TRUE(Unfinished.Write("partial", 7));
    }
    EXPECT_TRUE(ReadRecord(Name, RecordKind::Glyphs, "0.5", "font|ninth=0"));
    EXPECT_EQ(QDir(QString::fromStdString(Folder.Path("deep/er"))).entryList(QDir::Files),
              QStringList{"record"});
    FileReplacement Nowhere(Folder.Path("no/such/folder/file"));
    EXPECT_TRUE(Nowhere.Failed());
    EXPECT_FALSE(Nowhere.Commit());
}

// A set whose boxes the drawing could read beyond: colour indices past the colours, pixels
// fewer than the box, a box shorter than the others.
TEST(CacheRecordTest, GlyphSetsThatWouldReadBeyondTheirPixelsAreRefused) {
    GlyphSet Set{8, 2, 2, {}};
    Set.Glyphs.push_back({'A', 7, 2, 2, {}, std::vector<uint8_t>(16, 0xFF)});
    Set.Glyphs.push_back({'B', 0x1F, 2, 2, {0xFF000000, 0xFFFFFFFF}, {0, 1, 1, 0}});
    Set.Glyphs.push_back({' ', 7, 0, 0, {}, {}});
    const std::optional<GlyphSet> Read = DecodeGlyphSet(EncodeGlyphSet(Set));
    ASSERT_TRUE(Read);
    ASSERT_EQ(Read->Glyphs.size(), 3u);
    EXPECT_EQ(Read->Glyphs[1].Colours, Set.Glyphs[1].Colours);
    EXPECT_EQ(Read->Glyphs[1].Pixels, Set.Glyphs[1].Pixels);

    const std::vector<std::pair<const char*, std::function<void(GlyphSet&)>>> Faults{
        {"index past the colours", [](GlyphSet& S) { S.Glyphs[1].Pixels[2] = 2; }},
        {"pixels fewer than the box", [](GlyphSet& S) { S.Glyphs[0].Pixels.resize(12); }},
        {"a box shorter than the others", [](GlyphSet& S) {
             S.Glyphs[0].Height = 1;
             S.Glyphs[0].Pixels.resize(8);
         }}};
    for (const auto& [Name, Fault] : Faults) {
        GlyphSet Broken = Set;
        Fault(Broken);
        EXPECT_FALSE(DecodeGlyphSet(EncodeGlyphSet(Broken))) << Name;
    }
}

} // namespace
