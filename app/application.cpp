#include "application.h"
#include "errorreport.h"

#include <QImageReader>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Quillomarde");
    QImageReader::setAllocationLimit(PictureAllocationLimitMB);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& Error) {
        ReportError(Error);
        return false;
    }
}
