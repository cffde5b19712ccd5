// The application object: an error that escapes an event handler is shown in a message box with
// its description, and the program goes on.
#pragma once

#include <QApplication>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* Receiver, QEvent* Event) override;
};

// Decoded pictures may take up to this many megabytes (a drawing exported at full size included).
constexpr int PictureAllocationLimitMB = 1100;
