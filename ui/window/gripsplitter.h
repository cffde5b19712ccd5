// A splitter whose handles show a grip, so that the user sees where to drag.
#pragma once

#include <QSplitter>

class GripSplitter : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override;
};
