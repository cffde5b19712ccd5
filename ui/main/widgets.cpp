#include "widgets.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    if (OnPaint) OnPaint(Painter);
}

void TPaintBox::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) &&
        OnClick)
        OnClick();
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

void TPaintBox::wheelEvent(QWheelEvent* Event) {
    if (OnMouseWheel) OnMouseWheel();
    Event->ignore(); // the frame scrolls for the wheel as usual
}

void TImage::LoadFromFile(const std::string& FileName) {
    const QString Shown = QString::fromLocal8Bit(FileName.data(), qsizetype(FileName.size()));
    auto Fail = [&](const QString& Reason) {
        throw std::runtime_error("Cannot read the picture \"" + FileName +
                                 "\": " + Reason.toStdString());
    };
    // Opened by its bytes, so that any name the system gives can be read.
    const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0) Fail(QString::fromLocal8Bit(std::strerror(errno)));
    QFile File;
    if (!File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(Fd);
        Fail(File.errorString());
    }
    QImageReader Reader(&File);
    // The reader is chosen by the file's extension; where no reader knows the extension (.jpe,
    // .jfif), by the file's content.
    const QByteArray Suffix = QFileInfo(Shown).suffix().toLower().toLatin1();
    if (QImageReader::supportedImageFormats().contains(Suffix)) {
        Reader.setFormat(Suffix);
        Reader.setDecideFormatFromContent(false);
    }
    const QImage Read = Reader.read();
    if (Read.isNull()) Fail(Reader.errorString());
    SetPicture(Read);
}

void TImage::SetPicture(const QImage& Picture) {
    Shown = Picture;
    resize(Shown.size());
    update();
}

void TImage::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Shown);
}

void TTopBar::AnchorRight(QWidget* Control) {
    Anchors.push_back({Control, width() - Control->geometry().right() - 1});
}

void TTopBar::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    for (const Anchor& A : Anchors)
        A.Control->move(width() - A.RightMargin - A.Control->width(), A.Control->y());
}

TScrollBox::TScrollBox(QWidget* Parent) : QScrollArea(Parent) {
    auto* Inside = new QWidget;
    Inside->setObjectName("ScrollBox1Content");
    setWidget(Inside);
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    QPalette Black = palette();
    Black.setColor(QPalette::Window, Qt::black);
    viewport()->setPalette(Black);
    viewport()->setAutoFillBackground(true);
    Inside->setPalette(Black);
    viewport()->installEventFilter(this);
    Inside->installEventFilter(this);
}

void TScrollBox::FitContent() {
    QSize Size(0, 0);
    for (QWidget* Child : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isHidden())
            Size =
                Size.expandedTo(QSize(Child->x() + Child->width(), Child->y() + Child->height()));
    widget()->resize(Size);
}

bool TScrollBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress &&
        (Watched == viewport() || Watched == widget())) {
        auto* Press = static_cast<QMouseEvent*>(Event);
        if (OnMouseDown) OnMouseDown(Press->button(), Press->globalPosition().toPoint());
        return true;
    }
    return QScrollArea::eventFilter(Watched, Event);
}

void TScrollBox::mousePressEvent(QMouseEvent* Event) {
    if (OnMouseDown) OnMouseDown(Event->button(), Event->globalPosition().toPoint());
}
