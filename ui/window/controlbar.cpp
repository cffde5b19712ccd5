// The bar of controls above the view.
#include "controlbar.h"
#include "icons.h"
#include "tansiscreenpaintbox.h"

namespace {

// Place is in the bar's own coordinates, as no layout is involved here; the bar owns the button as
// its parent.
QPushButton* Button(QWidget* Bar, const char* Name, const QString& Text, QRect Place) {
    auto* B = new QPushButton(Text, Bar);
    B->setObjectName(Name);
    B->setGeometry(Place);
    return B;
}

QPushButton* GlyphButton(QWidget* Bar, const char* Name, const QIcon& Glyph, QRect Place) {
    QPushButton* B = Button(Bar, Name, QString(), Place);
    B->setIcon(Glyph);
    B->setIconSize(QSize(32, 32));
    return B;
}

} // namespace

ControlBar::ControlBar(QWidget* Parent, int Width) : TopBar(Parent) {
    setObjectName("controlBar");
    setFixedHeight(Height);
    resize(Width, Height);
    Font = Button(this, "fontButton", "Font", {8, 7, 80, 31});
    Size = new QSpinBox(this);
    Size->setObjectName("sizeField");
    Size->setGeometry(96, 4, 58, 34);
    // The range comes before the value, because setValue clamps to the range in force and a new
    // spin box allows only 0 to 99.
    Size->setRange(MinFontSize, MaxFontSize);
    Size->setValue(DefaultFontSize);
    Apply = Button(this, "applyButton", "Apply", {160, 7, 75, 30});
    StartScreen = GlyphButton(this, "startScreenButton", QuestionGlyph(), {546, 0, 40, 41});
    // In a bar 633 wide this ends at 589 + 40 = 629, four pixels from the right edge.
    Settings = GlyphButton(this, "settingsButton", GearGlyph(), {589, 0, 40, 41});
    AnchorRight(StartScreen);
    AnchorRight(Settings);
}
