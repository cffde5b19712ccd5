/*
 * Implements the prompts with Qt's modal dialogs and holds the one instance in use. Callers reach
 * it through Prompts(), and SetPrompts swaps it for another. Opening and saving share Run, which
 * differs by mode in which files may be chosen and in completing a saved name's extension.
 */
#include "prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

class DialogPrompts : public TPrompts {
public:
    void ShowMessage(QWidget* Parent, const QString& Text) override {
        QMessageBox::warning(Parent, QApplication::applicationName(), Text);
    }

    void ShowNote(QWidget* Parent, const QString& Text) override {
        QMessageBox::information(Parent, QApplication::applicationName(), Text);
    }

    bool AskYesNo(QWidget* Parent, const QString& Caption, const QString& Text) override {
        // Any answer other than Yes, such as closing the box, counts as No.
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
        // getFont returns the initial font on cancel, so only the flag tells whether one was
        // chosen.
        const QFont Font = QFontDialog::getFont(&Chosen, Initial, Parent);
        return Chosen ? std::optional<QFont>(Font) : std::nullopt;
    }

private:
    // A name saved with an extension that no filter names (or none) takes the chosen filter's
    // first, else the request's default: "art" and "art.ans" become "art.html" and "art.ans.html"
    // when HTML is chosen, and "art.txt" stays as it is whatever filter is chosen.
    static QString WithExtension(const QString& Chosen, const QFileDialog& Dialog,
                                 const FileDialogRequest& Request) {
        const QRegularExpression Pattern(R"(\*\.(\w+))");
        const QString Typed = QFileInfo(Chosen).suffix();
        // Every filter is searched, not just the chosen one, so an extension known to any of them
        // is left alone.
        for (const QString& Filter : Request.Filters)
            for (const QRegularExpressionMatch& Match : Pattern.globalMatch(Filter))
                if (!Typed.isEmpty() && Match.captured(1).compare(Typed, Qt::CaseInsensitive) == 0)
                    return Chosen;
        // Only the first pattern counts: "Web (*.html *.htm)" gives "html". A filter such as "All
        // (*)" has no match and falls back to the default.
        const QRegularExpressionMatch First = Pattern.match(Dialog.selectedNameFilter());
        const QString Suffix = First.hasMatch() ? First.captured(1) : Request.DefaultSuffix;
        return Suffix.isEmpty() ? Chosen : Chosen + '.' + Suffix;
    }

    static std::optional<QString> Run(QWidget* Parent, const FileDialogRequest& Request,
                                      QFileDialog::AcceptMode Mode) {
        QFileDialog Dialog(Parent, QString(), Request.Start); // a file in Start is selected
        Dialog.setAcceptMode(Mode);
        // Saving needs AnyFile, which accepts a name that does not exist yet.
        Dialog.setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        Dialog.setNameFilters(Request.Filters);
        // Replacing a file asks nothing: the program's save dialog never did.
        Dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
            return std::nullopt;
        QString Chosen = Dialog.selectedFiles().front();
        // The dialog must still exist here, as WithExtension asks it for the selected filter.
        if (Mode == QFileDialog::AcceptSave) Chosen = WithExtension(Chosen, Dialog, Request);
        return Chosen;
    }
};

std::unique_ptr<TPrompts>& Current() {
    // Made on first use, so the order in which static objects are set up does not matter.
    static std::unique_ptr<TPrompts> Instance = std::make_unique<DialogPrompts>();
    return Instance;
}

} // namespace

TPrompts& Prompts() {
    // The reference lasts only until the next SetPrompts, which destroys the instance it replaces.
    return *Current();
}

void SetPrompts(std::unique_ptr<TPrompts> Replacement) {
    // A null Replacement brings Qt's dialogs back, so Current() is not left empty.
    Current() = Replacement ? std::move(Replacement) : std::make_unique<DialogPrompts>();
}
