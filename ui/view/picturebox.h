// Shows a picture at its own size and takes that size.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

class PictureBox : public QWidget {
public:
    using QWidget::QWidget;

    // Reads the picture; throws std::runtime_error naming the file and the reason when it cannot,
    // leaving the picture shown before in place.
    void LoadFromFile(const std::string& FileName);
    // The same for a picture in memory, such as a pack's entry; Name gives its extension.
    void LoadFromBytes(const std::string& Name, const QByteArray& Bytes);
    void SetPicture(const QImage& Picture);
    const QImage& Picture() const { return Shown; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* Event) override; // a press on the picture is not the frame's

private:
    QImage Shown;
};
