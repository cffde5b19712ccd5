// What the view's menus and buttons do with the art on view or listed: Save As, the start
// screen, the SAUCE information of a file, and the art's text in the text dialog. It acts on the
// window's engine, view and OnView, and reads listed files through the browser.
#pragma once

#include "artfile.h"

#include <string>

class MainWindow;

class ArtActions {
public:
    explicit ArtActions(MainWindow& Window);

    // The art on view to a file the user names, by its extension: the engine's whole drawing,
    // pixel for pixel, as a PNG; or, for the characters of art, UTF-8 text with colours (.txt) or
    // an HTML page (.html, .htm), the same bytes quillomarde-render writes.
    void savePng();
    // The art on view to the clipboard, both as Unicode text (a row a line) and as a PNG of its
    // drawing, for whichever the pasting program takes; a picture on view as a picture.
    void copyToClipboard();
    // The program's banner, drawn with the engine on an 80 × 11 cell bitmap.
    void showStartScreen();
    // The keys of the window and the project's home.
    void showKeys();
    // The SAUCE information of the art on view (nothing when no art is on view).
    void showSauceInfo();
    // The SAUCE information of the file list's chosen row, on disk or in the pack shown.
    void showListedSauce();
    // The art file's text in the dialog, to edit; a save shows the saved file. A pack's entry is
    // shown read-only: nothing is ever written into a pack.
    void editArtText();

private:
    void showSauceOf(const std::string& FileName);
    void showSauceOf(const std::string& Name, ByteSource& Art);

    MainWindow& Window;
};
