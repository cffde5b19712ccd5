// The keyboard: shortcuts that work wherever the focus is in the window, full screen, and reading a
// folder piece by piece from the view (N and P, or Alt+Right and Alt+Left, through the browser).
#include "artactions.h"
#include "errorreport.h"
#include "librarysearch.h"
#include "mainwindow.h"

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

// Ctrl and a key of the keypad.
QKeySequence KeypadKey(Qt::Key Key) {
    return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Key));
}

} // namespace

void MainWindow::CreateShortcuts() {
    // The view's menu entries carry their keys, and the window holds them too, so that the keys
    // work with the focus anywhere.
    const ArtView::MenuEntries& Entries = artView->entries();
    Entries.OpenFile->setShortcut(QKeySequence("Ctrl+O"));
    Entries.SavePng->setShortcut(QKeySequence("Ctrl+S"));
    Entries.Play->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence("Ctrl+P")});
    Entries.Copy->setShortcut(QKeySequence("Ctrl+C"));
    Entries.Slideshow->setShortcut(QKeySequence(Qt::Key_F5));
    // Ctrl and the plus key with or without Shift, and the keypad's.
    Entries.ZoomIn->setShortcuts(
        {QKeySequence("Ctrl++"), QKeySequence("Ctrl+="), KeypadKey(Qt::Key_Plus)});
    Entries.ZoomOut->setShortcuts({QKeySequence("Ctrl+-"), KeypadKey(Qt::Key_Minus)});
    Entries.SettingsSize->setShortcuts({QKeySequence("Ctrl+0"), KeypadKey(Qt::Key_0)});
    for (QAction* Entry :
         {Entries.OpenFile, Entries.SavePng, Entries.Play, Entries.Copy, Entries.Slideshow,
          Entries.ZoomIn, Entries.ZoomOut, Entries.SettingsSize})
        addAction(Entry);
    auto On = [this](QAction* Action, auto Handler) {
        connect(Action, &QAction::triggered, this,
                [this, Handler] { Guarded([this, Handler] { Handler(); }); });
    };
    On(NewAction(this, "quitAction", {QKeySequence("Ctrl+Q")}, Qt::WindowShortcut),
       [this] { close(); });
    On(NewAction(this, "fullScreenAction", {QKeySequence(Qt::Key_F11)}, Qt::WindowShortcut),
       [this] { ToggleFullScreen(); });
    On(NewAction(this, "startScreenAction", {QKeySequence(Qt::Key_F1)}, Qt::WindowShortcut),
       [this] { artActions->showKeys(); });
    On(NewAction(this, "librarySearchAction", {QKeySequence("Ctrl+F")}, Qt::WindowShortcut),
       [this] { librarySearch->focusField(); });
    On(NewAction(artView->viewFrame(), "nextFileAction",
                 {QKeySequence(Qt::Key_N), QKeySequence("Alt+Right")},
                 Qt::WidgetWithChildrenShortcut),
       [this] { browser->openNeighbour(+1); });
    On(NewAction(artView->viewFrame(), "previousFileAction",
                 {QKeySequence(Qt::Key_P), QKeySequence("Alt+Left")},
                 Qt::WidgetWithChildrenShortcut),
       [this] { browser->openNeighbour(-1); });
}

void MainWindow::ToggleFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen); // a maximised window comes back so
}
