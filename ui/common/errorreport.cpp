/*
 * Shows an exception's text as a warning over the active window.
 */
#include "errorreport.h"
#include "prompts.h"

#include <QApplication>

void ReportError(const std::exception& Error) {
    Prompts().ShowMessage(QApplication::activeWindow(), QString::fromLocal8Bit(Error.what()));
}
