// Opening files: the "Open File" dialog, a file of the file list or of the pack it shows, a file or
// folder dropped on the window, the file named on the command line. Packs open in the lists.
// Pictures go to the view's picture box, character art to the engine; the window is then fitted to
// it. Every failure is told to the user, and the view is left as it was, or empty, never
// half-drawn. It acts on the window's engine, view, lists and OnView.
#pragma once

#include "onview.h"
#include "packbrowser.h"

#include <QString>

#include <string>

class MainWindow;

class FileOpening {
public:
    explicit FileOpening(MainWindow& Window);

    // "Open File": the dialog, then the file by its kind.
    void openFile();
    // A file of the list, or one named, by its kind.
    void loadFile(const std::string& FileName);
    // A file of the pack the lists show, by its name in the list.
    void loadPackEntry(const std::string& Name);
    // The same of a pack the lists need not show (the library's), Pack in the file's folder.
    void loadEntryOf(const PackBrowser& Pack, const std::string& Name);
    // Draws the art file in the view, from disk or from Entry; false when the engine refused it
    // (the view is then empty).
    bool showArtFile(const std::string& FileName, const EntryBytes& Entry = nullptr);
    // The file named on the command line, by its kind: a picture as a picture, a pack or a folder
    // in the lists, anything else drawn as art. The lists show its folder whatever happens.
    void openCommandLineFile(const std::string& FileName);
    // A file opens as from the file list, with the lists showing its folder and the keys on the
    // view; a folder, or a pack, is shown in the lists.
    void openDropped(const std::string& Name);

    // The engine reads the art: a pack's entry from its bytes, any other file from disk.
    bool loadArt(const std::string& FileName, const EntryBytes& Entry);
    // A file of the pack shown, read into memory; null, once reported, when it cannot be read.
    EntryBytes readPackEntry(const std::string& Name);
    EntryBytes readEntryOf(const PackBrowser& Pack, const std::string& Name);
    // A file chosen, listed or named that is not there any more; the lists are brought up to date.
    void reportMissingFile(const std::string& FileName);
    // Why the engine refused the file: the reason a reader gave, or the kinds of file not shown.
    void reportRefusal();

    static constexpr const char* UnsupportedFormat =
        "Couldn not load file. Perhaps an unsupported format.";

private:
    void openFromList(const std::string& FileName, const std::string& Title,
                      const EntryBytes& Entry);
    void openArtFromList(const std::string& FileName, const EntryBytes& Entry);
    void openPicture(const std::string& FileName, const EntryBytes& Entry = nullptr);
    void reportUnknownKind(const std::string& FileName);
    QString RefusalText() const;
    void showCommandLineArt(const std::string& FileName);
    void listFolderOf(const std::string& FileName);
    void showPack(const std::string& FileName);

    MainWindow& Window;
};
