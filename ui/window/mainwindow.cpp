// The component tree of the main window, its designed sizes, the wiring of the parts to what the
// window does, start-up and closing.
#include "mainwindow.h"
#include "artactions.h"
#include "artplayer.h"
#include "elidedlabel.h"
#include "errorreport.h"
#include "fileopening.h"
#include "gripsplitter.h"
#include "icons.h"
#include "libraryadding.h"
#include "librarysearch.h"
#include "nametext.h"
#include "settingsfile.h"
#include "slideshow.h"
#include "textdialog.h"
#include "viewsettings.h"
#include "viewzoom.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr QSize DesignedSize(796, 600);
constexpr QPoint DesignedPosition(535, 260);
constexpr QSize MinimumSize(400, 600);
constexpr int SplitterWidth = 5;
constexpr int LeftPaneWidth = 220;    // room for a scene name of 24 letters or so
constexpr int DesignedBarWidth = 633; // the bar's controls are placed for this width
constexpr int StatusBarHeight = 19;

// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class Widget> Widget* Named(Widget* W, const char* Name) {
    W->setObjectName(Name);
    return W;
}

} // namespace

// The parts in the initialiser list are handed the window before its widgets exist, because
// CreateComponents runs only in the body.
MainWindow::MainWindow(std::vector<std::string> CommandLine)
    : opening(std::make_unique<FileOpening>(*this)),
      viewSettings(std::make_unique<ViewSettings>(*this)),
      artActions(std::make_unique<ArtActions>(*this)), zoom(std::make_unique<ViewZoom>(*this)),
      Arguments(std::move(CommandLine)) {
    setObjectName("mainWindow");
    Dialog = new TextDialog(this); // the parts that show text in it are given it
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon(256))));
    // The order is fixed: CreateComponents dereferences Dialog, and WireHandlers dereferences the
    // widgets and parts that CreateComponents makes.
    CreateComponents();
    WireHandlers();
    setMinimumSize(MinimumSize);
    setAcceptDrops(true);
    resize(DesignedSize);
    move(DesignedPosition);
    // Lay the components out now: start-up fits the window using their sizes before it is shown.
    layout()->activate();
    // Set again now that the layout has given the splitter its real width: 220 for the left pane
    // and 796 - 220 - 5 = 571 for the right.
    findChild<QSplitter*>("paneSplitter")
        ->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    browser->settleSplitter();
    // The dialog keeps this address rather than a copy, so the view frame must still exist
    // whenever the dialog opens.
    Dialog->setTextFont(&artView->viewFrame()->font()); // the font the art is drawn in
}

// Defined here, where the parts' headers are included, because unique_ptr needs the complete types
// to delete them.
MainWindow::~MainWindow() = default;

void MainWindow::CreateComponents() {
    statusLine = Named(new QStatusBar(this), "statusLine");
    statusLine->setFixedHeight(StatusBarHeight);
    statusLine->setSizeGripEnabled(false);
    auto* Hint = Named(new QLabel("Right Click for More..."), "hintLabel");
    Hint->setFixedWidth(180);
    // The folder the lists show, whole, or cut in the middle when the bar is too short for it.
    folderLabel = Named(new ElidedLabel, "folderLabel");
    statusLine->addWidget(Hint);
    // The stretch gives the label all the width the fixed hint leaves.
    statusLine->addWidget(folderLabel, 1);
    setStatusBar(statusLine);
    // Needs statusLine and Dialog to exist already, as both are passed by reference.
    libraryAdding = std::make_unique<LibraryAdding>(*this, *statusLine, *Dialog);

    auto* Panes = Named(new GripSplitter(Qt::Horizontal, this), "paneSplitter");
    Panes->setHandleWidth(SplitterWidth);
    // Dragging the handle can then narrow a pane only to its minimum, not hide it.
    Panes->setChildrenCollapsible(false);
    setCentralWidget(Panes);
    browser = new Browser(nullptr, Shown, DesignedSize.height());
    // Gives the browser its parent; it was created without one and from here on belongs to the
    // splitter.
    Panes->addWidget(browser);
    librarySearch = new LibrarySearch(*this);
    browser->placeAbove(librarySearch);
    auto* RightPane = Named(new QWidget, "rightPane");
    Panes->addWidget(RightPane);
    // The right pane takes the extra width when the window grows, while the left one keeps its
    // own.
    Panes->setStretchFactor(1, 1);
    Panes->setSizes({LeftPaneWidth, DesignedSize.width() - LeftPaneWidth - SplitterWidth});
    // Built at 633 so that the fixed positions of its controls fit; the layout then sets its real
    // width. In a pane of 571 the settings button moves from x 589 to 527, still four pixels from
    // the edge.
    controlBar = new ControlBar(RightPane, DesignedBarWidth);
    artView = new ArtView(RightPane);
    auto* Column = new QVBoxLayout(RightPane);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    Column->addWidget(controlBar);
    Column->addWidget(artView, 1);
    player = std::make_unique<ArtPlayer>(*this);
    // Comes after the view, the browser and the status line, since it takes references to all
    // three.
    slideshow = std::make_unique<Slideshow>(*artView, *browser, *statusLine, Shown);
    CreateShortcuts();
}

// Every click and entry of the parts, to what the window does; each handler is guarded, so that a
// failure is reported rather than ending the program.
void MainWindow::WireHandlers() {
    // Connects a signal to a member function that takes no arguments; values the signal carries,
    // such as the checked state of clicked, are dropped. The window is the context object, so the
    // connections end with it. Doer is captured as a plain pointer and must outlive the
    // connection.
    auto On = [this](auto* Sender, auto Signal, auto* Doer, auto Handler) {
        connect(Sender, Signal, this,
                [Doer, Handler] { Guarded([Doer, Handler] { (Doer->*Handler)(); }); });
    };
    ViewSettings* Settings = viewSettings.get();
    ArtActions* Actions = artActions.get();
    On(controlBar->fontButton(), &QPushButton::clicked, Settings, &ViewSettings::chooseFont);
    On(controlBar->applyButton(), &QPushButton::clicked, Settings, &ViewSettings::applySize);
    On(controlBar->startScreenButton(), &QPushButton::clicked, Actions,
       &ArtActions::showStartScreen);
    On(controlBar->settingsButton(), &QPushButton::clicked, Settings, &ViewSettings::editSettings);

    const ArtView::MenuEntries& Entries = artView->entries();
    On(Entries.OpenFile, &QAction::triggered, opening.get(), &FileOpening::openFile);
    On(Entries.PictureOpenFile, &QAction::triggered, opening.get(), &FileOpening::openFile);
    On(Entries.SavePng, &QAction::triggered, Actions, &ArtActions::savePng);
    On(Entries.Copy, &QAction::triggered, Actions, &ArtActions::copyToClipboard);
    On(Entries.Slideshow, &QAction::triggered, slideshow.get(), &Slideshow::start);
    On(Entries.ZoomIn, &QAction::triggered, zoom.get(), &ViewZoom::zoomIn);
    On(Entries.ZoomOut, &QAction::triggered, zoom.get(), &ViewZoom::zoomOut);
    On(Entries.SettingsSize, &QAction::triggered, zoom.get(), &ViewZoom::settingsSize);
    On(Entries.FitWidth, &QAction::triggered, zoom.get(), &ViewZoom::fitWidth);
    artView->viewFrame()->OnZoomWheel = [this](int Steps, QPoint At) {
        Guarded([this, Steps, At] { zoom->zoomBy(Steps, At); });
    };
    artView->OnPaceChosen = [Settings](ScrollPace Pace) {
        Guarded([Settings, Pace] { Settings->choosePace(Pace); });
    };
    On(Entries.SauceInfo, &QAction::triggered, Actions, &ArtActions::showSauceInfo);
    On(Entries.AsArtAsks, &QAction::triggered, Settings, &ViewSettings::toggleAsArtAsks);
    On(Entries.Play, &QAction::triggered, player.get(), &ArtPlayer::play);
    // Names only the speed; the other fields of the settings passed here keep their default
    // values.
    player->OnSpeedChosen = [](int Speed) {
        Guarded([Speed] { SaveSettings(SettingsLocation(), {.PlaySpeed = Speed}); });
    };
    // Connected directly, because choosePalette needs the action as an argument and On calls its
    // handlers without any.
    connect(Entries.DefaultPalette, &QAction::triggered, this, [this, Settings] {
        Guarded([this, Settings] { Settings->choosePalette(artView->entries().DefaultPalette); });
    });
    artView->OnEditText = [Actions] { Guarded([Actions] { Actions->editArtText(); }); };

    On(browser->sauceDataAction(), &QAction::triggered, Actions, &ArtActions::showListedSauce);
    browser->OnOpenFile = [this](const std::string& FileName) { opening->loadFile(FileName); };
    browser->OnOpenEntry = [this](const std::string& Name) { opening->loadPackEntry(Name); };
    browser->OnFolderShown = [this](const QString& Folder) {
        folderLabel->setText(Folder);
        // Set with each new folder, so the tooltip always matches the label's text.
        folderLabel->setToolTip(Folder); // whole, when the label cuts it
    };
    browser->OnAddToLibrary = [this](const std::string& Root) { libraryAdding->add(Root); };
    libraryAdding->OnLibraryChanged = [this](bool AfterNotice) {
        librarySearch->libraryChanged(AfterNotice);
    };
    // Connected directly too, since FitPaneToGrid needs the new state that toggled carries.
    connect(browser->thumbnailGrid().entry(), &QAction::toggled, this,
            [this](bool On) { Guarded([this, On] { FitPaneToGrid(On); }); });
}

// Separate from the constructor, and relies on the widgets made there. The engine and the settings
// are in place before any file is opened.
void MainWindow::start() {
    // The engine is given the address of the view frame's font, the same one the text dialog
    // reads.
    AnsiBox = std::make_unique<TANSIPaintbox>(&artView->viewFrame()->font());
    AnsiBox->ApplyFont();
    // The view gets a plain pointer; the window goes on owning the engine.
    artView->setEngine(AnsiBox.get());
    viewSettings->loadSettings();
    viewSettings->applyFontSize();
    Shown.Folder = WorkingFolder();
    // An empty result becomes the current directory, so the lists have a folder to show.
    if (Shown.Folder.empty()) Shown.Folder = ".";

    // Only the first argument is used. An empty one counts as none, and then the browser just
    // fills its lists.
    const std::string Argument = Arguments.empty() ? std::string() : Arguments.front();
    if (Argument.empty())
        browser->refill();
    else
        opening->openCommandLineFile(Argument);
    // Comes last, so that any size or place the steps above gave the window is taken into account.
    keepOnScreen();
}

void MainWindow::closeEvent(QCloseEvent* Event) {
    // Both activities are told to stop before the settings are saved and the window closes.
    slideshow->stop();
    libraryAdding->stop();
    // Guarded, so that a failed save is reported and the window still closes.
    Guarded([this] { viewSettings->saveOnClose(); });
    QMainWindow::closeEvent(Event);
}
