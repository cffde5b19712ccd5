/*
 * Shows the program's messages, questions and file and font choices through one replaceable
 * object. Callers reach it through Prompts(), which gives the Qt dialogs until SetPrompts() puts
 * another in their place. The dialogs block until answered, and a cancelled choice comes back as
 * an empty optional.
 */
#include "prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

class DialogPrompts : public TPrompts {
public:
    void ShowMessage(QWidget* Parent, const QString& Text) override {
        QMessageBox::warning(Parent, QApplication::applicationName(), Text);
    }

    void ShowNote(QWidget* Parent, const QString& Text) override {
        QMessageBox::information(Parent, QApplication::applicationName(), Text);
    }

    // Only Yes counts as consent: closing the box gives false, like No.
    bool AskYesNo(QWidget* Parent, const QString& Caption, const QString& Text) override {
        return QMessageBox::question(Parent, Caption, Text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }

    std::optional<QString> OpenFileName(QWidget* Parent,
                                        const FileDialogRequest& Request) override {
        return Run(Parent, Request, QFileDialog::AcceptOpen);
    }

    std::optional<QString> SaveFileName(QWidget* Parent,
                                        const FileDialogRequest& Request) override {
        return Run(Parent, Request, QFileDialog::AcceptSave);
    }

    std::optional<QFont> ChooseFont(QWidget* Parent, const QFont& Initial) override {
        bool Chosen = false;
        // On cancel getFont() returns Initial, so only Chosen tells a cancel from picking the same
        // font again.
        const QFont Font = QFontDialog::getFont(&Chosen, Initial, Parent);
        return Chosen ? std::optional<QFont>(Font) : std::nullopt;
    }

private:
    static std::optional<QString> Run(QWidget* Parent, const FileDialogRequest& Request,
                                      QFileDialog::AcceptMode Mode) {
        QFileDialog Dialog(Parent, QString(), Request.Start); // a file in Start is selected
        Dialog.setAcceptMode(Mode);
        // Opening needs a file that exists; saving must also accept a new name.
        Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        Dialog.setNameFilters(Request.Filters);
        // Added to a name typed without an extension.
        Dialog.setDefaultSuffix(Request.DefaultSuffix);
        // Replacing a file asks nothing: the program's save dialog never did.
        Dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return Dialog.selectedFiles().front();
    }
};

// Made on first use, so it does not depend on the order in which other statics are set up.
std::unique_ptr<TPrompts>& Current() {
    static std::unique_ptr<TPrompts> Instance = std::make_unique<DialogPrompts>();
    return Instance;
}

} // namespace

TPrompts& Prompts() {
    return *Current();
}

// Null brings the Qt dialogs back. The former object is destroyed here, so a reference from
// Prompts() must not be kept across this call.
void SetPrompts(std::unique_ptr<TPrompts> Replacement) {
    Current() = Replacement ? std::move(Replacement) : std::make_unique<DialogPrompts>();
}
