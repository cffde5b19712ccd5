// Files and folders dropped on the window: a file opens as from the file list, with the lists
// showing its folder and the keys on the view; a folder, or a pack, is shown in the lists. Of
// several, the first counts.
#include "errorreport.h"
#include "fileopening.h"
#include "mainwindow.h"
#include "nametext.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// The first local file or folder named by the drag; empty when there is none.
std::string FirstLocalName(const QMimeData* Data) {
    if (!Data || !Data->hasUrls()) return {};
    for (const QUrl& Url : Data->urls())
        if (Url.isLocalFile()) return ToBytes(Url.toLocalFile());
    return {};
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* Event) {
    if (!FirstLocalName(Event->mimeData()).empty()) Event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* Event) {
    const std::string Name = FirstLocalName(Event->mimeData());
    if (Name.empty()) return;
    Event->acceptProposedAction();
    Guarded([this, Name] { opening->openDropped(Name); });
}
