/*
 * Runs one modal editor for three jobs: editing a file, viewing text that cannot be edited, and
 * showing lines in white on black. Each job fills the memo, sets its state and then blocks in
 * ShowFromTheStart until the dialog closes. Keys typed in the memo come through the event filter
 * and other keys through the dialog; Escape and the close button both lead to reject, where
 * FormClose may save and decides whether closing goes ahead. The target file and the changed flag
 * are globals, while Encode and OnSaved belong to the form and are reset after each edit.
 */
#include "viewtext.h"
#include "busycursor.h"
#include "errorreport.h"
#include "prompts.h"
#include "savefile.h"
#include "unit1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;
std::string EditFileName;
bool TextChanged = false;

namespace {

constexpr QSize DesignedSize(622, 240);
constexpr QPoint DesignedPosition(415, 304);
constexpr char16_t Escape = 27;

// The keys that produce a character: printable text, Enter, Backspace and Escape; Delete does not.
bool ProducesCharacter(const QKeyEvent* Event) {
    const QString Text = Event->text();
    return !Text.isEmpty() && Text != QString(QChar(0x7F));
}

} // namespace

QByteArray PlainLines(const QString& Text) {
    return Text.toUtf8();
}

QString TForm2::MemoText() const {
    // The raw text: the plain text would turn no-break spaces (code page 437's byte 255) into
    // spaces. Blocks are separated by paragraph separators there.
    return Memo1->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
}

TForm2::TForm2(QWidget* Parent) : QDialog(Parent) {
    // The newest form takes the global pointer over.
    Form2 = this;
    setObjectName("Form2");
    setWindowTitle(Caption);
    setModal(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->installEventFilter(this);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Memo1);
    Encode = PlainLines;
    resize(DesignedSize);
    move(DesignedPosition);
    SetSizeable(false);
}

TForm2::~TForm2() {
    // An older form destroyed after a newer one was made leaves the pointer to the newer one
    // alone.
    if (Form2 == this) Form2 = nullptr;
}

void TForm2::SetSizeable(bool Sizeable) {
    if (Sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void TForm2::ShowReadOnly(const QStringList& Lines, QSize Size) {
    // The constructor fixed the frame, so the limits must be lifted before resize can reach Size;
    // the frame is then fixed again at that size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(Size);
    SetSizeable(false);
    QPalette WhiteOnBlack = Memo1->palette();
    WhiteOnBlack.setColor(QPalette::Base, Qt::black);
    WhiteOnBlack.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(WhiteOnBlack);
    Memo1->clear();
    for (const QString& Line : Lines)
        Memo1->appendPlainText(Line);
    // The read-only state, not EditFileName, prevents a save here: the name from an earlier edit
    // may still be set, and FormClose checks both.
    Memo1->setReadOnly(true);
    ShowFromTheStart();
    Memo1->setReadOnly(false);
    Memo1->clear();
    Memo1->setPalette(QPalette());
    SetSizeable(true);
}

void TForm2::EditFile(const std::string& FileName, const QString& Text, Encoder Encode_,
                      std::function<void()> Saved) {
    Memo1->clear();
    Memo1->setPlainText(Text);
    SetSizeable(true);
    EditFileName = FileName;
    Memo1->setReadOnly(false);
    Encode = std::move(Encode_);
    OnSaved = std::move(Saved);
    ShowFromTheStart();
    OnSaved = nullptr;
    // Back to the default, so the form does not keep an encoder made for a finished job.
    Encode = PlainLines;
}

void TForm2::ViewText(const QString& Text, const QString& Why) {
    Memo1->clear();
    Memo1->setPlainText(Text);
    SetSizeable(true);
    // Drops the name left by an earlier edit, so this text has no file it could be written to.
    EditFileName.clear();
    Memo1->setReadOnly(true);
    setWindowTitle(QString(Caption) + " (read-only: " + Why + ")");
    ShowFromTheStart();
    setWindowTitle(Caption);
    Memo1->setReadOnly(false);
}

void TForm2::ShowFromTheStart() {
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->ensureCursorVisible();
    Memo1->horizontalScrollBar()->setValue(0);
    exec();
}

void TForm2::FormShow() {
    // Tested from left to right, so no null pointer is followed; if one is null the form keeps the
    // font it has.
    if (Form1 && Form1->AnsiBox && Form1->AnsiBox->FFont) setFont(*Form1->AnsiBox->FFont);
}

void TForm2::Memo1KeyPress(QChar& Key) {
    TextChanged = true;
    if (Key == QChar(Escape)) {
        Key = QChar(0);
        reject();
    }
}

void TForm2::FormKeyPress(QChar& Key) {
    if (Key == QChar(Escape)) {
        Key = QChar(0);
        reject();
    }
}

bool TForm2::FormClose() {
    // The cheap tests run first, and the user is asked only when all three hold.
    if (TextChanged && !EditFileName.empty() && !Memo1->isReadOnly() &&
        Prompts().AskYesNo(this, "Text Changed", "Save changes?")) {
        try {
            BusyCursor Busy{this, Memo1};
            // The text is encoded before the write begins, so an encoder that throws leaves the
            // file as it was.
            WriteWholeFile(EditFileName, Encode(MemoText()));
        } catch (const std::exception& Error) {
            ReportError(Error); // the dialog stays open with its text, still changed
            return false;
        }
        // Done before the callback, which may look at the global flag.
        TextChanged = false;
        if (OnSaved) Guarded(OnSaved);
    }
    // Also reached when the user declines the save: the typed text is given up and the next
    // showing starts unchanged.
    TextChanged = false;
    return true;
}

void TForm2::showEvent(QShowEvent* Event) {
    FormShow();
    QDialog::showEvent(Event);
    Memo1->setFocus();
}

void TForm2::keyPressEvent(QKeyEvent* Event) {
    QChar Key = Event->text().isEmpty() ? QChar(0) : Event->text().front();
    FormKeyPress(Key);
    // A zero here is Escape, already dealt with, or a key that has no text; neither goes on to
    // QDialog.
    if (Key != QChar(0)) QDialog::keyPressEvent(Event);
}

bool TForm2::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Memo1 && Event->type() == QEvent::KeyPress) {
        auto* Press = static_cast<QKeyEvent*>(Event);
        if (ProducesCharacter(Press)) {
            QChar Key = Press->text().front();
            Memo1KeyPress(Key);
            if (Key == QChar(0)) return true; // swallowed
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TForm2::closeEvent(QCloseEvent* Event) {
    // Keeps Qt from closing the window by itself, so a failed save can leave it open.
    Event->ignore();
    reject();
}

void TForm2::reject() {
    // QDialog::reject hides the form and ends the exec call in ShowFromTheStart.
    if (FormClose()) QDialog::reject();
}
