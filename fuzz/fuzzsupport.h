// What every fuzz target shares: a GUI application on the offscreen platform (the engine measures
// fonts), and a scratch file to hand to the code that reads files by name.
#pragma once

#include "fuzzcheck.h"
#include "fuzzscratch.h"

#include <QGuiApplication>

#include <cstdlib>

inline void StartOffscreenApplication() {
    static int Argc = 1;
    static char Name[] = "fuzz";
    static char* Argv[] = {Name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* App = new QGuiApplication(Argc, Argv);
    (void)App;
}
