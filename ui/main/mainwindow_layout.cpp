// The component tree of the main window, its designed sizes, and the wiring of the handlers.
#include "errorreport.h"
#include "icons.h"
#include "mainwindow.h"
#include "settingsfile.h"
#include "textdialog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignedSize(796, 600);
constexpr QPoint DesignedPosition(535, 260);
// The minimum height equals the designed height, so the window can narrow from 796 to 400 but
// never gets shorter than 600. Resizes made in code are held to this too: fitting a drawing 200
// pixels high still leaves a window 600 high.
constexpr QSize MinimumSize(400, 600);
constexpr int SplitterWidth = 5;
constexpr int LeftPaneWidth = 158;
constexpr int StatusBarHeight = 19;

QWidget* Panel(const char* Name, QWidget* Parent = nullptr) {
    auto* P = new QWidget(Parent);
    P->setObjectName(Name);
    return P;
}

// Hands back the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <class Widget> Widget* Named(Widget* W, const char* Name) {
    W->setObjectName(Name);
    return W;
}

} // namespace

// Builds and wires the widgets only. The engine does not exist until start() creates it, and the
// arguments are merely kept for start() to read. CreateComponents must come before WireHandlers,
// which dereferences the control bar, the art view and the browser.
MainWindow::MainWindow(std::vector<std::string> CommandLine) : Arguments(std::move(CommandLine)) {
    setObjectName("mainWindow");
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon(256))));
    CreateComponents();
    WireHandlers();
    setMinimumSize(MinimumSize);
    setAcceptDrops(true);
    resize(DesignedSize);
    move(DesignedPosition);
    // Lay the components out now: start-up fits the window using their sizes before it is shown.
    layout()->activate();
    // Repeats the split made in CreateComponents, now that the window has its designed size: 796 -
    // 158 - 5 leaves 633 for the right pane.
    paneSplitter->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    browser->settleSplitter();
    Dialog = new TextDialog(this);
    Dialog->setTextFont(&artView->viewFrame()->font()); // the font the art is drawn in
}

MainWindow::~MainWindow() = default;

// Order matters here: rightPane must exist before the control bar and the art view, which take it
// as their parent. Widgets created without a parent are owned by the status bar or the splitter
// once added to it.
void MainWindow::CreateComponents() {
    statusLine = Named(new QStatusBar(this), "statusLine");
    statusLine->setFixedHeight(StatusBarHeight);
    statusLine->setSizeGripEnabled(false);
    hintLabel = Named(new QLabel("Right Click for More..."), "hintLabel");
    hintLabel->setFixedWidth(180);
    folderLabel = Named(new QLabel, "folderLabel");
    folderLabel->setFixedWidth(300);
    statusLine->addWidget(hintLabel);
    statusLine->addWidget(folderLabel);
    setStatusBar(statusLine);

    paneSplitter = Named(new QSplitter(Qt::Horizontal, this), "paneSplitter");
    paneSplitter->setHandleWidth(SplitterWidth);
    paneSplitter->setChildrenCollapsible(false);
    setCentralWidget(paneSplitter);
    browser = new Browser(nullptr, Shown, DesignedSize.height());
    paneSplitter->addWidget(browser);
    rightPane = Panel("rightPane");
    paneSplitter->addWidget(rightPane);
    // Index 1 is the right pane because it was added second. It takes the extra width when the
    // window grows, while the browser keeps its own.
    paneSplitter->setStretchFactor(1, 1);
    paneSplitter->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    controlBar = new ControlBar(rightPane, DesignedSize.width() - LeftPaneWidth - SplitterWidth);
    artView = new ArtView(rightPane);
    auto* Column = new QVBoxLayout(rightPane);
    // The window-fitting code adds up only the drawing, the bars and a few spare pixels, so any
    // margin or spacing set here would have to be added there as well.
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(controlBar);
    Column->addWidget(artView, 1);
    CreateShortcuts();
}

void MainWindow::WireHandlers() {
    // Connects a signal to a member function without parameters. The inner lambda takes no
    // arguments, so the flag that clicked and triggered carry is dropped, and every handler wired
    // this way runs inside Guarded.
    auto On = [this](auto* Sender, auto Signal, auto Handler) {
        connect(Sender, Signal, this,
                [this, Handler] { Guarded([this, Handler] { (this->*Handler)(); }); });
    };
    On(controlBar->fontButton(), &QPushButton::clicked, &MainWindow::chooseFont);
    On(controlBar->applyButton(), &QPushButton::clicked, &MainWindow::applySize);
    On(controlBar->startScreenButton(), &QPushButton::clicked, &MainWindow::showStartScreen);
    On(controlBar->settingsButton(), &QPushButton::clicked, &MainWindow::editSettings);
    On(artView->openFileAction(), &QAction::triggered, &MainWindow::openFile);
    On(artView->savePngAction(), &QAction::triggered, &MainWindow::savePng);
    On(artView->sauceInfoAction(), &QAction::triggered, &MainWindow::showSauceInfo);
    connect(artView->scrollAction(), &QAction::triggered, this,
            [this] { artView->startScrolling(); });
    On(artView->pictureOpenFileAction(), &QAction::triggered, &MainWindow::openFile);
    On(browser->sauceDataAction(), &QAction::triggered, &MainWindow::showListedSauce);
    On(artView->asArtAsksAction(), &QAction::triggered, &MainWindow::toggleAsArtAsks);
    // Wired by hand because choosePalette needs to know which action was chosen, and On can only
    // call handlers without arguments.
    connect(artView->defaultPaletteAction(), &QAction::triggered, this,
            [this] { Guarded([this] { choosePalette(artView->defaultPaletteAction()); }); });
    artView->OnEditText = [this] { Guarded([this] { editArtText(); }); };
    browser->OnOpenFile = [this](const std::string& FileName) { loadFile(FileName); };
    browser->OnOpenEntry = [this](const std::string& Name) { LoadPackEntry(Name); };
    browser->OnFolderShown = [this](const QString& Folder) { folderLabel->setText(Folder); };
}

// A failed save of the font settings does not keep the window open: saveOnClose reports it, and
// the event still goes on to the base class, which accepts it.
void MainWindow::closeEvent(QCloseEvent* Event) {
    Guarded([this] { saveOnClose(); });
    QMainWindow::closeEvent(Event);
}
