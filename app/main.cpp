// Program start. The main window is a placeholder until the viewer's window exists.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication::setApplicationName("Quillomarde");
    QApplication App(argc, argv);
    QMainWindow Window;
    Window.setWindowTitle("Quillomarde");
    auto* Label = new QLabel("Quillomarde", &Window);
    Label->setAlignment(Qt::AlignCenter);
    Window.setCentralWidget(Label);
    Window.resize(800, 600);
    Window.show();
    return QApplication::exec();
}
