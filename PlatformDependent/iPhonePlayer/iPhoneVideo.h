#pragma once

// Full-screen movies. While a film plays the player is paused by the system
// and the film's pictures, decoded on this host with FFmpeg, are shown full
// screen through the graphics device; when it ends (its last picture, an
// error, or a touch in the mode that allows one) the player resumes. One
// film at a time; main thread only.

#include <memory>
#include <string>

#include "Platform/Media/MovieDecoder.h"
#include "Platform/UI/View.h"
#include "Runtime/Math/Color.h"

class Texture2D;

// The scripts' control modes (0 full, 1 minimal, 2 none and a touch ends the
// film, 3 none) in the platform's values.
int MovieControlModeForOldPlayer(int controlMode);
int MovieControlStyleForViewControllerPlayer(int controlMode);
bool MovieCancelsOnTouch(int controlMode);

// The file or URL a script's path names: a URL (it holds "://") or a path
// beginning with '/' unchanged, any other path "Data/Raw/" + path in the bundle.
std::string MovieLocation(const std::string& path, const std::string& bundlePath, bool* outIsURL);

class MoviePlayerContext;

// Ends the film on a touch that comes at least half a second after it was made.
class CancelMovieView final : public View
{
public:
    CancelMovieView(Rect frame, MoviePlayerContext& context, double movieStartTime);
    void touchesEnded(const TouchEvent& event) override;
    // The touch rule at the given time since start-up.
    bool TouchEndsMovie(double now) const;

private:
    MoviePlayerContext& m_Context;
    double m_MovieStartTime;
};

class MoviePlayerContext
{
public:
    ~MoviePlayerContext();

    static bool IsPlaying();
    // The time the last film finished, seconds since start-up; 0 before any.
    static double GetLastFinishTime();

    // Pauses the player and starts the film, after a short delay when the
    // last one finished less than 0.75 s ago.
    void InitAndPlay(const std::string& location, bool isURL, const ColorRGBAf& backgroundColor, int movieControlMode,
                     int scalingMode, bool cancelOnTouch);
    void Stop();
    int GetMovieControlMode() const { return m_MovieControlMode; }

private:
    void ActuallyStartTheMovie();
    void ShowNextFrame();
    // The canvas full screen over the background colour, presented.
    void DrawCanvas();
    void Finish();

    std::unique_ptr<MovieDecoder> m_MoviePlayer;
    std::string m_Location;
    bool m_IsURL = false;
    int m_MovieControlMode = 0;
    ColorRGBAf m_BackgroundColor;
    int m_ScalingMode = 1;
    bool m_CancelOnTouch = false;

    std::unique_ptr<CancelMovieView> m_CancelView;
    Texture2D* m_Texture = nullptr;
    std::vector<uint8_t> m_Canvas;
    int m_CanvasWidth = 0;
    int m_CanvasHeight = 0;
    MovieRect m_Rect;
    double m_PlayStartTime = 0.0;
    int m_PicturesShown = 0;
    bool m_Started = false;
};

// Plays the film (see MovieLocation); a request while one plays, or an
// empty path, does nothing. True.
bool PlayFullScreenMovie(const std::string& path, const ColorRGBA32& backgroundColor, int controlMode,
                         int scalingMode);
// This host has no vibration motor: the request is counted and logged.
void Vibrate();
int GetVibrationCount();
