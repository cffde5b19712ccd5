// The bar of controls above the view: Font, the size field and Apply at the left; the start
// screen and the settings at the right edge, where they stay when the window is resized.
#pragma once

#include "topbar.h"

#include <QPushButton>
#include <QSpinBox>

class ControlBar : public TopBar {
public:
    // Laid out for a bar Width pixels wide.
    ControlBar(QWidget* Parent, int Width);

    QPushButton* fontButton() const { return Font; }
    QSpinBox* sizeField() const { return Size; }
    QPushButton* applyButton() const { return Apply; }
    QPushButton* startScreenButton() const { return StartScreen; }
    QPushButton* settingsButton() const { return Settings; }

    static constexpr int Height = 42;

private:
    QPushButton* Font;
    QSpinBox* Size;
    QPushButton* Apply;
    QPushButton* StartScreen;
    QPushButton* Settings;
};
