// The component tree of the main window, its designed sizes, and the wiring of the handlers.
#include "errorreport.h"
#include "icons.h"
#include "settingsfile.h"
#include "textdialog.h"
#include "unit1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

TForm1* Form1 = nullptr;
std::string CurrentFile;
std::string CurrentDir;

namespace {

constexpr QSize DesignedSize(796, 600);
constexpr QPoint DesignedPosition(535, 260);
constexpr QSize MinimumSize(400, 600);
constexpr int SplitterWidth = 5;
constexpr int LeftPaneWidth = 158;
constexpr int FolderListHeight = 255;
constexpr int TopBarHeight = 42;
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

TForm1::TForm1(std::vector<std::string> CommandLine) : Arguments(std::move(CommandLine)) {
    Form1 = this;
    setObjectName("Form1");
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
    Splitter1->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    Splitter2->setSizes({FolderListHeight, Splitter2->height() - FolderListHeight - SplitterWidth});
    Dialog = new TextDialog(this);
    Dialog->setTextFont(&ScrollBox1->font()); // the font the art is drawn in
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateComponents() {
    StatusBar = Named(new QStatusBar(this), "StatusBar");
    StatusBar->setFixedHeight(StatusBarHeight);
    StatusBar->setSizeGripEnabled(false);
    StatusPanel0 = Named(new QLabel("Right Click for More..."), "StatusPanel0");
    StatusPanel0->setFixedWidth(180);
    StatusPanel1 = Named(new QLabel, "StatusPanel1");
    StatusPanel1->setFixedWidth(300);
    StatusBar->addWidget(StatusPanel0);
    StatusBar->addWidget(StatusPanel1);
    setStatusBar(StatusBar);

    Splitter1 = Named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);
    CreateLeftPane();
    Panel4 = Panel("Panel4");
    Splitter1->addWidget(Panel4);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    CreateTopBar();
    CreateView();
    auto* Column = new QVBoxLayout(Panel4);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(Panel1);
    Column->addWidget(Panel3, 1);
    CreateMenus();
    CreateShortcuts();
    CreateThumbnailGrid();
    Timer = Named(new QTimer(this), "Timer");
    Timer->setInterval(DefaultScrollSpeed);
}

void TForm1::CreateLeftPane() {
    Panel2 = Panel("Panel2");
    Panel2->setMinimumWidth(1);
    Splitter1->addWidget(Panel2);
    Splitter2 = Named(new QSplitter(Qt::Vertical), "Splitter2");
    Splitter2->setHandleWidth(SplitterWidth);
    Splitter2->setChildrenCollapsible(false);
    Fill(Panel2, Splitter2);
    Panel5 = Panel("Panel5");
    dirlist = Named(new QListWidget, "dirlist");
    dirlist->setIconSize(QSize(16, 16)); // the pack marks, no taller than a line
    Fill(Panel5, dirlist);
    Panel6 = Panel("Panel6");
    filelist = Named(new QListWidget, "filelist");
    Fill(Panel6, filelist);
    Splitter2->addWidget(Panel5);
    Splitter2->addWidget(Panel6);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({FolderListHeight, DesignedSize.height() - FolderListHeight});
}

void TForm1::CreateTopBar() {
    Panel1 = Named(new TTopBar(Panel4), "Panel1");
    Panel1->setFixedHeight(TopBarHeight);
    Panel1->resize(DesignedSize.width() - LeftPaneWidth - SplitterWidth, TopBarHeight);
    Button1 = Named(new QPushButton("Font", Panel1), "Button1");
    Button1->setGeometry(8, 7, 80, 31);
    SpinEdit1 = Named(new QSpinBox(Panel1), "SpinEdit1");
    SpinEdit1->setGeometry(96, 4, 58, 34);
    SpinEdit1->setRange(MinFontSize, MaxFontSize);
    SpinEdit1->setValue(DefaultFontSize);
    BitBtn1 = Named(new QPushButton("Apply", Panel1), "BitBtn1");
    BitBtn1->setGeometry(160, 7, 75, 30);
    BitBtn3 = Named(new QPushButton(Panel1), "BitBtn3");
    BitBtn3->setGeometry(546, 0, 40, 41);
    BitBtn3->setIcon(QuestionGlyph());
    BitBtn3->setIconSize(QSize(32, 32));
    BitBtn2 = Named(new QPushButton(Panel1), "BitBtn2");
    BitBtn2->setGeometry(589, 0, 40, 41);
    BitBtn2->setIcon(GearGlyph());
    BitBtn2->setIconSize(QSize(32, 32));
    Panel1->AnchorRight(BitBtn3);
    Panel1->AnchorRight(BitBtn2);
}

void TForm1::CreateView() {
    Panel3 = Panel("Panel3");
    Panel3->setFont(ConsoleFont());
    ScrollBox1 = Named(new TScrollBox(Panel3), "ScrollBox1");
    ScrollBox1->verticalScrollBar()->setSingleStep(ScrollStep);
    Fill(Panel3, ScrollBox1);
    PaintBox1 = Named(new TPaintBox(ScrollBox1->Content()), "PaintBox1");
    PaintBox1->setGeometry(0, 0, 713, 336);
    PaintBox1->setFont(ConsoleFont());
    PaintBox1->setFocusPolicy(Qt::ClickFocus); // a click on the art gives the keys to the view
    PaintBox1->setFocusProxy(ScrollBox1);
    Image1 = Named(new TImage(ScrollBox1->Content()), "Image1");
    Image1->move(0, 0);
    Image1->SetPicture(ProgramIcon(256));
    Image1->hide();
    Image1->setFocusPolicy(Qt::ClickFocus);
    Image1->setFocusProxy(ScrollBox1);
    ScrollBox1->FitContent();
}

void TForm1::CreateMenus() {
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    MenuItem1 = Named(PopupMenu1->addAction("Open File"), "MenuItem1");
    MenuItem2 = Named(PopupMenu1->addAction("Save as PNG"), "MenuItem2");
    MenuItem3 = Named(PopupMenu1->addAction("Show SAUCE Info"), "MenuItem3");
    MenuItem4 = Named(PopupMenu1->addAction("Scroll"), "MenuItem4");
    AsArtAsksAction = Named(PopupMenu1->addAction("Draw as the art asks"), "AsArtAsksAction");
    AsArtAsksAction->setCheckable(true);
    MenuItem5 = Named(PopupMenu1->addSeparator(), "MenuItem5");
    MenuItem6 = Named(PopupMenu1->addAction("Default"), "MenuItem6");
    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    MenuItem7 = Named(PopupMenu2->addAction("Open File"), "MenuItem7");
    PopupMenu3 = Named(new QMenu(this), "PopupMenu3");
    MenuItem8 = Named(PopupMenu3->addAction("SAUCE Data"), "MenuItem8");
}

void TForm1::WireHandlers() {
    auto On = [this](auto* Sender, auto Signal, auto Handler) {
        connect(Sender, Signal, this,
                [this, Handler] { Guarded([this, Handler] { (this->*Handler)(); }); });
    };
    On(dirlist, &QListWidget::itemClicked, &TForm1::dirlistClick);
    On(dirlist, &QListWidget::itemDoubleClicked, &TForm1::dirlistDblClick);
    On(filelist, &QListWidget::itemDoubleClicked, &TForm1::filelistDblClick);
    On(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    On(BitBtn1, &QPushButton::clicked, &TForm1::SpinEdit1EditingDone);
    On(BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    On(BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    On(Timer, &QTimer::timeout, &TForm1::TimerTimer);
    On(MenuItem1, &QAction::triggered, &TForm1::MenuItem1Click);
    On(MenuItem2, &QAction::triggered, &TForm1::MenuItem2Click);
    On(MenuItem3, &QAction::triggered, &TForm1::MenuItem3Click);
    On(MenuItem4, &QAction::triggered, &TForm1::MenuItem4Click);
    On(MenuItem7, &QAction::triggered, &TForm1::MenuItem1Click);
    On(MenuItem8, &QAction::triggered, &TForm1::MenuItem8Click);
    On(AsArtAsksAction, &QAction::triggered, &TForm1::AsArtAsksClick);
    connect(MenuItem6, &QAction::triggered, this,
            [this] { Guarded([this] { MenuItem6Click(MenuItem6); }); });

    PaintBox1->OnPaint = [this](QPainter& Canvas) { PaintBox1Paint(Canvas); };
    PaintBox1->OnClick = [this] { Guarded([this] { PaintBox1Click(); }); };
    PaintBox1->OnDblClick = [this] { Guarded([this] { PaintBox1DblClick(); }); };
    PaintBox1->OnMouseWheel = [this] {
        PaintBox1MouseWheel();
        PaintBox1MouseWheelDown();
    };
    ScrollBox1->OnMouseDown = [this](Qt::MouseButton Button, QPoint At) {
        ScrollBox1MouseDown(Button, At);
    };
    auto PopUp = [](QWidget* Control, QMenu* Menu) {
        Control->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(Control, &QWidget::customContextMenuRequested, Menu,
                         [Control, Menu](QPoint At) { Menu->popup(Control->mapToGlobal(At)); });
    };
    PopUp(PaintBox1, PopupMenu1);
    PopUp(Image1, PopupMenu2);
    PopUp(filelist, PopupMenu3);
    dirlist->installEventFilter(this);
    filelist->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            if (Watched == dirlist) Guarded([this] { dirlistKeyPress('\r'); });
            if (Watched == filelist) Guarded([this] { filelistKeyPress('\r'); });
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TForm1::closeEvent(QCloseEvent* Event) {
    Guarded([this] { FormClose(); });
    QMainWindow::closeEvent(Event);
}
