// The slideshow (F5, the view's menu): the pieces of the file list, the folder's files or the
// library's results, shown in turn, in the list's order from the chosen row or, with Shuffle, all
// of them in a random order. Each piece's SAUCE title, author and group are shown over the view
// for its first seconds; art is then auto-scrolled to its end at the chosen pace and, after a
// pause there, the next piece opens; a picture stays a few seconds. Any key, click or turn of the
// wheel stops it, and does nothing else. It touches the view (its scrolling and the credits over
// it), the lists (their rows, opened in turn), the status bar, and reads what is on view.
#pragma once

#include <QObject>

#include <cstddef>
#include <vector>

class ArtView;
class Browser;
class QLabel;
class QStatusBar;
class QTimer;
struct OnView;

class Slideshow : public QObject {
public:
    Slideshow(ArtView& View, Browser& Lists, QStatusBar& Status, const OnView& Shown);
    ~Slideshow() override;

    void start();
    void stop();
    bool running() const { return Running; }
    // What the timer does next: the scroll started, or the next piece opened.
    void step();

    QTimer* timer() const { return Timer; }
    QLabel* credits() const { return Credits; }

    static constexpr int CreditsMs = 4000; // the SAUCE credits over the view
    static constexpr int TopMs = 2500;     // the top of the art shown before it scrolls
    static constexpr int EndMs = 2000;     // the end of the art shown before the next
    static constexpr int PictureMs = 5000; // a picture shown

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    enum class Stage { Top, Scrolling, End };
    void showNext();
    void showCredits();
    void placeCredits();
    void scrolledDown();
    std::vector<int> order() const;

    ArtView& View;
    Browser& Lists;
    QStatusBar& Status;
    const OnView& Shown;
    std::vector<int> Rows; // the file list's rows, in the order shown
    size_t Next = 0;
    bool Running = false;
    bool EatKey = false; // the key that stopped the show is not acted on
    Stage At = Stage::Top;
    QTimer* Timer = nullptr;
    QTimer* CreditsTimer = nullptr;
    QLabel* Credits = nullptr;
};
