// The keyboard: shortcuts that work wherever the focus is in the window, full screen, and reading a
// folder piece by piece from the view (N and P, or Alt+Right and Alt+Left).
#include "errorreport.h"
#include "unit1.h"

#include <QAction>

namespace {

QAction* NewAction(QWidget* Owner, const char* Name, const QList<QKeySequence>& Keys,
                   Qt::ShortcutContext Context) {
    auto* Action = new QAction(Owner);
    Action->setObjectName(Name);
    Action->setShortcuts(Keys);
    Action->setShortcutContext(Context);
    Owner->addAction(Action);
    return Action;
}

} // namespace

void TForm1::CreateShortcuts() {
    // The view's menu entries carry their keys, and the window holds them too, so that the keys
    // work with the focus anywhere.
    MenuItem1->setShortcut(QKeySequence("Ctrl+O"));
    MenuItem2->setShortcut(QKeySequence("Ctrl+S"));
    addAction(MenuItem1);
    addAction(MenuItem2);
    auto On = [this](QAction* Action, auto Handler) {
        connect(Action, &QAction::triggered, this,
                [this, Handler] { Guarded([this, Handler] { Handler(); }); });
    };
    On(NewAction(this, "QuitAction", {QKeySequence("Ctrl+Q")}, Qt::WindowShortcut),
       [this] { close(); });
    On(NewAction(this, "FullScreenAction", {QKeySequence(Qt::Key_F11)}, Qt::WindowShortcut),
       [this] { ToggleFullScreen(); });
    On(NewAction(this, "StartScreenAction", {QKeySequence(Qt::Key_F1)}, Qt::WindowShortcut),
       [this] { BitBtn3Click(); });
    On(NewAction(ScrollBox1, "NextFileAction", {QKeySequence(Qt::Key_N), QKeySequence("Alt+Right")},
                 Qt::WidgetWithChildrenShortcut),
       [this] { OpenNeighbour(+1); });
    On(NewAction(ScrollBox1, "PreviousFileAction",
                 {QKeySequence(Qt::Key_P), QKeySequence("Alt+Left")},
                 Qt::WidgetWithChildrenShortcut),
       [this] { OpenNeighbour(-1); });
}

void TForm1::ToggleFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen); // a maximised window comes back so
}

// The row Step rows away from the file list's current one, opened as a double click would; with no
// current row, N takes the first and P the last. Nothing happens past either end.
void TForm1::OpenNeighbour(int Step) {
    const int Count = filelist->count();
    if (Count == 0) return;
    const int Row = filelist->currentRow();
    const int Next = Row < 0 ? (Step > 0 ? 0 : Count - 1) : Row + Step;
    if (Next < 0 || Next >= Count) return;
    filelist->setCurrentRow(Next);
    filelistDblClick();
}
