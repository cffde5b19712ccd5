// Saving the drawing as a PNG file: the engine's whole drawing, pixel for pixel, band by band.
#include "busycursor.h"
#include "drawingpng.h"
#include "mainwindow.h"
#include "paths.h"
#include "prompts.h"

namespace {

const FileDialogRequest SaveDialog = {{"PNG (*.png)"}, "png"};

} // namespace

void MainWindow::savePng() {
    if (artView->pictureOnView()) {
        Prompts().ShowMessage(this, "Save as PNG saves the drawn art; a picture is on view.");
        return;
    }
    const std::optional<QString> Chosen = Prompts().SaveFileName(this, SaveDialog);
    if (!Chosen) return;
    std::string FileName = ToBytes(*Chosen);
    if (ExtensionOf(FileName).empty()) FileName += ".png"; // the dialog's default extension
    BusyCursor Busy{this, artView->drawingSurface()};
    WriteDrawingPng(*AnsiBox, ToQString(FileName)); // replaces a file of that name, asking nothing
}
