// A window that, pressed, drags the local file named on its command line: window-round drops files
// on the viewer with it, as a file manager would.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

class DragSource : public QWidget {
public:
    explicit DragSource(QString Path) : Path(std::move(Path)) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* Drag = new QDrag(this);
        auto* Data = new QMimeData;
        Data->setUrls({QUrl::fromLocalFile(Path)});
        Drag->setMimeData(Data);
        Drag->exec(Qt::CopyAction);
    }

private:
    QString Path;
};

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc != 2) return 2;
    DragSource Source(QString::fromLocal8Bit(argv[1]));
    Source.setWindowTitle("dragsource");
    Source.setGeometry(0, 0, 100, 100);
    Source.show();
    return App.exec();
}
