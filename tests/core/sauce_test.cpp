// The SAUCE reader on small files built here.
#include "core_fixture.h"
#include "fileerror.h"
#include "saucemaker.h"

#include <numeric>

namespace {

template <size_t N> std::string Text(const std::array<char, N>& Field) {
    return std::string(Field.data(), N);
}

TEST(ReadSauce, ReadsEveryFieldFromItsOffset) {
    // Every byte of the record is distinct from its neighbours, so a field read from the wrong
    // offset or with the wrong width shows.
    std::string Record(SauceRecordSize, '\0');
    std::iota(Record.begin(), Record.end(), char(0));
    Record.replace(0, 5, "SAUCE");
    TempFolder Folder;
    const std::string Name = Folder.Write("a.ans", "art\x1A" + Record);

    RecSauceInfo Rec;
    ASSERT_TRUE(ReadSauce(Name, Rec));
    EXPECT_EQ(Text(Rec.Version), Record.substr(5, 2));
    EXPECT_EQ(Text(Rec.Title), Record.substr(7, 35));
    EXPECT_EQ(Text(Rec.Author), Record.substr(42, 20));
    EXPECT_EQ(Text(Rec.Group), Record.substr(62, 20));
    EXPECT_EQ(Text(Rec.Date), Record.substr(82, 8));
    EXPECT_EQ(Rec.FileSize, 0x5D5C5B5Au);
    EXPECT_EQ(Rec.DataType, 94);
    EXPECT_EQ(Rec.FileType, 95);
    EXPECT_EQ(Rec.TInfo1, 0x6160);
    EXPECT_EQ(Rec.TInfo2, 0x6362);
    EXPECT_EQ(Rec.TInfo3, 0x6564);
    EXPECT_EQ(Rec.TInfo4, 0x6766);
    EXPECT_EQ(Rec.Comments, 104);
    EXPECT_EQ(Rec.TFlags, 105);
    EXPECT_EQ(Text(Rec.TInfoS), Record.substr(106, 22));
}

struct SauceFileCase {
    const char* Name;
    std::string Bytes;
    bool Found;
};

class ReadSauceFiles : public testing::TestWithParam<SauceFileCase> {};

TEST_P(ReadSauceFiles, FindsTheRecordOnlyAtTheEnd) {
    TempFolder Folder;
    RecSauceInfo Rec;
    EXPECT_EQ(ReadSauce(Folder.Write("f.ans", GetParam().Bytes), Rec), GetParam().Found);
}

INSTANTIATE_TEST_SUITE_P(
    ReadSauce, ReadSauceFiles,
    testing::Values(SauceFileCase{"OnlyARecord", SauceRecord(), true},
                    SauceFileCase{"Width132", ArtWithSauce("x", {.TInfo1 = 132}), true},
                    SauceFileCase{"AnyVersion", SauceRecord({.Version = "99"}), true},
                    SauceFileCase{"ShorterThanARecord", "SAUCE" + std::string(95, ' '), false},
                    SauceFileCase{"Empty", "", false},
                    SauceFileCase{"LowerCaseId", SauceRecord({.Id = "sauce"}), false},
                    SauceFileCase{"FourLettersAndZero", SauceRecord({.Id = {"SAUC\0", 5}}), false},
                    SauceFileCase{"RecordNotAtTheEnd", SauceRecord() + "\n", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ReadSauce, Width132FromItsTwoBytes) {
    TempFolder Folder;
    RecSauceInfo Rec;
    ASSERT_TRUE(ReadSauce(Folder.Write("w.ans", ArtWithSauce("x", {.TInfo1 = 132})), Rec));
    EXPECT_EQ(Rec.TInfo1, 132);
}

TEST(ReadSauce, ShortFileLeavesTheRecordZero) {
    TempFolder Folder;
    RecSauceInfo Rec;
    Rec.DataType = 9;
    EXPECT_FALSE(ReadSauce(Folder.Write("s.ans", "tiny"), Rec));
    EXPECT_EQ(Rec.DataType, 0);
}

TEST(ReadSauce, NamesThatAreNotFilesGiveFalseAndLeaveTheRecord) {
    TempFolder Folder;
    RecSauceInfo Rec;
    Rec.DataType = 9;
    EXPECT_FALSE(ReadSauce(Folder.Path("missing.ans"), Rec));
    EXPECT_FALSE(ReadSauce(Folder.Path(""), Rec)); // the folder itself
    EXPECT_EQ(Rec.DataType, 9);
}

} // namespace
