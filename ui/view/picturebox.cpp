/*
 * Shows one image unscaled; both loaders finish reading before SetPicture replaces the image and
 * resizes the widget, so a read that throws changes neither.
 */
#include "picturebox.h"
#include "picturefile.h"

#include <QMouseEvent>
#include <QPainter>

void PictureBox::LoadFromFile(const std::string& FileName) {
    SetPicture(ReadPictureFile(FileName));
}

void PictureBox::LoadFromBytes(const std::string& Name, const QByteArray& Bytes) {
    SetPicture(ReadPictureBytes(Name, Bytes));
}

void PictureBox::SetPicture(const QImage& Picture) {
    Shown = Picture;
    resize(Shown.size());
    update();
}

void PictureBox::mousePressEvent(QMouseEvent* Event) {
    Event->accept();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Shown);
}
