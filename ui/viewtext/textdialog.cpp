// The text dialog.
#include "textdialog.h"
#include "busycursor.h"
#include "errorreport.h"
#include "prompts.h"
#include "savefile.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize DesignedSize(622, 240);
constexpr QPoint DesignedPosition(415, 304);
constexpr QSize MinimumReadOnlySize(400, 200);
constexpr char16_t Escape = 27;

// The keys that produce a character: printable text, Enter, Backspace and Escape; Delete does not.
bool ProducesCharacter(const QKeyEvent* Event) {
    // A key such as an arrow gives empty text, while Delete gives the single character 0x7F, so
    // both tests are needed.
    const QString Text = Event->text();
    return !Text.isEmpty() && Text != QString(QChar(0x7F));
}

} // namespace

QByteArray PlainLines(const QString& Text) {
    return Text.toUtf8();
}

QString TextDialog::text() const {
    // The raw text: the plain text would turn no-break spaces (code page 437's byte 255) into
    // spaces. Blocks are separated by paragraph separators there.
    return Editor->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
}

TextDialog::TextDialog(QWidget* Parent) : QDialog(Parent) {
    setObjectName("textDialog");
    setWindowTitle(Caption);
    setModal(true);
    Editor = new QPlainTextEdit(this);
    Editor->setObjectName("editor");
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sees each key press before the editor handles it. Without it typedInEditor would
    // not run, so typing would not set Changed.
    Editor->installEventFilter(this);
    SummaryLine = new QLabel(this);
    SummaryLine->setObjectName("summaryLine");
    SummaryLine->setContentsMargins(6, 4, 6, 4);
    SummaryLine->hide();
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    Layout->addWidget(SummaryLine);
    Layout->addWidget(Editor);
    // An encoder is in place from the start, so a save to a name given through setSaveTarget has
    // one to call even before editFile has run.
    Encode = PlainLines;
    resize(DesignedSize);
    move(DesignedPosition);
    // Comes after resize, because the frame is fixed at whatever size it has at that moment, here
    // 622 × 240.
    setSizeable(false);
}

void TextDialog::setSizeable(bool Sizeable) {
    if (Sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // Sets both the minimum and the maximum to the current size, so a later resize has no
        // effect until setSizeable(true) lifts them.
        setFixedSize(size());
    }
}

// Blocks in showFromTheStart until the dialog closes; the lines after that call undo the changes
// made for this showing. SaveTarget is left alone, since the read-only editor already keeps
// finishEditing from offering a save.
void TextDialog::showReadOnly(const QString& Title, const QStringList& Lines,
                              const QString& Summary) {
    const QFont Font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QSize Before = size();
    // The size limits go first, or a frame still fixed at 622 × 240 would hold the resize below to
    // that size.
    setSizeable(true);
    resize(sizeFor(Lines, Font));
    QPalette WhiteOnBlack = Editor->palette();
    WhiteOnBlack.setColor(QPalette::Base, Qt::black);
    WhiteOnBlack.setColor(QPalette::Text, Qt::white);
    Editor->setPalette(WhiteOnBlack);
    Editor->clear();
    for (const QString& Line : Lines)
        Editor->appendPlainText(Line);
    Editor->setReadOnly(true);
    setWindowTitle(Title);
    SummaryLine->setText(Summary);
    SummaryLine->setVisible(!Summary.isEmpty());
    // Set before the dialog is shown, because showEvent would otherwise replace the fixed-width
    // font with TextFont, and the size worked out from that font would no longer match.
    Readable = true;
    setFont(Font);
    showFromTheStart();
    Readable = false;
    SummaryLine->hide();
    setWindowTitle(Caption);
    resize(Before);
    Editor->setReadOnly(false);
    Editor->clear();
    // An empty palette drops the editor's own colours, so it takes the inherited ones again.
    Editor->setPalette(QPalette());
}

// The lines whole, with the editor's margins and room for its scroll bars, within most of the
// screen and no smaller than a small dialog.
QSize TextDialog::sizeFor(const QStringList& Lines, const QFont& Font) const {
    const QFontMetrics Metrics(Font);
    int Widest = 0;
    for (const QString& Line : Lines)
        Widest = std::max(Widest, Metrics.horizontalAdvance(Line));
    // Frame and document margin count on both sides; the scroll bar's thickness and 8 spare pixels
    // are added once.
    const int Margins = 2 * (Editor->frameWidth() + int(Editor->document()->documentMargin())) +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // Three lines more than the text has: 20 lines at a spacing of 15 give 23 × 15 = 345 pixels
    // plus Margins.
    const QSize Wanted(Widest + Margins, int(Lines.size() + 3) * Metrics.lineSpacing() + Margins);
    const QSize Screen =
        screen() ? screen()->availableGeometry().size() * 9 / 10 : QSize(1024, 768);
    // The screen limit is applied last and wins over the minimum. A wish of 300 × 150 grows to 400
    // × 200, and one 3000 wide shrinks to 1728 where 1920 pixels are available.
    return Wanted.expandedTo(MinimumReadOnlySize).boundedTo(Screen);
}

void TextDialog::editFile(const std::string& FileName, const QString& Text, Encoder Encode_,
                          std::function<void()> Saved) {
    Editor->clear();
    // Filling the editor from code does not set Changed; only key presses caught by eventFilter
    // do.
    Editor->setPlainText(Text);
    setSizeable(true);
    SaveTarget = FileName;
    Editor->setReadOnly(false);
    Encode = std::move(Encode_);
    OnSaved = std::move(Saved);
    showFromTheStart();
    // Both go back once the dialog has closed, so a later showing cannot run this job's callback
    // or encoder.
    OnSaved = nullptr;
    Encode = PlainLines;
}

void TextDialog::viewText(const QString& Text, const QString& Why) {
    Editor->clear();
    Editor->setPlainText(Text);
    setSizeable(true);
    // With no target and a read-only editor, finishEditing closes without asking, even if keys
    // were pressed.
    SaveTarget.clear();
    Editor->setReadOnly(true);
    setWindowTitle(QString(Caption) + " (read-only: " + Why + ")");
    showFromTheStart();
    setWindowTitle(Caption);
    Editor->setReadOnly(false);
}

void TextDialog::showFromTheStart() {
    Editor->moveCursor(QTextCursor::Start);
    Editor->ensureCursorVisible();
    Editor->horizontalScrollBar()->setValue(0);
    exec();
}

void TextDialog::typedInEditor(QChar& Key) {
    Changed = true;
    if (Key == QChar(Escape)) {
        // Zero tells eventFilter to keep the key from the editor. That holds even when reject
        // leaves the dialog open after a failed save.
        Key = QChar(0);
        reject();
    }
}

void TextDialog::typedInDialog(QChar& Key) {
    if (Key == QChar(Escape)) {
        Key = QChar(0);
        reject();
    }
}

// The question comes last in the condition, so it is put only for typed text that has a target and
// can be edited. Answering no skips the save, clears Changed and lets the dialog close.
bool TextDialog::finishEditing() {
    if (Changed && !SaveTarget.empty() && !Editor->isReadOnly() &&
        Prompts().AskYesNo(this, "Text Changed", "Save changes?")) {
        try {
            BusyCursor Busy{this, Editor};
            // Encode runs before WriteWholeFile is entered, so text that cannot be encoded throws
            // while the file is still untouched. Busy is destroyed before the handler below
            // reports the error.
            WriteWholeFile(SaveTarget, Encode(text()));
        } catch (const std::exception& Error) {
            ReportError(Error); // the dialog stays open with its text, still changed
            return false;
        }
        // Cleared before OnSaved runs, so the callback already sees the text as saved. Guarded
        // keeps a failure in the callback apart from the save, which has succeeded by then.
        Changed = false;
        if (OnSaved) Guarded(OnSaved);
    }
    Changed = false;
    return true;
}

void TextDialog::showEvent(QShowEvent* Event) {
    // The pointer is read at each opening, so a font changed since the last one is picked up here.
    if (TextFont && !Readable) setFont(*TextFont);
    QDialog::showEvent(Event);
    Editor->setFocus();
}

void TextDialog::keyPressEvent(QKeyEvent* Event) {
    QChar Key = Event->text().isEmpty() ? QChar(0) : Event->text().front();
    typedInDialog(Key);
    // Escape has become 0 by now and must not reach QDialog, which would call reject a second
    // time. A key without text is 0 too and also stops here.
    if (Key != QChar(0)) QDialog::keyPressEvent(Event);
}

bool TextDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Editor && Event->type() == QEvent::KeyPress) {
        auto* Press = static_cast<QKeyEvent*>(Event);
        if (ProducesCharacter(Press)) {
            QChar Key = Press->text().front();
            typedInEditor(Key);
            if (Key == QChar(0)) return true; // swallowed
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TextDialog::closeEvent(QCloseEvent* Event) {
    // The event is refused, and reject alone decides: it hides the dialog, or leaves it open when
    // the save failed.
    Event->ignore();
    reject();
}

void TextDialog::reject() {
    if (finishEditing()) QDialog::reject();
}
