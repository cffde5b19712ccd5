/*
 * Plays the art on view as a timed stream. play() hands its bytes to an ArtPlayback working on the
 * window's engine; a repeating timer then calls tick(), which turns elapsed time into a count of
 * bytes arrived, and drawSteps() reads towards that count and redraws the rows that changed. A
 * non-null Playback is what playing means, and the keys are enabled and disabled in step with it.
 * finish() and abandon() both stop the timer, drop Playback and disable the keys, but only
 * finish() reads the rest and draws.
 */
#include "artplayer.h"
#include "artfile.h"
#include "fileopening.h"
#include "mainwindow.h"
#include "prompts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int TickMs = 16;      // a frame at 60 a second
constexpr int DrawingMs = 10;   // the most a tick spends reading art, so that input is handled
constexpr size_t Chunk = 4096;  // bytes read between looks at the clock
constexpr int BitsPerByte = 10; // a start bit, eight data bits and a stop bit

// The action is added to the window because a shortcut works only once its action belongs to a
// widget. It starts disabled, so the key keeps its ordinary use until setPlaying(true).
QAction* NewKey(QWidget* Owner, const char* Name, const QList<QKeySequence>& Keys) {
    auto* Action = new QAction(Owner);
    Action->setObjectName(Name);
    Action->setShortcuts(Keys);
    Action->setShortcutContext(Qt::WindowShortcut);
    Action->setEnabled(false);
    Owner->addAction(Action);
    return Action;
}

} // namespace

ArtPlayer::ArtPlayer(MainWindow& Window_) : Window(Window_) {
    Timer = new QTimer(this);
    Timer->setObjectName("playTimer");
    Timer->setTimerType(Qt::PreciseTimer);
    Timer->setInterval(TickMs);
    connect(Timer, &QTimer::timeout, this, [this] { tick(); });
    createKeys();
}

ArtPlayer::~ArtPlayer() = default;

// The order matters: faster() and slower() move one place along it, and 0 stands last because it
// is the fastest.
const std::vector<int>& ArtPlayer::Speeds() {
    static const std::vector<int> All = {300,   1200,  2400,  9600,   14400,
                                         19200, 38400, 57600, 115200, 0};
    return All;
}

// A space sets off the thousands: 14400 gives "14 400 bps", 300 stays "300 bps". One space is
// enough up to six digits.
QString ArtPlayer::SpeedName(int BitsPerSecond) {
    if (BitsPerSecond == 0) return "As fast as it draws";
    const QString Digits = QString::number(BitsPerSecond);
    return (Digits.size() > 3 ? Digits.chopped(3) + " " + Digits.right(3) : Digits) + " bps";
}

void ArtPlayer::createKeys() {
    QMenu* Menu = Window.artView->entries().PlaySpeed;
    auto* Group = new QActionGroup(Menu);
    for (const int Bps : Speeds()) {
        QAction* Entry = Menu->addAction(SpeedName(Bps));
        Entry->setCheckable(true);
        Entry->setData(Bps);
        Group->addAction(Entry);
        // Qt sends triggered for the user's choice, not for setChecked(), so the marking done in
        // setSpeed() does not come back here.
        connect(Entry, &QAction::triggered, this, [this, Bps] {
            setSpeed(Bps);
            if (OnSpeedChosen) OnSpeedChosen(Bps);
        });
    }
    // Marks the entry of the starting speed, so the entries must exist by now.
    setSpeed(Speed);
    QAction* Pause = NewKey(&Window, "pausePlayAction", {QKeySequence(Qt::Key_Space)});
    QAction* Faster = NewKey(&Window, "fasterPlayAction",
                             {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal),
                              QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)});
    QAction* Slower =
        NewKey(&Window, "slowerPlayAction",
               {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
    QAction* Stop = NewKey(&Window, "stopPlayAction", {QKeySequence(Qt::Key_Escape)});
    connect(Pause, &QAction::triggered, this, [this] { togglePause(); });
    connect(Faster, &QAction::triggered, this, [this] { faster(); });
    connect(Slower, &QAction::triggered, this, [this] { slower(); });
    connect(Stop, &QAction::triggered, this, [this] { stop(); });
    Keys = {Pause, Faster, Slower, Stop};
}

// A speed that is not in the list becomes 9600. Speed is therefore always found by faster() and
// slower(), which rely on it when they step from the iterator.
void ArtPlayer::setSpeed(int BitsPerSecond) {
    const std::vector<int>& All = Speeds();
    Speed = std::find(All.begin(), All.end(), BitsPerSecond) != All.end() ? BitsPerSecond : 9600;
    for (QAction* Entry : Window.artView->entries().PlaySpeed->actions())
        Entry->setChecked(Entry->data().toInt() == Speed);
    if (playing()) showStatus();
}

// Stops at the end of the list instead of wrapping round: 115200 goes to 0, and 0 stays.
void ArtPlayer::faster() {
    const std::vector<int>& All = Speeds();
    const auto At = std::find(All.begin(), All.end(), Speed);
    if (At + 1 != All.end()) setSpeed(*(At + 1));
}

void ArtPlayer::slower() {
    const std::vector<int>& All = Speeds();
    const auto At = std::find(All.begin(), All.end(), Speed);
    if (At != All.begin()) setSpeed(*(At - 1));
}

bool ArtPlayer::canPlay() const {
    if (Window.Shown.File.empty() || Window.artView->pictureOnView()) return false;
    if (Window.Shown.Entry) {
        MemoryBytes Entry(*Window.Shown.Entry);
        return PlayableArt(Window.Shown.File, Entry);
    }
    if (!IsRegularFile(Window.Shown.File)) return false;
    ReadOnlyFile File(Window.Shown.File);
    return PlayableArt(Window.Shown.File, File);
}

// A playback under way is finished first, so the engine holds a whole picture again before
// canPlay() is asked and a new start is made.
void ArtPlayer::play() {
    stop();
    if (!canPlay()) {
        Prompts().ShowNote(&Window, "Play draws ANSI, PCBoard and Avatar art as it would arrive "
                                    "over a modem; the art on view is none of these.");
        return;
    }
    const OnView& Shown = Window.Shown;
    std::vector<uint8_t> Bytes;
    if (Shown.Entry) {
        Bytes = *Shown.Entry;
    } else {
        const std::string Read = ReadWholeFile(Shown.File);
        Bytes.assign(Read.begin(), Read.end());
    }
    // Automatic scrolling and followRows() would both move the view.
    Window.artView->stopScrolling();
    Playback = ArtPlayback::Start(*Window.AnsiBox, Shown.File, std::move(Bytes));
    if (!Playback) { // changed on disk since it was shown: show it as it is now
        Window.opening->showArtFile(Shown.File, Shown.Entry);
        return;
    }
    Window.artView->showDrawing();
    Window.artView->viewFrame()->verticalScrollBar()->setValue(0);
    Arrived = 0;
    Paused = false;
    setPlaying(true);
    // Started only after the bytes are read and the view is set, so that this time does not count
    // as bytes arriving in the first tick.
    Clock.start();
    Timer->start();
    showStatus();
}

// The check is needed because finish() uses Playback without looking.
void ArtPlayer::stop() {
    if (playing()) finish();
}

void ArtPlayer::abandon() {
    Timer->stop();
    Playback.reset();
    setPlaying(false);
}

void ArtPlayer::togglePause() {
    if (!playing()) return;
    Paused = !Paused;
    // The time since the last tick is dropped on pausing, and no part of the pause counts as
    // arrival on resuming.
    Clock.restart();
    showStatus();
}

// Only the keys change here; playing() follows Playback, which callers set or reset themselves.
void ArtPlayer::setPlaying(bool On) {
    for (QAction* Key : Keys)
        Key->setEnabled(On);
}

void ArtPlayer::tick() {
    if (!playing()) return;
    // Restarted before the pause is looked at, so that the clock does not gather time while
    // paused.
    const qint64 Elapsed = Clock.restart();
    if (Paused) return;
    // The bytes arrived by now at the speed; as fast as it draws, a block more each frame, so
    // that every frame shows a step of the art rather than the end at once.
    const double Size = double(Playback->Size());
    // At 9600 a tick of 16 ms brings 16 * 9600 / 10 / 1000 = 15.36 bytes. Arrived keeps the
    // fraction, without which 300, at 0.48 bytes a tick, would never move. A late tick brings
    // more, so the speed holds.
    Arrived = std::min(Size, Speed == 0 ? double(Playback->Position() + Chunk)
                                        : Arrived + double(Elapsed) * Speed / BitsPerByte / 1000);
    drawSteps();
    // finish() resets Playback, so the return must come before showStatus(), which reads it.
    if (Playback->Finished()) {
        finish();
        return;
    }
    showStatus();
}

// The art read on towards what has arrived, for a few milliseconds at most; then the rows that
// changed are drawn again and the view follows the cursor.
void ArtPlayer::drawSteps() {
    const size_t To = size_t(Arrived);
    QElapsedTimer Budget;
    Budget.start();
    ArtPlayback::Change Changed;
    // The clock is looked at only between steps of at most Chunk bytes. What the budget leaves
    // unread stays counted in Arrived, and later ticks take it up.
    while (!Playback->Finished() && Playback->Position() < To && Budget.elapsed() < DrawingMs) {
        const ArtPlayback::Change Step =
            Playback->StepTo(std::min(To, Playback->Position() + Chunk));
        if (!Step.Any()) continue;
        // The rows of all steps are joined into one range: rows 5 to 7, then 3 to 4, give 3 to 7.
        // The first change is taken as it is, since an empty Changed has no first row to compare.
        Changed.FirstRow =
            Changed.Any() ? std::min(Changed.FirstRow, Step.FirstRow) : Step.FirstRow;
        Changed.LastRow = std::max(Changed.LastRow, Step.LastRow);
    }
    // tick() calls finish() next, which draws everything, so a partial redraw would be wasted.
    if (Playback->Finished()) return;
    TANSIPaintbox& Engine = *Window.AnsiBox;
    if (Changed.Any())
        Window.artView->redrawArea(
            Engine.CellsArea(Changed.FirstRow, Changed.LastRow, 1, Engine.FWidth));
    // Followed even when no row changed, since bytes may move the cursor without drawing.
    const int Row = Playback->CursorRow();
    Window.artView->followRows(Engine.CellsArea(Row, Row, 1, 1));
}

void ArtPlayer::showStatus() {
    // At least 1, so that empty art does not divide by zero. Multiplying before dividing keeps the
    // whole percent: 1536 of 4096 gives 37.
    const size_t Size = std::max<size_t>(Playback->Size(), 1);
    const int Percent = int(Playback->Position() * 100 / Size);
    const QString Where = QString("%1 % of %2 bytes at %3")
                              .arg(Percent)
                              .arg(Playback->Size())
                              .arg(SpeedName(Speed).toLower());
    Window.statusLine->showMessage(
        Paused ? "Paused at " + Where + ": Space goes on, Esc stops"
               : "Playing, " + Where + ": Space pauses, + and - change the speed, Esc stops");
}

// The still picture again: the rest of the art read at once, then drawn whole.
void ArtPlayer::finish() {
    Timer->stop();
    // Must come before reset(). After the last tick nothing is left to read; after stop() the rest
    // of the art is.
    Playback->Finish();
    Playback.reset();
    Paused = false;
    setPlaying(false);
    Window.statusLine->clearMessage();
    Window.artView->showDrawing();
}
