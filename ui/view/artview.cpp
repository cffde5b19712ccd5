// The view of the art or a picture.
#include "artview.h"
#include "icons.h"
#include "nametext.h"
#include "settingsfile.h"
#include "tansiscreenpaintbox.h"

#include <QActionGroup>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int ViewFontPixels = 24;
constexpr int ScrollStep = 33; // pixels a line of the scroll bar
// Pixels a tick of auto-scroll, at each pace.
int ScrollStepPixels(ScrollPace Pace) {
    switch (Pace) {
    case ScrollPace::Slow: return 1;
    case ScrollPace::Fast: return 6;
    case ScrollPace::Medium: break;
    }
    return 2;
}
// A phase of blinking: VGA showed and hid blinking characters every 16 frames of 70 a second.
constexpr int BlinkPhaseMs = 229;
// Before anything is drawn the surface is empty: no scroll bars on an empty view.
constexpr QSize SurfaceSize(0, 0);

// The pixel size holds only until setFontSize, whose point size takes its place in the font.
QFont ConsoleFont() {
    QFont Font(DefaultFontName);
    Font.setPixelSize(ViewFontPixels);
    return Font;
}

// Hands back the pointer with its own type, so that a widget can be made, named and stored in one
// expression.
template <class Object> Object* Named(Object* O, const char* Name) {
    O->setObjectName(Name);
    return O;
}

// A menu caption shows "&" as itself, not as a shortcut mark.
QString MenuCaption(const std::string& Name) {
    return ToQString(Name).replace('&', "&&");
}

// The custom policy makes Qt emit a signal instead of asking the widget for a menu. The point
// arrives in Control's coordinates and popup wants the screen's, hence the mapping.
void PopUp(QWidget* Control, QMenu* Menu) {
    Control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Control, &QWidget::customContextMenuRequested, Menu,
                     [Control, Menu](QPoint At) { Menu->popup(Control->mapToGlobal(At)); });
}

} // namespace

ArtView::ArtView(QWidget* Parent) : QWidget(Parent) {
    setObjectName("viewPane");
    setFont(ConsoleFont());
    Frame = Named(new ViewFrame(this), "viewFrame");
    Frame->verticalScrollBar()->setSingleStep(ScrollStep);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(Frame);
    Surface = Named(new DrawingSurface(Frame->Content()), "drawingSurface");
    Surface->setGeometry(QRect(QPoint(0, 0), SurfaceSize));
    Surface->setFont(ConsoleFont());
    Surface->setFocusPolicy(Qt::ClickFocus); // a click on the art gives the keys to the view
    // Focus given to the surface lands on the frame, so the keys reach the widget that scrolls.
    Surface->setFocusProxy(Frame);
    Picture = Named(new PictureBox(Frame->Content()), "pictureBox");
    Picture->move(0, 0);
    Picture->SetPicture(ProgramIcon(256));
    Picture->hide();
    Picture->setFocusPolicy(Qt::ClickFocus);
    Picture->setFocusProxy(Frame);
    Frame->FitContent();
    // The menus come before the connections below: Entries.Scroll, ViewMenu and PictureMenu are
    // null until this has run.
    createMenus();
    Timer = Named(new QTimer(this), "scrollTimer");
    Timer->setInterval(DefaultScrollSpeed);
    connect(Timer, &QTimer::timeout, this, [this] { scrollOnTick(); });
    connect(Entries.Scroll, &QAction::triggered, this, [this] { startScrolling(); });
    BlinkTimer = Named(new QTimer(this), "blinkTimer");
    BlinkTimer->setInterval(BlinkPhaseMs);
    connect(BlinkTimer, &QTimer::timeout, this, [this] { blinkOnTick(); });

    Surface->OnPaint = [this](QPainter& Canvas) { paintDrawing(Canvas); };
    // OnEditText is looked up at each double click, so the window may set or replace it after the
    // view is made.
    Surface->OnDblClick = [this] {
        if (OnEditText) OnEditText();
    };
    // A turn of the wheel ends auto-scroll; otherwise the next tick would go on moving the view
    // against the user.
    Surface->OnMouseWheel = [this] { stopScrolling(); };
    Frame->OnMouseDown = [this](Qt::MouseButton Button, QPoint At) { frameMouseDown(Button, At); };
    PopUp(Surface, ViewMenu);
    PopUp(Picture, PictureMenu);
}

// Entries appear in the order they are added. "Default" has to stay the last one of the view's
// menu, because setPaletteEntries appends the palettes at the end.
void ArtView::createMenus() {
    ViewMenu = Named(new QMenu(this), "viewMenu");
    Entries.OpenFile = Named(ViewMenu->addAction("Open File"), "openFileAction");
    Entries.SavePng = Named(ViewMenu->addAction("Save as PNG"), "savePngAction");
    Entries.Copy = Named(ViewMenu->addAction("Copy"), "copyAction");
    Entries.SauceInfo = Named(ViewMenu->addAction("Show SAUCE Info"), "sauceInfoAction");
    Entries.Scroll = Named(ViewMenu->addAction("Scroll"), "scrollAction");
    createScrollSpeedMenu();
    Entries.Play = Named(ViewMenu->addAction("Play"), "playAction");
    Entries.PlaySpeed = Named(ViewMenu->addMenu("Play Speed"), "playSpeedMenu");
    Entries.PlaySpeed->menuAction()->setObjectName("playSpeedAction");
    Entries.Slideshow = Named(ViewMenu->addAction("Slideshow"), "slideshowAction");
    Entries.Shuffle = Named(ViewMenu->addAction("Shuffle"), "shuffleAction");
    Entries.Shuffle->setCheckable(true);
    createZoomMenu();
    Entries.AsArtAsks = Named(ViewMenu->addAction("Draw as the art asks"), "asArtAsksAction");
    Entries.AsArtAsks->setCheckable(true);
    Named(ViewMenu->addSeparator(), "paletteSeparator");
    Entries.DefaultPalette = Named(ViewMenu->addAction("Default"), "defaultPaletteAction");
    PictureMenu = Named(new QMenu(this), "pictureMenu");
    Entries.PictureOpenFile = Named(PictureMenu->addAction("Open File"), "pictureOpenFileAction");
}

void ArtView::createScrollSpeedMenu() {
    Entries.ScrollSpeed = Named(ViewMenu->addMenu("Scroll Speed"), "scrollSpeedMenu");
    Entries.ScrollSpeed->menuAction()->setObjectName("scrollSpeedAction");
    // The group is exclusive by default: checking one pace unchecks the one before.
    auto* Choice = new QActionGroup(Entries.ScrollSpeed);
    struct Speed {
        ScrollPace Pace;
        const char* Caption;
    };
    for (const Speed S : {Speed{ScrollPace::Slow, "Slow"}, Speed{ScrollPace::Medium, "Medium"},
                          Speed{ScrollPace::Fast, "Fast"}}) {
        QAction* Entry = Entries.ScrollSpeed->addAction(S.Caption);
        Entry->setCheckable(true);
        Entry->setData(int(S.Pace));
        Choice->addAction(Entry);
        // Qt emits triggered for a pick but not for setChecked, so a pace set from code through
        // setScrollPace never reaches OnPaceChosen.
        connect(Entry, &QAction::triggered, this, [this, Pace = S.Pace] {
            setScrollPace(Pace);
            if (OnPaceChosen) OnPaceChosen(Pace);
        });
    }
    // Comes after the loop, since setScrollPace ticks the entry whose data matches and needs the
    // entries to exist.
    setScrollPace(ScrollPace::Medium);
}

void ArtView::createZoomMenu() {
    QMenu* Zoom = Named(ViewMenu->addMenu("Zoom"), "zoomMenu");
    Zoom->menuAction()->setObjectName("zoomAction");
    Entries.ZoomIn = Named(Zoom->addAction("Zoom In"), "zoomInAction");
    Entries.ZoomOut = Named(Zoom->addAction("Zoom Out"), "zoomOutAction");
    Entries.SettingsSize = Named(Zoom->addAction("Size of the Settings"), "settingsSizeAction");
    Entries.FitWidth = Named(Zoom->addAction("Fit width"), "fitWidthAction");
}

void ArtView::setScrollPace(ScrollPace Chosen) {
    Pace = Chosen;
    for (QAction* Entry : Entries.ScrollSpeed->actions())
        Entry->setChecked(Entry->data().toInt() == int(Chosen));
}

// Replaces the earlier palette entries. Chosen is copied into each connection, so the caller's
// function need not outlive the call, but it must not be empty, as it is called unchecked.
void ArtView::setPaletteEntries(const std::vector<std::string>& Names,
                                const std::function<void(QAction*)>& Chosen) {
    // Deleting an action also takes it out of the menu. The list is cleared right after, so that
    // no pointer to a deleted entry stays behind.
    for (QAction* Entry : PaletteEntries)
        delete Entry;
    PaletteEntries.clear();
    for (const std::string& Palette : Names) {
        QAction* Entry = ViewMenu->addAction(MenuCaption(Palette));
        // The data keeps the plain name for Chosen to read: a palette "A&B" has the caption "A&&B"
        // but the data "A&B".
        Entry->setData(ToQString(Palette));
        connect(Entry, &QAction::triggered, this, [Chosen, Entry] { Chosen(Entry); });
        PaletteEntries.push_back(Entry);
    }
}

// The drawing at (0, 0), unscaled; only the part that needs painting is drawn: art from the cells,
// tile by tile, the start screen from its bitmap.
void ArtView::paintDrawing(QPainter& Canvas) {
    if (!Engine_) return;
    // The surface clips its painter to the exposed area, which is then all that is drawn. A canvas
    // without a clip gets the whole drawing. Fractional clip edges are rounded outwards, so no
    // edge pixel is missed.
    const QRect Needed = Canvas.hasClipping() ? Canvas.clipBoundingRect().toAlignedRect()
                                              : QRect(QPoint(0, 0), Engine_->DrawingSize());
    if (Engine_->DrawnOnDemand())
        Tiles.Paint(Canvas, Needed, *Engine_);
    else
        Canvas.drawImage(Needed.topLeft(), Engine_->Bitmap(), Needed);
}

// Each font is copied and only its size changed, so the family stays. The cast gives both pointers
// one type, which the braced list needs.
void ArtView::setFontSize(int Size) {
    for (QWidget* Holder : {static_cast<QWidget*>(Surface), static_cast<QWidget*>(Frame)}) {
        QFont Sized = Holder->font();
        Sized.setPointSize(Size);
        Holder->setFont(Sized);
    }
}

// An engine must be set. repaint draws before it returns, where update would wait for the event
// loop.
void ArtView::showDrawing() {
    Surface->resize(Engine_->DrawingSize());
    Frame->FitContent();
    Surface->repaint();
    updateBlinking();
}

void ArtView::redrawArea(const QRect& Area) {
    // Growing art changes the size now and then, while blinking leaves it alone; the frame is
    // fitted again only when the size differs.
    if (Surface->size() != Engine_->DrawingSize()) {
        Surface->resize(Engine_->DrawingSize());
        Frame->FitContent();
    }
    // The tiles under Area are given up along with the repaint request, as a paint could otherwise
    // show them as they were before the change.
    Tiles.Invalidate(Area);
    Surface->update(Area);
}

// The top is checked first, so rows starting above the view are brought to its upper edge. QRect's
// bottom is the last row inside, hence the 1: with the bar at 0, a height of 400 and a bottom of
// 415, the bar goes to 16 and rows 16 to 415 show.
void ArtView::followRows(const QRect& Area) {
    QScrollBar* Bar = Frame->verticalScrollBar();
    const int Height = Frame->viewport()->height();
    if (Area.top() < Bar->value())
        Bar->setValue(Area.top());
    else if (Area.bottom() >= Bar->value() + Height)
        Bar->setValue(Area.bottom() + 1 - Height);
}

// Call it again whenever one of these conditions may have changed, since the timer starts only
// here.
void ArtView::updateBlinking() {
    const bool Blinking = Engine_ && Engine_->DrawnOnDemand() && Engine_->FAsArtAsks &&
                          Engine_->Blinks() && !Engine_->BlinkingAreas().empty();
    if (Blinking) {
        // Starting a running QTimer begins its interval anew; calls coming faster than a phase
        // would then keep the tick from ever firing.
        if (!BlinkTimer->isActive()) BlinkTimer->start();
        return;
    }
    BlinkTimer->stop();
    // Blinking may stop in the hidden phase; the flag is put back so that later drawing shows
    // those characters.
    if (Engine_) Engine_->FBlinkHidden = false;
}

// The other phase: only the areas of blinking cells are drawn again.
void ArtView::blinkOnTick() {
    // The engine may have been released or have turned to a bitmap while the timer ran;
    // updateBlinking then finds its condition false and stops the timer.
    if (!Engine_ || !Engine_->DrawnOnDemand()) {
        updateBlinking();
        return;
    }
    // The phase turns before the areas are redrawn, because the engine is to draw them in the new
    // one.
    Engine_->FBlinkHidden = !Engine_->FBlinkHidden;
    for (const QRect& Area : Engine_->BlinkingAreas())
        redrawArea(Area);
}

void ArtView::showArt() {
    Picture->hide();
    Surface->show();
    Frame->FitContent();
}

// The picture is read before anything changes: one that cannot be read leaves the view as it was.
void ArtView::showPicture(const std::string& FileName, const EntryBytes& Entry) {
    // Both loads come before the hide and show below, so an exception from them skips the switch.
    // The entry's bytes are copied into the QByteArray.
    if (Entry)
        Picture->LoadFromBytes(FileName, QByteArray(reinterpret_cast<const char*>(Entry->data()),
                                                    qsizetype(Entry->size())));
    else
        Picture->LoadFromFile(FileName);
    Surface->hide();
    Picture->show();
    Frame->FitContent();
}

bool ArtView::pictureOnView() const {
    // Asks whether the box is shown within the frame, so the answer holds even while the window
    // itself is hidden.
    return Picture->isVisibleTo(Frame);
}

// The bar limits the value to its maximum, so the end is told by the position asked for. At medium
// pace with a maximum of 100, a tick from 98 asks for 100 and goes on; the next asks for 102,
// which stops the timer and calls OnScrolledDown.
void ArtView::scrollOnTick() {
    QScrollBar* Bar = Frame->verticalScrollBar();
    const int Position = Bar->value() + ScrollStepPixels(Pace);
    Bar->setValue(Position);
    if (Bar->maximum() >= Position) return;
    Timer->stop();
    // The timer is already stopped here, so the handler may start it again for the next art.
    if (OnScrolledDown) OnScrolledDown();
}

// GlobalPos is in screen coordinates, as popup takes it.
void ArtView::frameMouseDown(Qt::MouseButton Button, QPoint GlobalPos) {
    // The keys go to the view, as a click on the art gives them: the key after the menu is the
    // view's, not the list's that had the focus.
    Frame->setFocus(Qt::MouseFocusReason);
    if (Button == Qt::RightButton && Picture->isVisible()) PictureMenu->popup(GlobalPos);
    if (Surface->isVisible()) ViewMenu->popup(GlobalPos);
}
