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
    if (CurrentFile.empty() || PictureOnView()) return;
    ShowSauceInformation(CurrentFile);
}

void TForm1::MenuItem8Click() {
    const std::string FileName = ChosenFile();
    if (FileName.empty()) return;
    if (!NameExists(FileName)) {
        ReportMissingFile(FileName);
        return;
    }
    ShowSauceInformation(FileName);
}

void TForm1::ShowSauceInformation(const std::string& FileName) {
    const std::optional<QStringList> Lines = SauceInformationLines(FileName);
    if (!Lines) {
        Prompts().ShowMessage(this, "File contains no SAUCE Data.");
        return;
    }
    Form2->ShowReadOnly(*Lines, InformationSize);
}
