// Play in the window: the view shows exactly the engine's drawing at every tick, the still picture
// comes back at the end or when stopped, the keys act only while playing, anything that changes
// what is on view stops it, and blinking cells blink only where the art asks for it.
#include "artplayer.h"
#include "ui_fixture.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

namespace {

class PlaybackTest : public FormTest {
protected:
    std::string Animation;
    void SetUp() override {
        FormTest::SetUp();
        Folder.Write("settings.ini", "[font]\nsize=12\nname=Px IBM VGA8\n[main]\nplay_speed=0\n");
        std::string Art = "\033[2J";
        for (int Frame = 0; Frame < 40; ++Frame) {
            Art += "\033[H";
            for (int Row = 0; Row < 30; ++Row)
                Art += "\033[" + std::to_string(Row % 8 + 40) + "m" +
                       std::string(80, char('A' + (Frame + Row) % 26));
            Art += "\033[" + std::to_string(40 + Frame) + ";1Hframe " + std::to_string(Frame);
        }
        Animation = Folder.Write("anim.ans", ArtWithSauce(Art + "\033[2J", {.FileType = 2}));
        Start();
        ShowActive();
    }
    ArtPlayer& Player() { return *Form->player; }
    QImage Shown() { return Form->artView->drawingSurface()->grab().toImage(); }
    QImage Drawing() { return Form->AnsiBox->WholeDrawing().convertToFormat(Shown().format()); }
    bool KeysEnabled() {
        for (QAction* Key : Player().keys())
            if (!Key->isEnabled()) return false;
        return true;
    }
};

// Tick by tick, only the rows that changed are drawn again: the view must still show exactly the
// engine's drawing, and at the end the still picture that opening the file shows.
TEST_F(PlaybackTest, TheViewShowsEachStepAndEndsOnTheStillPicture) {
    Form->opening->loadFile(Animation);
    const QImage Still = Shown();
    Player().setSpeed(115200);
    Player().play();
    ASSERT_TRUE(Player().playing());
    EXPECT_TRUE(KeysEnabled());
    for (int Tick = 0; Tick < 5 && Player().playing(); ++Tick) {
        QTest::qWait(40);
        Player().tick();
        EXPECT_EQ(Shown(), Drawing()) << "tick " << Tick;
    }
    Player().setSpeed(0);
    for (int Tick = 0; Tick < 1000 && Player().playing(); ++Tick) {
        Player().tick();
        if (Tick % 7 == 0 && Player().playing()) {
            EXPECT_EQ(Shown(), Drawing()) << "tick " << Tick;
        }
    }
    ASSERT_FALSE(Player().playing());
    EXPECT_FALSE(KeysEnabled());
    EXPECT_EQ(Shown(), Still);
    EXPECT_EQ(Form->Shown.File, Animation);
    EXPECT_TRUE(Form->statusLine->currentMessage().isEmpty());
}

TEST_F(PlaybackTest, PauseHoldsTheArtAndEscapeShowsTheStillPicture) {
    Form->opening->loadFile(Animation);
    const QImage Still = Shown();
    Player().setSpeed(300);
    Player().play();
    QTest::qWait(60);
    Player().tick();
    const size_t Before = Player().playback()->Position();
    EXPECT_GT(Before, 0u);
    QTest::keyClick(Form.get(), Qt::Key_Space);
    EXPECT_TRUE(Player().paused());
    EXPECT_TRUE(Form->statusLine->currentMessage().startsWith("Paused"))
        << Form->statusLine->currentMessage().toStdString();
    QTest::qWait(60);
    Player().tick();
    EXPECT_EQ(Player().playback()->Position(), Before);
    QTest::keyClick(Form.get(), Qt::Key_Plus);
    EXPECT_EQ(Player().speed(), 1200);
    QTest::keyClick(Form.get(), Qt::Key_Minus);
    QTest::keyClick(Form.get(), Qt::Key_Minus);
    EXPECT_EQ(Player().speed(), 300);
    QTest::keyClick(Form.get(), Qt::Key_Escape);
    EXPECT_FALSE(Player().playing());
    EXPECT_EQ(Shown(), Still);
}

// Opening another file, Apply, a palette and Save as PNG stop playback: the engine holds the
// still picture, or the new file, never a frame half drawn.
TEST_F(PlaybackTest, ChangingWhatIsOnViewStopsIt) {
    const std::string Other = Folder.Write("other.ans", "other");
    const std::vector<std::pair<const char*, std::function<void()>>> Actions = {
        {"another file", [&] { Form->opening->loadFile(Other); }},
        {"Apply", [&] { Form->controlBar->applyButton()->click(); }},
        {"a palette", [&] { Form->artView->entries().DefaultPalette->trigger(); }},
        {"the start screen", [&] { Form->artActions->showStartScreen(); }},
    };
    for (const auto& [Name, Act] : Actions) {
        Form->opening->loadFile(Animation);
        Player().setSpeed(300);
        Player().play();
        QTest::qWait(30);
        Player().tick();
        Act();
        EXPECT_FALSE(Player().playing()) << Name;
        EXPECT_FALSE(Player().timer()->isActive()) << Name;
        EXPECT_FALSE(KeysEnabled()) << Name;
    }
    Form->opening->loadFile(Animation);
    Player().play();
    Asked->FileAnswers = {QString::fromStdString(Folder.Path("saved.png"))};
    Form->artActions->savePng();
    EXPECT_FALSE(Player().playing());
    EXPECT_EQ(QImage(QString::fromStdString(Folder.Path("saved.png"))).size(),
              Form->AnsiBox->DrawingSize());
}

TEST_F(PlaybackTest, ArtThatIsNotAStreamIsNotPlayed) {
    const std::string Bin = Folder.Write("a.bin", "A\x1F");
    Form->opening->loadFile(Bin);
    const QImage Before = Shown();
    Asked->Messages.clear();
    QTest::keyClick(Form.get(), Qt::Key_F3);
    EXPECT_FALSE(Player().playing());
    EXPECT_EQ(Asked->Notes.size(), 1u);
    EXPECT_EQ(Shown(), Before);
    // The keys of playback are free for the view the rest of the time: Space scrolls.
    EXPECT_FALSE(KeysEnabled());
}

// Blinking cells blink (and a timer runs) only with Draw as the art asks on, for art that asks
// for it and has blinking cells; each phase draws again only their areas.
TEST_F(PlaybackTest, BlinkingRunsOnlyForArtThatBlinks) {
    const std::string Blinking =
        Folder.Write("blink.ans", ArtWithSauce("plain \033[5;44mblink\033[0m plain", {}));
    const std::string Ice =
        Folder.Write("ice.ans", ArtWithSauce("plain \033[5;44mice\033[0m", {.TFlags = 1}));
    QTimer* Blink = Form->artView->blinkTimer();
    Form->opening->loadFile(Blinking);
    EXPECT_FALSE(Blink->isActive()) << "Draw as the art asks is off";
    Form->artView->entries().AsArtAsks->trigger();
    ASSERT_TRUE(Form->AnsiBox->FAsArtAsks);
    EXPECT_TRUE(Blink->isActive());
    const QImage Shown1 = Shown();
    QMetaObject::invokeMethod(Blink, "timeout", Qt::DirectConnection);
    const QImage Hidden = Shown();
    EXPECT_TRUE(Form->AnsiBox->FBlinkHidden);
    EXPECT_EQ(Hidden, Drawing());
    EXPECT_NE(Hidden, Shown1);
    EXPECT_EQ(Hidden.copy(0, 0, 6 * 8, 16), Shown1.copy(0, 0, 6 * 8, 16)) << "plain cells stay";
    Form->opening->loadFile(Ice);
    EXPECT_FALSE(Blink->isActive());
    EXPECT_FALSE(Form->AnsiBox->FBlinkHidden);
    Form->artView->entries().AsArtAsks->trigger(); // back off for the next test's settings
}

} // namespace
