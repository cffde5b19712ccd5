// The slideshow: the file list's pieces in turn, their credits over the view, each scrolled down.
#include "slideshow.h"
#include "artview.h"
#include "browser.h"
#include "cellexport.h"
#include "errorreport.h"
#include "onview.h"
#include "sauceinfo.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <random>

namespace {

constexpr int CreditsMargin = 12;

QString FieldText(const auto& Field) {
    return QString::fromStdString(SauceFieldText(std::string_view(Field.data(), Field.size())));
}

// "Title", then "Author / Group", each line where the record gives it.
QString CreditsOf(const RecSauceInfo& Sauce) {
    const QString Title = FieldText(Sauce.Title);
    QStringList Makers;
    for (const QString& Maker : {FieldText(Sauce.Author), FieldText(Sauce.Group)})
        if (!Maker.trimmed().isEmpty()) Makers << Maker.trimmed();
    QStringList Lines;
    if (!Title.trimmed().isEmpty()) Lines << Title.trimmed();
    if (!Makers.isEmpty()) Lines << Makers.join(" / ");
    return Lines.join('\n');
}

bool Stops(const QEvent* Event) {
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

} // namespace

Slideshow::Slideshow(ArtView& View_, Browser& Lists_, QStatusBar& Status_, const OnView& Shown_)
    : View(View_), Lists(Lists_), Status(Status_), Shown(Shown_) {
    Timer = new QTimer(this);
    Timer->setObjectName("slideshowTimer");
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, [this] { Guarded([this] { step(); }); });
    CreditsTimer = new QTimer(this);
    CreditsTimer->setSingleShot(true);
    CreditsTimer->setInterval(CreditsMs);
    Credits = new QLabel(&View);
    Credits->setObjectName("slideshowCredits");
    Credits->setTextFormat(Qt::PlainText);
    Credits->setStyleSheet("QLabel { background: rgba(0, 0, 0, 190); color: white;"
                           " padding: 8px 12px; border-radius: 4px; }");
    QFont Larger = QApplication::font();
    Larger.setPointSizeF(Larger.pointSizeF() * 1.4);
    Larger.setBold(true);
    Credits->setFont(Larger);
    Credits->hide();
    connect(CreditsTimer, &QTimer::timeout, Credits, &QWidget::hide);
    qApp->installEventFilter(this);
}

Slideshow::~Slideshow() {
    qApp->removeEventFilter(this);
}

// Rows of the file list that can be opened: from the chosen one on, or all of them shuffled.
std::vector<int> Slideshow::order() const {
    const QListWidget* List = Lists.fileList();
    const bool Shuffled = View.entries().Shuffle->isChecked();
    const int First = Shuffled ? 0 : std::max(0, List->currentRow());
    std::vector<int> Order;
    for (int Row = First; Row < List->count(); ++Row)
        if (List->item(Row)->flags() & Qt::ItemIsSelectable) Order.push_back(Row);
    if (Shuffled) std::shuffle(Order.begin(), Order.end(), std::mt19937(std::random_device()()));
    return Order;
}

void Slideshow::start() {
    stop();
    Rows = order();
    Next = 0;
    if (Rows.empty()) {
        Status.showMessage("The file list holds nothing to show", 4000);
        return;
    }
    Running = true;
    View.OnScrolledDown = [this] { scrolledDown(); };
    showNext();
}

void Slideshow::stop() {
    const bool Was = Running;
    Running = false;
    Timer->stop();
    CreditsTimer->stop();
    Credits->hide();
    if (!Was) return;
    View.stopScrolling();
    View.OnScrolledDown = nullptr;
    Status.showMessage("Slideshow stopped", 3000);
}

void Slideshow::step() {
    if (!Running) return;
    if (At == Stage::Top && !View.pictureOnView()) {
        At = Stage::Scrolling;
        View.startScrolling();
        return;
    }
    showNext();
}

void Slideshow::showNext() {
    Timer->stop();
    const QListWidget* List = Lists.fileList();
    while (Next < Rows.size() && Rows[Next] >= List->count())
        ++Next; // the list shrank under the show
    if (Next >= Rows.size()) {
        stop();
        Status.showMessage("Slideshow ended", 4000);
        return;
    }
    const size_t Number = ++Next;
    Lists.openRow(Rows[Number - 1]);
    if (!Running) return; // a message about the file stopped it
    Status.showMessage(
        QString("Slideshow: %1 of %2; any key or click stops it").arg(Number).arg(Rows.size()));
    showCredits();
    At = Stage::Top;
    Timer->start(View.pictureOnView() ? PictureMs : TopMs);
}

void Slideshow::showCredits() {
    const std::optional<RecSauceInfo> Sauce = ShownSauce(Shown);
    const QString Text = Sauce && !View.pictureOnView() ? CreditsOf(*Sauce) : QString();
    if (Text.isEmpty()) {
        Credits->hide();
        return;
    }
    Credits->setText(Text);
    Credits->adjustSize();
    placeCredits();
    Credits->show();
    Credits->raise();
    CreditsTimer->start();
}

// At the view's bottom left, where they stay while the window is fitted to the piece.
void Slideshow::placeCredits() {
    Credits->move(CreditsMargin, View.height() - Credits->height() - CreditsMargin);
}

void Slideshow::scrolledDown() {
    if (!Running || At != Stage::Scrolling) return;
    At = Stage::End;
    Timer->start(EndMs);
}

// While the show runs, any key, click or wheel stops it and goes no further; a message box of
// the show's own (a file that cannot be read) still gets its keys and clicks.
bool Slideshow::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == &View && Event->type() == QEvent::Resize) placeCredits();
    if (EatKey && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease)) {
        EatKey = false;
        return Event->type() == QEvent::KeyPress;
    }
    if (!Running || !Stops(Event) || !Watched->isWidgetType()) return false;
    stop();
    if (QApplication::activeModalWidget()) return false;
    if (Event->type() == QEvent::ShortcutOverride) {
        Event->accept(); // no shortcut acts on the key: its press comes next and ends here
        EatKey = true;
    }
    return true;
}
