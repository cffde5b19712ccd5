// The SAUCE information text, line by line, and the two menu entries that show it.
#include "sauceinfo.h"
#include "ui_fixture.h"

#include <QTest>

namespace {

// Fills or cuts to exactly Width bytes: "Ten letter" at 35 gets 25 spaces. Replacing a record
// field with such a text leaves the record's length and the later offsets unchanged.
std::string Padded(std::string Text, size_t Width, char Fill = ' ') {
    Text.resize(Width, Fill);
    return Text;
}

// A record with recognisable names; comment lines "line 1", "line 2", ... padded to 64 bytes.
std::string SauceFile(int Comments, bool WithBlock, const std::string& Art = "art") {
    std::string Record = SauceRecord({.Comments = uint8_t(Comments)});
    // The fields adjoin: 7 + 35 = 42, 42 + 20 = 62, 62 + 20 = 82. The author is filled with zero
    // bytes and the others with spaces, so both fillings get tested.
    Record.replace(7, 35, Padded("Ten letter", 35));
    Record.replace(42, 20, Padded("An Author", 20, '\0'));
    Record.replace(62, 20, Padded("Group", 20));
    Record.replace(82, 8, "20261215");
    std::string Block;
    if (WithBlock) {
        // The block is the five-byte mark and 64 bytes a comment with no line ends, so three
        // comments take 5 + 3 * 64 = 197 bytes. It goes between the 0x1A byte and the record.
        Block = "COMNT";
        for (int I = 1; I <= Comments; ++I)
            Block += Padded("line " + std::to_string(I), 64);
    }
    return Art + "\x1A" + Block + Record;
}

// fromStdString goes by the string's length, so the zero bytes in the author field survive the
// conversion.
QStringList Texts(const std::vector<std::string>& Lines) {
    QStringList Result;
    for (const std::string& L : Lines)
        Result.push_back(QString::fromStdString(L));
    return Result;
}

// The first four lines expected for every file made by SauceFile; the values must be kept equal to
// those written there. The fillings are part of the lines, the author's zero bytes included.
const std::vector<std::string> Heading = {"Title  : " + Padded("Ten letter", 35),
                                          "Author : " + Padded("An Author", 20, '\0'),
                                          "Group  : " + Padded("Group", 20), "Date   : 20261215"};

// Nothing is trimmed from these fields: spaces and zero bytes at their ends must come through.
TEST(SauceInformation, LinesHoldEveryByteOfEachField) {
    struct Row {
        const char* Name;
        std::string File;
        std::vector<std::string> Extra;
    };
    const std::vector<std::string> Comments = {"", ">> Comments ", Padded("line 1", 64),
                                               Padded("line 2", 64), Padded("line 3", 64)};
    // In the last two rows the count cannot be true. Only 4 bytes, "art" and 0x1A, precede the
    // record, while 2 comments would need 133 and 255 would need 16325. The comment heading is
    // still shown, with no lines under it.
    for (const Row& R : std::vector<Row>{
             {"no comments", SauceFile(0, false), {}},
             {"three comments", SauceFile(3, true), Comments},
             {"block missing", SauceFile(2, false), {"", ">> Comments "}},
             {"count larger than the file", SauceFile(255, false), {"", ">> Comments "}}}) {
        TempFolder Folder;
        std::vector<std::string> Want = Heading;
        Want.insert(Want.end(), R.Extra.begin(), R.Extra.end());
        EXPECT_EQ(SauceInformationLines(Folder.Write("s.ans", R.File)), Texts(Want)) << R.Name;
    }
}

TEST(SauceInformation, FieldsAndCommentsAreCodePage437) {
    std::string File = SauceFile(1, true);
    // The record is the last 128 bytes, and the author starts 42 bytes into it.
    File.replace(File.size() - 128 + 42, 20, Padded("Matt\xFD", 20));
    // With a single comment, its 64 bytes end exactly where the record begins.
    File.replace(File.size() - 128 - 64, 64, Padded("\xB0\xB1\xB2\xDB \x82t\xE9", 64));
    TempFolder Folder;
    const auto Lines = SauceInformationLines(Folder.Write("cp437.ans", File));
    ASSERT_TRUE(Lines);
    // Four heading lines, an empty one, the comment heading and one comment.
    ASSERT_EQ(Lines->size(), 7);
    // Byte 0xFD is a superscript two in code page 437. Five characters and 15 spaces make up the
    // field's 20.
    EXPECT_EQ((*Lines)[1], "Author : Matt\u00B2" + QString(15, ' '));
    // Eight bytes become eight characters, and 56 spaces fill the line to 64. Read as Latin-1,
    // 0xE9 would give an e with an acute accent instead of the theta.
    EXPECT_EQ((*Lines)[6], "\u2591\u2592\u2593\u2588 \u00E9t\u0398" + QString(56, ' '));
}

// The record of SauceFile(1, true) as another kind, with flags and a font name.
std::string WithHints(uint8_t DataType, uint8_t FileType, uint8_t Flags, const std::string& Font) {
    // Starts from a file with one comment, so a test can see that hints come before the comments.
    // The font's 22 bytes end the record, 106 + 22 = 128, and a longer name is cut.
    std::string File = SauceFile(1, true);
    const size_t Record = File.size() - 128;
    File[Record + 94] = char(DataType);
    File[Record + 95] = char(FileType);
    File[Record + 105] = char(Flags);
    File.replace(Record + 106, 22, Padded(Font, 22, '\0'));
    return File;
}

TEST(SauceInformation, HintLinesFollowTheDateWhenTheRecordGivesThem) {
    struct Row {
        const char* Name;
        std::string File;
        std::vector<std::string> Hints;
    };
    const std::string Vga = "Font   : IBM VGA", Nine = "Letters: 9 pixels wide";
    const std::string Legacy = "Aspect : stretched, for a 4:3 screen";
    // The flag byte holds two fields of two bits: bits 1 and 2 for letter width, bits 3 and 4 for
    // aspect. 0x0D is binary 01101, width 2 (9 pixels) and aspect 1 (stretched); 0x12 is 10010,
    // width 1 and aspect 2 (square). 0x1E sets both to 3, which gives no line, and bit 0 alone
    // gives none either. The font loses its trailing spaces, unlike the title.
    for (const Row& R :
         std::vector<Row>{{"every hint", WithHints(1, 1, 0x0D, "IBM VGA"), {Vga, Nine, Legacy}},
                          {"ASCII, 8 pixels, square",
                           WithHints(1, 0, 0x12, ""),
                           {"Letters: 8 pixels wide", "Aspect : square pixels"}},
                          {"ANSiMation, font only",
                           WithHints(1, 2, 0x01, "Amiga Topaz 2+  "),
                           {"Font   : Amiga Topaz 2+"}},
                          {"BinaryText", WithHints(5, 40, 0x08, ""), {Legacy}},
                          {"undefined values 3", WithHints(1, 1, 0x1E, ""), {}},
                          {"nothing asked", WithHints(1, 1, 0x01, ""), {}},
                          {"PCBoard carries none", WithHints(1, 4, 0x0D, "IBM VGA"), {}},
                          {"XBin carries none", WithHints(6, 0, 0x0D, "IBM VGA"), {}}}) {
        TempFolder Folder;
        // The order expected is heading, hints, then the comment part.
        std::vector<std::string> Want = Heading;
        Want.insert(Want.end(), R.Hints.begin(), R.Hints.end());
        Want.insert(Want.end(), {"", ">> Comments ", Padded("line 1", 64)});
        const auto Lines = SauceInformationLines(Folder.Write("s.ans", R.File));
        ASSERT_TRUE(Lines) << R.Name;
        std::vector<std::string> Got;
        for (const QString& Line : *Lines)
            Got.push_back(Line.toStdString());
        EXPECT_EQ(Got, Want) << R.Name;
    }
}

TEST(SauceInformation, SummarySaysKindSizesAndDateInWords) {
    // DataType, FileType, TInfo1, TInfo2, FileSize, Date, and the summary.
    struct Row {
        uint8_t DataType, FileType;
        uint16_t Width, Height;
        uint32_t Size;
        const char* Date;
        const char* Summary;
    };
    // A part that is zero, blank or no real date is left out: month 13, a seven-digit date and 29
    // February 2026 all vanish. The BinaryText row gives its width through FileType, 80 standing
    // for 160 columns. An unknown FileType is shown by number, and with DataType 0 even the 80 by
    // 25 is dropped.
    for (const Row& R : std::vector<Row>{
             {1, 1, 80, 25, 6123, "19961215",
              "ANSi (character art) \u00B7 80 \u00D7 25 \u00B7 6123 bytes \u00B7 15 December 1996"},
             {2, 10, 640, 480, 0, "        ", "PNG (bitmap) \u00B7 640 \u00D7 480 pixels"},
             {5, 80, 0, 0, 0, "19961399", "BinaryText (character art) \u00B7 160 columns"},
             {1, 99, 0, 0, 0, "2026121", "type 99 (character art)"},
             {0, 0, 80, 25, 0, "20260229", ""}}) {
        std::string Record = SauceRecord({.DataType = R.DataType, .FileType = R.FileType});
        Record.replace(82, 8, Padded(R.Date, 8));
        // Numbers are stored low byte first: 6123 is 0x17EB, so the bytes are EB 17 00 00.
        for (int Byte = 0; Byte < 4; ++Byte)
            Record[90 + Byte] = char((R.Size >> (8 * Byte)) & 0xFF);
        Record[96] = char(R.Width & 0xFF), Record[97] = char(R.Width >> 8);
        Record[98] = char(R.Height & 0xFF), Record[99] = char(R.Height >> 8);
        const std::string File = "art\x1A" + Record;
        // The span points into File, which therefore has to outlive Art.
        MemoryBytes Art(std::span(reinterpret_cast<const uint8_t*>(File.data()), File.size()));
        EXPECT_EQ(SauceSummary(Art), QString(R.Summary)) << R.Summary;
    }
}

// A file without a record and a file that does not exist both give an empty result, and neither
// throws.
TEST(SauceInformation, NothingWithoutARecord) {
    TempFolder Folder;
    EXPECT_FALSE(SauceInformationLines(Folder.Write("plain.ans", "no record here")));
    EXPECT_FALSE(SauceInformationLines(Folder.Path("missing.ans")));
}

class SauceMenuTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("with.ans", SauceFile(1, true));
        Folder.Write("without.ans", "plain");
        Start();
    }
    QStringList Shown;
    QString Title, Summary;
    // Call this before the action that opens the dialog: the lambda runs while the dialog is open,
    // fills Shown, Title and Summary, and closes it.
    void CaptureAndClose() {
        WhileDialogOpen([this](TextDialog& D) {
            Shown = D.editor()->toPlainText().split('\n');
            EXPECT_TRUE(D.editor()->isReadOnly());
            Title = D.windowTitle();
            Summary = D.findChild<QLabel*>("summaryLine")->text();
            // Sized to the text in a readable font, whatever the art's size.
            EXPECT_GE(D.editor()->viewport()->width(),
                      D.editor()->fontMetrics().horizontalAdvance(Shown.value(0)));
            EXPECT_LT(D.font().pointSize(), 20);
            EXPECT_EQ(D.editor()->palette().color(QPalette::Base), QColor(Qt::black));
            QTest::keyClicks(D.editor(), "typed");
            D.close();
        });
    }
};

TEST_F(SauceMenuTest, FileListEntryShowsTheChosenFilesInformation) {
    Form->artActions->showListedSauce(); // no row chosen
    Choose(Form->browser->fileList(), "with.ans");
    CaptureAndClose();
    Form->artActions->showListedSauce();
    // Must stop the test on a wrong count, since the lines are indexed next.
    ASSERT_EQ(Shown.size(), 7);
    EXPECT_EQ(Shown[0].toStdString(), Heading[0]);
    EXPECT_EQ(Shown[5], ">> Comments ");
    EXPECT_EQ(Title, "SAUCE information: with.ans");
    EXPECT_EQ(Summary, "ANSi (character art) \u00B7 15 December 2026");
    EXPECT_TRUE(Asked->Questions.empty());
    // After closing, the dialog is back in its ordinary state: editable, empty and with no width
    // limit.
    EXPECT_FALSE(Dialog().editor()->isReadOnly());
    EXPECT_TRUE(Dialog().editor()->toPlainText().isEmpty());
    EXPECT_EQ(Dialog().maximumWidth(), QWIDGETSIZE_MAX);
}

TEST_F(SauceMenuTest, ViewEntryShowsTheArtOnView) {
    Form->artActions->showSauceInfo(); // no art on view: nothing
    EXPECT_TRUE(Asked->Messages.empty());
    Form->opening->loadFile(Folder.Path("without.ans"));
    Form->artActions->showSauceInfo();
    EXPECT_EQ(Asked->Messages, std::vector<QString>{"File contains no SAUCE Data."});
    EXPECT_EQ(Asked->Notes, Asked->Messages); // information, not a warning
    Form->opening->loadFile(Folder.Path("with.ans"));
    // Set up again for the second file, as the earlier message about missing data opened no dialog
    // to capture.
    CaptureAndClose();
    Form->artActions->showSauceInfo();
    EXPECT_EQ(Shown.size(), 7);
}

} // namespace
