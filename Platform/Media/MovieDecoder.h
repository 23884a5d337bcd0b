#pragma once

// Reads a film's video stream frame by frame with FFmpeg's libraries and
// draws each picture, scaled, into an RGBA canvas. A file is read only from
// the file system and a URL only over http or https: FFmpeg's other
// protocols (pipes, concatenation, ...) are never reached from a path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Media/MovieLayout.h"

class MovieDecoder
{
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // A URL when isURL, else a file path. False, with GetError set, when the
    // film cannot be opened or has no video stream FFmpeg can decode; a
    // server that sends nothing for 10 s fails the same way.
    bool Open(const std::string& location, bool isURL);
    const std::string& GetError() const { return m_Error; }

    int GetWidth() const;
    int GetHeight() const;

    // Decodes the next picture and draws it over the canvas (RGBA8, first row
    // at the top, canvasWidth × canvasHeight) at rect, clipped to the canvas.
    // False at the end of the film or on a decoding error (GetError says which).
    bool DrawNextFrame(std::vector<uint8_t>& canvas, int canvasWidth, int canvasHeight, const MovieRect& rect,
                       double* outSeconds);

private:
    struct State;
    bool ReceiveFrame();

    std::unique_ptr<State> m_State;
    std::string m_Error;
};
