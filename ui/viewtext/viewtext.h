// The View Text dialog: one multi-line text control, reused to show SAUCE information and to edit
// the settings file and the text of the art on view. When an edited text is closed it offers to
// write it back to EditFileName.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QStringList>

#include <functional>
#include <string>

class TForm2 : public QDialog {
public:
    explicit TForm2(QWidget* Parent = nullptr);
    ~TForm2() override;

    void FormShow();
    // Key is the character typed; set to 0 when the key is swallowed.
    void Memo1KeyPress(QChar& Key);
    void FormKeyPress(QChar& Key);
    // The save question and the save. False when the save failed: the dialog then stays open.
    bool FormClose();

    // The memo's text exactly as it stands, lines joined by line feeds.
    QString MemoText() const;

    // A fixed dialog frame or a border the user can drag.
    void SetSizeable(bool Sizeable);

    // Shows Text read-only in a sizeable frame until the user closes the dialog; the title says
    // Why it cannot be edited.
    void ViewText(const QString& Text, const QString& Why);

    using Encoder = std::function<QByteArray(const QString&)>;
    // Shows the lines read-only, white on black, in a fixed frame of the given size, until the user
    // closes the dialog; then the dialog is editable, empty, in default colours and sizeable again.
    void ShowReadOnly(const QStringList& Lines, QSize Size);
    // Edits Text in a sizeable frame until the user closes the dialog. A save writes
    // Encode(the text) to FileName and then runs Saved.
    void EditFile(const std::string& FileName, const QString& Text, Encoder Encode,
                  std::function<void()> Saved);

    QPlainTextEdit* Memo1 = nullptr;

    // How the memo's text becomes the file's bytes (throws when it cannot), and what follows a
    // completed save. Callers set both for the job at hand.
    Encoder Encode;
    std::function<void()> OnSaved;

    static constexpr const char* Caption = "View Text";

    void reject() override; // Escape and the close button both come here

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowFromTheStart(); // modal, at the first line and column
};

// The text as the toolkit holds it: lines joined by line feeds, UTF-8.
QByteArray PlainLines(const QString& Text);

extern TForm2* Form2;
// The file the dialog writes back to, and whether a character was typed since it last closed.
extern std::string EditFileName;
extern bool TextChanged;
