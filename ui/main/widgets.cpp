#include "widgets.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

void TPaintBox::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    Painter.setClipRect(Event->rect());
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

namespace {

// What the JPEG reader says about a file it could only decode in part ("premature end of data");
// it still returns a picture, which would show the missing part as grey.
class JpegComplaints {
public:
    JpegComplaints() : Previous(qInstallMessageHandler(Collect)) { Active = this; }
    ~JpegComplaints() {
        qInstallMessageHandler(Previous);
        Active = nullptr;
    }
    JpegComplaints(const JpegComplaints&) = delete;
    JpegComplaints& operator=(const JpegComplaints&) = delete;
    QString Complaint;

private:
    static void Collect(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        const bool Jpeg = Context.category && QByteArray(Context.category).contains("jpeg");
        if (Active && Jpeg && Active->Complaint.isEmpty() &&
            (Text.contains("Corrupt") || Text.contains("Premature")))
            Active->Complaint = Text;
        if (Active && Active->Previous) Active->Previous(Type, Context, Text);
    }
    static inline JpegComplaints* Active = nullptr;
    QtMessageHandler Previous;
};

// A BMP file states its own size; a shorter file lost its end (the reader would fill it black).
bool BmpIsShort(QFile& Device) {
    const QByteArray Header = Device.peek(6);
    if (Header.size() < 6 || !Header.startsWith("BM")) return false;
    const auto* Bytes = reinterpret_cast<const uchar*>(Header.constData());
    const quint32 Declared = quint32(Bytes[2]) | quint32(Bytes[3]) << 8 | quint32(Bytes[4]) << 16 |
                             quint32(Bytes[5]) << 24;
    return Declared > quint64(Device.size());
}

} // namespace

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
    if (BmpIsShort(File)) Fail("the file is cut short");
    QImageReader Reader(&File);
    // The reader is chosen by the file's extension; where no reader knows the extension (.jpe,
    // .jfif), by the file's content.
    const QByteArray Suffix = QFileInfo(Shown).suffix().toLower().toLatin1();
    if (QImageReader::supportedImageFormats().contains(Suffix)) {
        Reader.setFormat(Suffix);
        Reader.setDecideFormatFromContent(false);
    }
    const QSize Declared = Reader.size();
    const qint64 Limit = qint64(QImageReader::allocationLimit()) << 20;
    if (Declared.isValid() && Limit > 0 && qint64(Declared.width()) * Declared.height() * 4 > Limit)
        Fail(QString("it is too large: %1 x %2 pixels would take more than the %3 MB a picture "
                     "may use")
                 .arg(Declared.width())
                 .arg(Declared.height())
                 .arg(QImageReader::allocationLimit()));
    JpegComplaints Complaints;
    const QImage Read = Reader.read();
    if (Read.isNull()) Fail(Reader.errorString());
    if (!Complaints.Complaint.isEmpty()) Fail(Complaints.Complaint);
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
    setFocusPolicy(Qt::StrongFocus);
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
        setFocus(Qt::MouseFocusReason);
        if (OnMouseDown) OnMouseDown(Press->button(), Press->globalPosition().toPoint());
        return true;
    }
    return QScrollArea::eventFilter(Watched, Event);
}

void TScrollBox::mousePressEvent(QMouseEvent* Event) {
    if (OnMouseDown) OnMouseDown(Event->button(), Event->globalPosition().toPoint());
}

void TScrollBox::keyPressEvent(QKeyEvent* Event) {
    QScrollBar* Bar = verticalScrollBar();
    const bool Shift = Event->modifiers() & Qt::ShiftModifier;
    switch (Event->key()) {
    case Qt::Key_Home: Bar->setValue(Bar->minimum()); break;
    case Qt::Key_End: Bar->setValue(Bar->maximum()); break;
    case Qt::Key_Space:
        Bar->triggerAction(Shift ? QAbstractSlider::SliderPageStepSub
                                 : QAbstractSlider::SliderPageStepAdd);
        break;
    default: QScrollArea::keyPressEvent(Event); return;
    }
    Event->accept();
}
