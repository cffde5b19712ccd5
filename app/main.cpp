// Program start: the title, the toolkit, the main window and its creation handler, the event loop.
#include "application.h"
#include "errorreport.h"
#include "mainwindow.h"

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    QApplication::setApplicationName("Quillomarde");
    TApplication App(argc, argv);
    // The file names as the system gave them (the toolkit has taken its own options out).
    std::vector<std::string> Arguments(argv + 1, argv + argc);
    MainWindow Window(Arguments);
    // An error while starting is reported like any other; start-up goes on as far as it got.
    Guarded([&] { Window.start(); });
    Window.show();
    return TApplication::exec();
}
