// The viewing controls: redrawing in another font or size, auto-scroll, the mouse on the view, and
// editing the art file's text without changing a byte the user did not touch.
#include "arttext.h"
#include "errorreport.h"
#include "ui_fixture.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {

// The tests built on this start with a window already shown, at 12 points in Px IBM VGA8. The
// settings file is written before Start(), so the window begins with that font and size instead of
// whatever its defaults are.
class ViewingTest : public FormTest {
protected:
    std::string Art;
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n");
        Art = Folder.Write("tall.ans", std::string(60, '\n') + "end");
        Start().show();
    }
};

TEST_F(ViewingTest, ApplyRedrawsTheCurrentFileInTheFieldsSize) {
    Form->opening->loadFile(Art);
    Form->controlBar->sizeField()->setValue(24);
    Form->controlBar->applyButton()->click();
    // At 24 points a cell is 16 by 32 pixels, twice the 8 by 16 of 12 points. The drawing is
    // expected one row taller than the 61 lines of text, so 80 columns by 62 rows make 1280 by
    // 1984 pixels.
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().size(), QSize(80 * 16, 62 * 32));
    EXPECT_EQ(Form->artView->drawingSurface()->size(), Form->AnsiBox->WholeDrawing().size());
    EXPECT_EQ(Form->artView->drawingSurface()->font().pointSize(), 24);
    EXPECT_EQ(Form->artView->viewFrame()->font().pointSize(), 24);
}

TEST_F(ViewingTest, ApplyWithNoFileDrawsAnEmptyDrawing) {
    Form->viewSettings->applySize();
    // With nothing loaded the drawing is still 80 columns wide and two rows high, 640 by 32
    // pixels, and a drawing that low must not pull the window's height down.
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().size(), QSize(80 * 8, 2 * 16));
    EXPECT_EQ(Form->height(), 600);
}

TEST_F(ViewingTest, FontTakesThePickedFontAtTheFieldsSize) {
    Form->opening->loadFile(Art);
    // The answer's 40 points differ from the field's 12 on purpose: the family must come from the
    // dialog and the size from the field.
    Asked->FontAnswer = QFont("Px IBM VGA9", 40);
    Form->viewSettings->chooseFont();
    EXPECT_EQ(Form->AnsiBox->Canvas.Font.family(), "Px IBM VGA9");
    EXPECT_EQ(Form->AnsiBox->Canvas.Font.pointSize(), 12);
    EXPECT_EQ(Form->artView->drawingSurface()->font().family(), "Px IBM VGA9");
    // The cell width is asked of the engine, as another font need not be 8 pixels wide at this
    // size.
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().width(), 80 * Form->AnsiBox->CharWidth());
    Asked->FontAnswer.reset(); // cancelled: nothing changes
    Form->viewSettings->chooseFont();
    EXPECT_EQ(Form->AnsiBox->Canvas.Font.family(), "Px IBM VGA9");
}

TEST_F(ViewingTest, FontDialogOpensOnTheFontAndSizeInUse) {
    // SetUp has already started a window with the other font, so the settings are replaced and a
    // second start picks them up.
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Classic Console\n");
    Start();
    // Changed without pressing Apply, so the dialog must read the field itself and not the 12
    // points the art was last drawn in.
    Form->controlBar->sizeField()->setValue(14);
    Form->viewSettings->chooseFont();
    ASSERT_EQ(Asked->FontsOffered.size(), 1u);
    EXPECT_EQ(Asked->FontsOffered[0].family(), FallbackFontName); // the font the art is drawn in
    EXPECT_EQ(Asked->FontsOffered[0].pointSize(), 14);
}

TEST_F(ViewingTest, ApplyWhileAPictureIsShownLeavesThePicture) {
    Form->opening->loadFile(Art);
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    Form->opening->loadFile(Folder.Path("p.png"));
    const QSize Window = Form->size();
    // The art is hidden behind the picture now. Its drawing keeps the old 640 pixels until the art
    // is loaded again, when 6 points give 4 pixels a cell and 320 in all.
    Form->controlBar->sizeField()->setValue(6);
    Form->viewSettings->applySize();
    EXPECT_FALSE(Form->artView->pictureBox()->isHidden());
    EXPECT_EQ(Form->size(), Window);
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().width(), 80 * 8); // not drawn again while hidden
    Form->opening->loadFile(Art);                             // shown again: in the new size
    EXPECT_EQ(Form->AnsiBox->WholeDrawing().width(), 80 * 4);
}

TEST_F(ViewingTest, AutoScrollMovesTwoPixelsAndStopsAtTheBottom) {
    Form->opening->loadFile(Art);
    QScrollBar* Bar = Form->artView->viewFrame()->verticalScrollBar();
    const int Bottom = Bar->maximum();
    // The checks below step by two pixels and then start one pixel short of the end, which needs a
    // real range to scroll through.
    ASSERT_GT(Bottom, 10);
    Form->artView->startScrolling();
    EXPECT_TRUE(Form->artView->scrollTimer()->isActive());
    // The tick is called directly, so the result does not depend on when the timer fires.
    Form->artView->scrollOnTick();
    EXPECT_EQ(Bar->value(), 2);
    // One pixel is left, less than a whole step: the bar must end exactly at its maximum, and the
    // same tick must stop the timer.
    Bar->setValue(Bottom - 1);
    Form->artView->scrollOnTick();
    EXPECT_EQ(Bar->value(), Bottom);
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
    Form->artView->startScrolling();
    Form->artView->scrollOnTick(); // already at the bottom: the first tick stops it
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
}

TEST_F(ViewingTest, WheelOverTheArtAndOpeningAFileStopAutoScroll) {
    Form->opening->loadFile(Art);
    Form->artView->startScrolling();
    // An angle of -120 is one notch towards the user, sent without Ctrl, so this is plain
    // scrolling and not a zoom.
    QWheelEvent Wheel(QPointF(5, 5), Form->artView->drawingSurface()->mapToGlobal(QPointF(5, 5)),
                      QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(Form->artView->drawingSurface(), &Wheel);
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
    // The wheel has stopped the timer, so it is started afresh; otherwise the check after loading
    // would pass without testing anything.
    Form->artView->startScrolling();
    Form->opening->loadFile(Art);
    EXPECT_FALSE(Form->artView->scrollTimer()->isActive());
}

TEST_F(ViewingTest, PressOnTheFrameOpensTheMenuOfWhatIsShown) {
    // Over art either button opens the art's menu. Over a picture the right button opens the
    // picture's menu and the left opens none.
    struct Row {
        bool Picture;
        Qt::MouseButton Button;
        bool ArtMenu, PictureMenu;
    };
    QImage(30, 30, QImage::Format_RGB32).save(QString::fromStdString(Folder.Path("p.png")));
    for (const Row& R : std::vector<Row>{{false, Qt::LeftButton, true, false},
                                         {false, Qt::RightButton, true, false},
                                         {true, Qt::RightButton, false, true},
                                         {true, Qt::LeftButton, false, false}}) {
        Form->opening->loadFile(R.Picture ? Folder.Path("p.png") : Art);
        // Focus is put elsewhere first, so that finding it on the frame proves the press moved it
        // there.
        Form->browser->fileList()->setFocus();
        Form->artView->frameMouseDown(R.Button, QPoint(10, 10));
        EXPECT_EQ(Form->focusWidget(), Form->artView->viewFrame()); // the next key is the view's
        EXPECT_EQ(Form->artView->viewMenu()->isVisible(), R.ArtMenu);
        EXPECT_EQ(Form->artView->pictureMenu()->isVisible(), R.PictureMenu);
        // Both are hidden whichever was opened, so that a menu left from one row cannot answer for
        // the next.
        Form->artView->viewMenu()->hide();
        Form->artView->pictureMenu()->hide();
    }
}

TEST_F(ViewingTest, DoubleClickBeforeAnyArtDoesNothing) {
    // No file is on view, so editArtText returns before it reads or decodes anything.
    Form->artActions->editArtText();
    EXPECT_TRUE(Asked->Messages.empty());
    EXPECT_FALSE(Dialog().isVisible());
}

// A file with every kind of line end, the end-of-file mark, and a SAUCE record holding zero bytes,
// bytes 255 (no-break spaces on screen), line-end bytes and code page 437 letters.
std::string AwkwardArt() {
    // TInfo1 is stored low byte first, which puts a line feed and a carriage return side by side
    // inside the record. Positions 7 to 9 are the first bytes of the title, after the five-byte
    // mark and two-byte version.
    std::string Record = SauceRecord({.TInfo1 = 0x0D0A});
    Record[7] = char(0xFF);
    Record[8] = char(0x82);
    Record[9] = '\r';
    return std::string("\033[1;31m\xDB\xB0 caf\x82\r\nsecond\rthird\nfourth\r\n\r\n\xFF\x00x", 40) +
           "\x1A" + Record;
}

class EditArtTest : public ViewingTest {
protected:
    std::string Edited;
    void SetUp() override {
        ViewingTest::SetUp();
        Edited = Folder.Write("awkward.ans", AwkwardArt());
        Form->opening->loadFile(Edited);
    }
};

TEST_F(EditArtTest, TypingAndDeletingThenSavingWritesTheSameBytes) {
    Asked->YesNoAnswers = {true};
    // The steps are handed over before the call that opens the dialog, because they have to run
    // while it is open.
    WhileDialogOpen([](TextDialog& D) {
        // The text ends up as it began, but the dialog still asks once whether to save. Answering
        // yes sends the whole file through decoding and encoding, which must give back each byte.
        QTest::keyClicks(D.editor(), "z");
        QTest::keyClick(D.editor(), Qt::Key_Backspace);
        D.close();
    });
    Form->artActions->editArtText();
    EXPECT_EQ(Asked->Questions.size(), 1u);
    EXPECT_EQ(FileText(Edited), AwkwardArt());
}

TEST_F(EditArtTest, TypedCharactersAreWrittenInTheCodePageAndTheViewShowsTheSave) {
    Asked->YesNoAnswers = {true};
    WhileDialogOpen([](TextDialog& D) {
        D.editor()->moveCursor(QTextCursor::Start);
        Type(D.editor(), "\u00E9A"); // é is byte 0x82
        D.close();
    });
    Form->artActions->editArtText();
    // The literal is split because A is a hexadecimal digit: written as one, the escape would run
    // on and take the A into its number.
    EXPECT_EQ(FileText(Edited), "\x82"
                                "A" +
                                    AwkwardArt());
    // The image counts rows and columns from 1. Finding the typed letters there shows that the
    // saved file was loaded and drawn again.
    EXPECT_EQ(Form->AnsiBox->FImage[1][1].Ch, 0x82);
    EXPECT_EQ(Form->AnsiBox->FImage[1][2].Ch, 'A');
}

TEST_F(EditArtTest, CharacterOutsideTheCodePageIsRefusedAndNothingWritten) {
    // The yes answers the first close, where saving fails on the euro sign and the dialog stays.
    // The no answers the second close, which gives the change up.
    Asked->YesNoAnswers = {true, false};
    bool StayedOpen = false;
    WhileDialogOpen([&](TextDialog& D) {
        Type(D.editor(), "\u20AC");
        D.close();
        StayedOpen = D.isVisible();
        D.close();
    });
    Form->artActions->editArtText();
    EXPECT_TRUE(StayedOpen);
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("\u20AC"));
    EXPECT_EQ(FileText(Edited), AwkwardArt());
}

TEST(ArtText, LinesAndTheirEndsRoundTrip) {
    const QByteArray Bytes = QByteArray::fromStdString(AwkwardArt());
    const ArtText Read = DecodeArtText(Bytes);
    EXPECT_TRUE(Read.Text.startsWith("\u001B[1;31m\u2588\u2591 caf\u00E9\nsecond\nthird\n"));
    // The decoded text has a plain \n for each kind of line end, so only the separate list of ends
    // can tell the encoder which bytes to put back.
    EXPECT_EQ(EncodeArtText(Read.Text, Read.LineEnds), Bytes);
    // Two line ends are needed but just one is recorded.
    EXPECT_EQ(EncodeArtText("a\nb\nc", {"\r"}), "a\rb\rc"); // an added line takes the first end
}

TEST_F(ViewingTest, UnreadableCurrentFileIsReportedAndNoDialogShown) {
    Form->opening->loadFile(Art);
    // Removed after loading, so the art is still on view while the editor's own read of the file
    // finds nothing. Guarded turns that error into the message checked below.
    ASSERT_EQ(::unlink(Art.c_str()), 0);
    Guarded([this] { Form->artActions->editArtText(); });
    ASSERT_EQ(Asked->Messages.size(), 1u);
    EXPECT_TRUE(Asked->Messages[0].contains("No such file or directory"));
}

// "Draw as the art asks" starts as the settings file says, redraws the art on view and is kept.
TEST_F(FormTest, DrawAsTheArtAsksRedrawsAndIsKept) {
    Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n[main]\nas_art_asks=0\n");
    std::string Record = SauceRecord({});
    Record[105] = 0x04; // nine-pixel letters
    const std::string Art = Folder.Write("nine.ans", "\xC4\xC4x\x1A" + Record);
    MainWindow& F = Start();
    EXPECT_FALSE(F.artView->entries().AsArtAsks->isChecked());
    F.opening->loadFile(Art);
    EXPECT_EQ(F.AnsiBox->DrawingSize().width(), 80 * 8);
    F.artView->entries().AsArtAsks->trigger();
    // Nine-pixel letters widen the 80 columns from 640 to 720 pixels, so the trigger alone has
    // redrawn the art.
    EXPECT_EQ(F.AnsiBox->DrawingSize().width(), 80 * 9);
    // Read from the disk while the window is still open: the choice is stored when it is made, not
    // on quitting.
    EXPECT_TRUE(SettingsFile(Folder.Path("settings.ini")).AsArtAsks());
    EXPECT_EQ(Form->Shown.File, Art);
    // F was bound to the first window, so from here on the checks go through Form.
    Start(); // a new window reads it back
    EXPECT_TRUE(Form->artView->entries().AsArtAsks->isChecked());
    EXPECT_TRUE(Form->AnsiBox->FAsArtAsks);
}

} // namespace
