// The busy cursor on a set of widgets for as long as the object lives.
#pragma once

#include <QWidget>

#include <initializer_list>
#include <vector>

class BusyCursor {
public:
    BusyCursor(std::initializer_list<QWidget*> Widgets) : Shown(Widgets) {
        for (QWidget* W : Shown)
            W->setCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        for (QWidget* W : Shown)
            W->unsetCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    std::vector<QWidget*> Shown;
};
