// Every modal prompt of the program goes through here: message boxes, the yes/no question and the
// file and font dialogs. Tests install their own answers instead of a person.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// What a file dialog is asked: its filters ("Label (*.a *.b)"), the extension a saved name takes
// when its own is none of the filters' and the chosen filter names none (a saved name otherwise
// takes the chosen filter's first), and where it starts: a folder, or a file it suggests (empty:
// where the toolkit starts).
struct FileDialogRequest {
    QStringList Filters;
    QString DefaultSuffix;
    QString Start = {};
};

class TPrompts {
public:
    virtual ~TPrompts() = default;
    // A message box with an OK button that tells of a problem (a warning).
    virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
    // The same for a plain piece of information, where nothing went wrong.
    virtual void ShowNote(QWidget* Parent, const QString& Text) { ShowMessage(Parent, Text); }
    // A question answered Yes (true) or No.
    virtual bool AskYesNo(QWidget* Parent, const QString& Caption, const QString& Text) = 0;
    // The chosen file name, or nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* Parent,
                                                const FileDialogRequest& Request) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* Parent,
                                                const FileDialogRequest& Request) = 0;
    // The chosen font, or nothing when cancelled.
    virtual std::optional<QFont> ChooseFont(QWidget* Parent, const QFont& Initial) = 0;
};

// The prompts in use: Qt's dialogs unless a test has set others.
TPrompts& Prompts();
void SetPrompts(std::unique_ptr<TPrompts> Replacement);
