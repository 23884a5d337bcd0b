#pragma once

// The context that plays one full-screen film, and the view that ends it on
// a touch (see iPhoneVideo.h).

#include <memory>
#include <string>
#include <vector>

#include "Platform/Media/MovieDecoder.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/View.h"
#include "Runtime/Math/Color.h"

class Texture2D;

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
    // Runs the task when the film reaches the time, or at once when it is past.
    void ScheduleAt(double filmSeconds, RunLoop::Task task);
    void PresentCanvas();
    // The canvas full screen over the background colour, presented.
    void DrawCanvas();
    void Finish();

    std::unique_ptr<MovieDecoder> m_MoviePlayer;
    std::string m_Location;
    // What the console is told: a URL without its query or user part.
    std::string m_ShownLocation;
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
    double m_LastPictureSeconds = 0.0;
    double m_PictureInterval = 0.0;
    RunLoop::TimerId m_PendingTimer = 0;
    bool m_Started = false;
};

