// Saving the drawing as a PNG file: the engine's whole bitmap, pixel for pixel.
#include "paths.h"
#include "pngfile.h"
#include "prompts.h"
#include "unit1.h"

namespace {

const FileDialogRequest SaveDialog = {{"PNG (*.png)"}, "png"};

} // namespace

void TForm1::MenuItem2Click() {
    const std::optional<QString> Chosen = Prompts().SaveFileName(this, SaveDialog);
    if (!Chosen) return;
    std::string FileName = ToBytes(*Chosen);
    if (ExtensionOf(FileName).empty()) FileName += ".png"; // the dialog's default extension
    WritePng(AnsiBox->FBitmap, ToQString(FileName)); // replaces a file of that name, asking nothing
}
