// A label that shows its whole text when there is room, and otherwise cuts it in the middle
// ("/home/art/…/pack.zip › sub/"), keeping both ends.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override;
};
