// The SAUCE information of a file, shown read-only in the text dialog.
#include "paths.h"
#include "prompts.h"
#include "sauceinfo.h"
#include "unit1.h"
#include "viewtext.h"

namespace {

constexpr QSize InformationSize(400, 200);

} // namespace

// The art on view (nothing when no art is on view).
void TForm1::MenuItem3Click() {
    if (CurrentFile.empty()) return;
    ShowSauceInformation(CurrentFile);
}

void TForm1::MenuItem8Click() {
    const std::string FileName = ChosenFile();
    if (FileName.empty() || !NameExists(FileName)) return;
    ShowSauceInformation(FileName);
}

void TForm1::ShowSauceInformation(const std::string& FileName) {
    const std::optional<QStringList> Lines = SauceInformationLines(FileName);
    if (!Lines) {
        Prompts().ShowMessage(this, "File contains no SAUCE Data.");
        return;
    }
    Form2->setMinimumSize(0, 0);
    Form2->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Form2->resize(InformationSize);
    Form2->SetSizeable(false);
    QPalette WhiteOnBlack = Form2->Memo1->palette();
    WhiteOnBlack.setColor(QPalette::Base, Qt::black);
    WhiteOnBlack.setColor(QPalette::Text, Qt::white);
    Form2->Memo1->setPalette(WhiteOnBlack);
    Form2->Memo1->clear();
    for (const QString& Line : *Lines)
        Form2->Memo1->appendPlainText(Line);
    Form2->Memo1->setReadOnly(true);
    Form2->exec();
    Form2->Memo1->setReadOnly(false);
    Form2->Memo1->clear();
    Form2->Memo1->setPalette(QPalette());
    Form2->SetSizeable(true);
}
