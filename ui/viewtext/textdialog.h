// The text dialog: one multi-line text editor, reused to show SAUCE information and to edit the
// settings file and the text of the art on view. When an edited text is closed it offers to write
// it back to the file it came from.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>
#include <string>

class TextDialog : public QDialog {
public:
    explicit TextDialog(QWidget* Parent = nullptr);

    // Shows the lines read-only, white on black, in the system's fixed-width font (not the art's
    // font at the art's size), under Title, until the user closes the dialog. It opens sized to
    // the text, no larger than most of the screen; then the dialog is editable, empty, in default
    // colours and titled as before.
    // Summary, when given, is a line above the text.
    void showReadOnly(const QString& Title, const QStringList& Lines,
                      const QString& Summary = QString());
    // Shows Text read-only in a sizeable frame until the user closes the dialog; the title says
    // Why it cannot be edited.
    void viewText(const QString& Text, const QString& Why);
    using Encoder = std::function<QByteArray(const QString&)>;
    // Edits Text in a sizeable frame until the user closes the dialog. A save writes
    // Encode(the text) to FileName and then runs Saved.
    void editFile(const std::string& FileName, const QString& Text, Encoder Encode,
                  std::function<void()> Saved);

    // The font the text is shown in, read each time the dialog opens; not owned.
    void setTextFont(const QFont* Font) { TextFont = Font; }
    // A fixed dialog frame or a border the user can drag.
    void setSizeable(bool Sizeable);

    // The save question and the save, as closing asks them. False when the save failed: the
    // dialog then stays open.
    bool finishEditing();
    // The editor's text exactly as it stands, lines joined by line feeds.
    QString text() const;
    QPlainTextEdit* editor() const { return Editor; }

    // The file a save writes to (empty: none), and whether a character was typed since the dialog
    // last closed.
    const std::string& saveTarget() const { return SaveTarget; }
    void setSaveTarget(const std::string& FileName) { SaveTarget = FileName; }
    bool textChanged() const { return Changed; }
    void setTextChanged(bool Typed) { Changed = Typed; }

    static constexpr const char* Caption = "View Text";

    void reject() override; // Escape and the close button both come here

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void showFromTheStart(); // modal, at the first line and column
    QSize sizeFor(const QStringList& Lines, const QFont& Font) const;
    // A character typed into the editor, or into the dialog; set to 0 when it is swallowed.
    void typedInEditor(QChar& Key);
    void typedInDialog(QChar& Key);

    QPlainTextEdit* Editor = nullptr;
    QLabel* SummaryLine = nullptr;
    const QFont* TextFont = nullptr;
    bool Readable = false; // showing information in the readable font rather than TextFont
    std::string SaveTarget;
    bool Changed = false;
    // How the editor's text becomes the file's bytes (throws when it cannot), and what follows a
    // completed save: set for the job at hand.
    Encoder Encode;
    std::function<void()> OnSaved;
};

// The text as the toolkit holds it: lines joined by line feeds, UTF-8.
QByteArray PlainLines(const QString& Text);
