// A bar of controls placed at fixed positions; those anchored to the right keep their distance from
// the right edge when the bar is resized.
#pragma once

#include <QWidget>
#include <vector>

class TopBar : public QWidget {
public:
    using QWidget::QWidget;
    void AnchorRight(QWidget* Control);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    struct Anchor {
        QWidget* Control;
        int RightMargin;
    };
    std::vector<Anchor> Anchors;
};
