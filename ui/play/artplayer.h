// Play: the art on view drawn again from its start as it would arrive over a modem, bytes at a
// chosen speed (ten bits a byte), or as fast as it draws (a block of 4 096 bytes each frame). Each
// tick draws what arrived since the last, only the rows it changed, and the view follows the
// cursor; the status bar tells the speed and how far it has got. Space pauses and resumes, + and -
// change the speed, Escape stops; at the end, or when stopped, the view shows the still picture
// again. Playback never writes anything.
#pragma once

#include "playback.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class MainWindow;
class QAction;

class ArtPlayer : public QObject {
public:
    explicit ArtPlayer(MainWindow& Window);
    ~ArtPlayer() override;

    // The speeds offered, in bits a second; 0 is as fast as it draws.
    static const std::vector<int>& Speeds();
    static QString SpeedName(int BitsPerSecond);
    int speed() const { return Speed; }
    void setSpeed(int BitsPerSecond);

    // Whether the art on view can be played: ANSI, PCBoard or Avatar art.
    bool canPlay() const;
    // From the start; art that cannot be played is left as it is, with a note.
    void play();
    // The still picture again; nothing when not playing.
    void stop();
    // Stops without drawing anything: the engine is about to go.
    void abandon();
    void togglePause();
    void faster();
    void slower();
    bool playing() const { return Playback != nullptr; }
    bool paused() const { return Paused; }
    const ArtPlayback* playback() const { return Playback.get(); }
    // One tick of the timer: what arrived since the last is drawn.
    void tick();
    QTimer* timer() const { return Timer; }
    // The keys that act while playing (Space, +, -, Escape): enabled only then.
    const std::vector<QAction*>& keys() const { return Keys; }
    // Called with each new speed the user picks.
    std::function<void(int)> OnSpeedChosen;

private:
    void createKeys();
    void setPlaying(bool On);
    void drawSteps();
    void showStatus();
    void finish();

    MainWindow& Window;
    std::unique_ptr<ArtPlayback> Playback;
    QTimer* Timer = nullptr;
    QElapsedTimer Clock; // since the last tick
    double Arrived = 0;  // bytes arrived at the chosen speed, read or not
    int Speed = 9600;
    bool Paused = false;
    std::vector<QAction*> Keys;
};
