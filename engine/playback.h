// Art drawn again from its start as it would arrive over a modem: the bytes of an ANSI, PCBoard or
// Avatar file fed to the engine a step at a time, each step telling the rows whose cells it
// changed. Stepped to its end, the engine holds exactly the cells that loading the file gives.
#pragma once

#include "readers.h"
#include "tansiscreenpaintbox.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ByteSource;

// Whether the art of a file named Name is played: ANSI art (but a kind the loader refuses, a RIP
// script), PCBoard or Avatar.
bool PlayableArt(const std::string& Name, ByteSource& File);

class ArtPlayback {
public:
    // The kinds of art that are played: those read as a stream of bytes.
    static bool Playable(ArtFormat Format);
    // Starts playing File (all its bytes, SAUCE data included) of the given Name in Box: the
    // engine reset, its picture empty at the art's width and in the look the file asks for, drawn
    // on demand. Nothing when the file is refused or of a kind that is not played.
    static std::unique_ptr<ArtPlayback> Start(TANSIPaintbox& Box, const std::string& Name,
                                              std::vector<uint8_t> File);
    ~ArtPlayback();
    ArtPlayback(const ArtPlayback&) = delete;
    ArtPlayback& operator=(const ArtPlayback&) = delete;

    // Rows 1 to the picture's last, plus the strip below it: those whose pixels a step changed.
    struct Change {
        int FirstRow = 1, LastRow = 0; // none when FirstRow > LastRow
        bool Resized = false;          // the picture's height changed: the drawing's size too
        bool Any() const { return FirstRow <= LastRow; }
    };
    // Reads the rest of the art at once: the engine holds the still picture, drawn on demand.
    void Finish();
    // Reads the art on until Offset of its bytes are read (a sequence that starts before Offset
    // is read whole). The drawing on demand takes the picture's new height.
    Change StepTo(size_t Offset);

    // The art's bytes (the file's before its SAUCE data), and how many of them are read.
    size_t Size() const { return ArtSize; }
    size_t Position() const;
    // The art has ended: its last byte, its end-of-file mark or the row limit was read. The
    // engine then holds the still picture.
    bool Finished() const { return Done; }
    // The row of the picture the cursor is on, from 1.
    int CursorRow() const;

private:
    ArtPlayback(TANSIPaintbox& Box, std::vector<uint8_t> File, size_t ArtSize, int Width,
                ArtFormat Format);
    void StepAnsi(size_t Offset);
    void ShowStepperPicture();
    Change Compare();

    TANSIPaintbox& Box;
    std::vector<uint8_t> File;
    size_t ArtSize = 0;
    size_t Read = 0; // ANSI: bytes given to the interpreter
    bool Done = false;
    std::unique_ptr<TextStepper> Stepper; // PCBoard and Avatar
    std::vector<RecMessageLine> Seen;     // the rows as last drawn, from row 1 at index 1
};
