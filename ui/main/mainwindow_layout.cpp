// The component tree of the main window, its designed sizes, and the wiring of the handlers.
#include "errorreport.h"
#include "icons.h"
#include "mainwindow.h"
#include "settingsfile.h"
#include "textdialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignedSize(796, 600);
constexpr QPoint DesignedPosition(535, 260);
constexpr QSize MinimumSize(400, 600);
constexpr int SplitterWidth = 5;
constexpr int LeftPaneWidth = 158;
constexpr int FolderListHeight = 255;
constexpr int StatusBarHeight = 19;
constexpr int ViewFontPixels = 24;
constexpr int ScrollStep = 33;

QWidget* Panel(const char* Name, QWidget* Parent = nullptr) {
    auto* P = new QWidget(Parent);
    P->setObjectName(Name);
    return P;
}

// Makes Child fill Parent.
void Fill(QWidget* Parent, QWidget* Child) {
    auto* Layout = new QVBoxLayout(Parent);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(Child);
}

template <class Widget> Widget* Named(Widget* W, const char* Name) {
    W->setObjectName(Name);
    return W;
}

QFont ConsoleFont() {
    QFont Font(DefaultFontName);
    Font.setPixelSize(ViewFontPixels);
    return Font;
}

} // namespace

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
    paneSplitter->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    listSplitter->setSizes(
        {FolderListHeight, listSplitter->height() - FolderListHeight - SplitterWidth});
    Dialog = new TextDialog(this);
    Dialog->setTextFont(&viewFrame->font()); // the font the art is drawn in
}

MainWindow::~MainWindow() = default;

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
    CreateLeftPane();
    rightPane = Panel("rightPane");
    paneSplitter->addWidget(rightPane);
    paneSplitter->setStretchFactor(1, 1);
    paneSplitter->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    controlBar = new ControlBar(rightPane, DesignedSize.width() - LeftPaneWidth - SplitterWidth);
    CreateView();
    auto* Column = new QVBoxLayout(rightPane);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(controlBar);
    Column->addWidget(viewPane, 1);
    CreateMenus();
    CreateShortcuts();
    CreateThumbnailGrid();
    scrollTimer = Named(new QTimer(this), "scrollTimer");
    scrollTimer->setInterval(DefaultScrollSpeed);
}

void MainWindow::CreateLeftPane() {
    leftPane = Panel("leftPane");
    leftPane->setMinimumWidth(1);
    paneSplitter->addWidget(leftPane);
    listSplitter = Named(new QSplitter(Qt::Vertical), "listSplitter");
    listSplitter->setHandleWidth(SplitterWidth);
    listSplitter->setChildrenCollapsible(false);
    Fill(leftPane, listSplitter);
    folderPane = Panel("folderPane");
    folderList = Named(new QListWidget, "folderList");
    folderList->setIconSize(QSize(16, 16)); // the pack marks, no taller than a line
    Fill(folderPane, folderList);
    filePane = Panel("filePane");
    fileList = Named(new QListWidget, "fileList");
    Fill(filePane, fileList);
    listSplitter->addWidget(folderPane);
    listSplitter->addWidget(filePane);
    listSplitter->setStretchFactor(1, 1);
    listSplitter->setSizes({FolderListHeight, DesignedSize.height() - FolderListHeight});
}

void MainWindow::CreateView() {
    viewPane = Panel("viewPane");
    viewPane->setFont(ConsoleFont());
    viewFrame = Named(new ViewFrame(viewPane), "viewFrame");
    viewFrame->verticalScrollBar()->setSingleStep(ScrollStep);
    Fill(viewPane, viewFrame);
    drawingSurface = Named(new DrawingSurface(viewFrame->Content()), "drawingSurface");
    drawingSurface->setGeometry(0, 0, 713, 336);
    drawingSurface->setFont(ConsoleFont());
    drawingSurface->setFocusPolicy(Qt::ClickFocus); // a click on the art gives the keys to the view
    drawingSurface->setFocusProxy(viewFrame);
    pictureBox = Named(new PictureBox(viewFrame->Content()), "pictureBox");
    pictureBox->move(0, 0);
    pictureBox->SetPicture(ProgramIcon(256));
    pictureBox->hide();
    pictureBox->setFocusPolicy(Qt::ClickFocus);
    pictureBox->setFocusProxy(viewFrame);
    viewFrame->FitContent();
}

void MainWindow::CreateMenus() {
    viewMenu = Named(new QMenu(this), "viewMenu");
    openFileAction = Named(viewMenu->addAction("Open File"), "openFileAction");
    savePngAction = Named(viewMenu->addAction("Save as PNG"), "savePngAction");
    sauceInfoAction = Named(viewMenu->addAction("Show SAUCE Info"), "sauceInfoAction");
    scrollAction = Named(viewMenu->addAction("Scroll"), "scrollAction");
    asArtAsksAction = Named(viewMenu->addAction("Draw as the art asks"), "asArtAsksAction");
    asArtAsksAction->setCheckable(true);
    paletteSeparator = Named(viewMenu->addSeparator(), "paletteSeparator");
    defaultPaletteAction = Named(viewMenu->addAction("Default"), "defaultPaletteAction");
    pictureMenu = Named(new QMenu(this), "pictureMenu");
    pictureOpenFileAction = Named(pictureMenu->addAction("Open File"), "pictureOpenFileAction");
    fileListMenu = Named(new QMenu(this), "fileListMenu");
    sauceDataAction = Named(fileListMenu->addAction("SAUCE Data"), "sauceDataAction");
}

void MainWindow::WireHandlers() {
    auto On = [this](auto* Sender, auto Signal, auto Handler) {
        connect(Sender, Signal, this,
                [this, Handler] { Guarded([this, Handler] { (this->*Handler)(); }); });
    };
    On(folderList, &QListWidget::itemDoubleClicked, &MainWindow::enterChosenFolder);
    On(fileList, &QListWidget::itemDoubleClicked, &MainWindow::openChosenFile);
    On(controlBar->fontButton(), &QPushButton::clicked, &MainWindow::chooseFont);
    On(controlBar->applyButton(), &QPushButton::clicked, &MainWindow::applySize);
    On(controlBar->startScreenButton(), &QPushButton::clicked, &MainWindow::showStartScreen);
    On(controlBar->settingsButton(), &QPushButton::clicked, &MainWindow::editSettings);
    On(scrollTimer, &QTimer::timeout, &MainWindow::scrollOnTick);
    On(openFileAction, &QAction::triggered, &MainWindow::openFile);
    On(savePngAction, &QAction::triggered, &MainWindow::savePng);
    On(sauceInfoAction, &QAction::triggered, &MainWindow::showSauceInfo);
    On(scrollAction, &QAction::triggered, &MainWindow::startScrolling);
    On(pictureOpenFileAction, &QAction::triggered, &MainWindow::openFile);
    On(sauceDataAction, &QAction::triggered, &MainWindow::showListedSauce);
    On(asArtAsksAction, &QAction::triggered, &MainWindow::toggleAsArtAsks);
    connect(defaultPaletteAction, &QAction::triggered, this,
            [this] { Guarded([this] { choosePalette(defaultPaletteAction); }); });

    drawingSurface->OnPaint = [this](QPainter& Canvas) { paintDrawing(Canvas); };
    drawingSurface->OnDblClick = [this] { Guarded([this] { editArtText(); }); };
    drawingSurface->OnMouseWheel = [this] { stopScrolling(); };
    viewFrame->OnMouseDown = [this](Qt::MouseButton Button, QPoint At) {
        frameMouseDown(Button, At);
    };
    auto PopUp = [](QWidget* Control, QMenu* Menu) {
        Control->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(Control, &QWidget::customContextMenuRequested, Menu,
                         [Control, Menu](QPoint At) { Menu->popup(Control->mapToGlobal(At)); });
    };
    PopUp(drawingSurface, viewMenu);
    PopUp(pictureBox, pictureMenu);
    PopUp(fileList, fileListMenu);
    folderList->installEventFilter(this);
    fileList->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            if (Watched == folderList) Guarded([this] { folderListKeyPress('\r'); });
            if (Watched == fileList) Guarded([this] { fileListKeyPress('\r'); });
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void MainWindow::closeEvent(QCloseEvent* Event) {
    Guarded([this] { saveOnClose(); });
    QMainWindow::closeEvent(Event);
}
