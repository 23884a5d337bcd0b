#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhonePlayer/MoviePlayerContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataFolders.h"
#include "Platform/Foundation/RedactedURL.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/ViewController.h"
#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Matrices/DeviceMatricesState.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// A film started this soon after the last one ended waits out the rest, and a little more.
constexpr double kMinimumGapSeconds = 0.75;
constexpr double kExtraDelaySeconds = 0.1;
constexpr double kIgnoredTouchSeconds = 0.5;
constexpr int kVibrateSystemSound = 4095;

struct ControlModeEntry
{
    int oldPlayerMode;
    int viewControllerStyle;
    bool cancelOnTouch;
};
constexpr ControlModeEntry kControlModes[] = {
    {0, 2, false}, // full controls
    {1, 1, false}, // minimal controls
    {2, 0, true},  // no controls, a touch ends the film
    {2, 0, false}, // no controls
};

const ControlModeEntry& ControlModeFor(int controlMode)
{
    return kControlModes[std::clamp(controlMode, 0, static_cast<int>(std::size(kControlModes)) - 1)];
}

bool s_Playing = false;
double s_LastFinishTime = 0.0;
std::unique_ptr<MoviePlayerContext> s_Context;

View* RootView()
{
    Window* window = Window::GetKeyWindow();
    ViewController* controller = window != nullptr ? window->GetRootViewController() : nullptr;
    return controller != nullptr ? controller->GetView() : nullptr;
}

// The context is released on the run loop, never from inside one of its own calls.
void ReleaseContextLater()
{
    RunLoop::Main().PerformAfterDelay(0.0, [] {
        if (!MoviePlayerContext::IsPlaying())
            s_Context.reset();
    });
}

// A film file comes from the bundle or the data root, as every other file a script names.
bool IsFileOfTheBundleOrTheDataRoot(const std::string& location)
{
    std::error_code error;
    const std::string file = std::filesystem::absolute(location, error).string();
    for (const std::string& folder : {GetMainBundlePath(), GetDataRoot()})
        if (!folder.empty() && IsPathInsideFolderAfterDots(file, std::filesystem::absolute(folder, error).string()))
            return true;
    return false;
}
} // namespace

int MovieControlModeForOldPlayer(int controlMode)
{
    return ControlModeFor(controlMode).oldPlayerMode;
}

int MovieControlStyleForViewControllerPlayer(int controlMode)
{
    return ControlModeFor(controlMode).viewControllerStyle;
}

bool MovieCancelsOnTouch(int controlMode)
{
    return ControlModeFor(controlMode).cancelOnTouch;
}

std::string MovieLocation(const std::string& path, const std::string& bundlePath, bool* outIsURL)
{
    const bool isURL = path.find("://") != std::string::npos;
    if (outIsURL != nullptr)
        *outIsURL = isURL;
    if (isURL || (!path.empty() && path[0] == '/'))
        return path;
    return JoinPath(bundlePath, "Data/Raw/" + path);
}

CancelMovieView::CancelMovieView(Rect frame, MoviePlayerContext& context, double movieStartTime)
    : View(frame), m_Context(context), m_MovieStartTime(movieStartTime)
{
    SetUserInteractionEnabled(true);
}

bool CancelMovieView::TouchEndsMovie(double now) const
{
    return now - m_MovieStartTime >= kIgnoredTouchSeconds;
}

void CancelMovieView::touchesEnded(const TouchEvent&)
{
    if (!TouchEndsMovie(GetTimeSinceStartup()))
        return;
    RemoveFromSuperview();
    m_Context.Stop();
}

MoviePlayerContext::~MoviePlayerContext()
{
    if (m_Started)
        Finish();
}

bool MoviePlayerContext::IsPlaying()
{
    return s_Playing;
}

double MoviePlayerContext::GetLastFinishTime()
{
    return s_LastFinishTime;
}

void MoviePlayerContext::InitAndPlay(const std::string& location, bool isURL, const ColorRGBAf& backgroundColor,
                                     int movieControlMode, int scalingMode, bool cancelOnTouch)
{
    s_Playing = true;
    m_Started = true;
    SetPlayerPausedBySystem(true);
    m_Location = location;
    m_ShownLocation = isURL ? RedactedURL(location) : location;
    m_IsURL = isURL;
    m_BackgroundColor = backgroundColor;
    m_MovieControlMode = movieControlMode;
    m_ScalingMode = scalingMode;
    m_CancelOnTouch = cancelOnTouch;
    const double elapsed = GetTimeSinceStartup() - s_LastFinishTime;
    if (s_LastFinishTime > 0.0 && elapsed < kMinimumGapSeconds)
        m_PendingTimer = RunLoop::Main().PerformAfterDelay(kMinimumGapSeconds - elapsed + kExtraDelaySeconds,
                                                           [this] { ActuallyStartTheMovie(); });
    else
        ActuallyStartTheMovie();
}

void MoviePlayerContext::ActuallyStartTheMovie()
{
    if (!m_Started)
        return;
    m_MoviePlayer = std::make_unique<MovieDecoder>();
    if (!m_MoviePlayer->Open(m_Location, m_IsURL))
    {
        ErrorStringMsg("Movie playback failed: %s", m_MoviePlayer->GetError().c_str());
        Finish();
        return;
    }
    const ScreenManager& screen = GetScreenManager();
    m_CanvasWidth = std::max(screen.GetWidth(), 1);
    m_CanvasHeight = std::max(screen.GetHeight(), 1);
    m_Rect = MovieRectOnScreen(m_MoviePlayer->GetWidth(), m_MoviePlayer->GetHeight(), m_CanvasWidth, m_CanvasHeight,
                               m_ScalingMode);
    m_Canvas.assign(static_cast<size_t>(m_CanvasWidth) * m_CanvasHeight * 4, 0);
    const ColorRGBA32 rgba(m_BackgroundColor);
    const uint8_t background[4] = {rgba.r, rgba.g, rgba.b, rgba.a};
    for (size_t i = 0; i < m_Canvas.size(); i += 4)
        std::memcpy(&m_Canvas[i], background, 4);

    m_Texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    if (m_Texture != nullptr)
    {
        m_Texture->Reset();
        // A power of two, so the device keeps it as it is.
        if (m_Texture->ResizeWithFormat(static_cast<int>(NextPowerOfTwo(m_CanvasWidth)),
                                        static_cast<int>(NextPowerOfTwo(m_CanvasHeight)), kTexFormatRGBA32, false) &&
            m_Texture->GetRawImageData() != nullptr)
            m_Texture->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
        else
        {
            // The film still runs its course, unseen.
            DestroySingleObject(m_Texture);
            m_Texture = nullptr;
        }
    }
    if (m_CancelOnTouch)
    {
        if (View* root = RootView())
        {
            m_CancelView = std::make_unique<CancelMovieView>(root->GetBounds(), *this, GetTimeSinceStartup());
            root->AddSubview(*m_CancelView);
        }
    }
    std::printf("Movie started: %s (%dx%d)\n", m_ShownLocation.c_str(), m_MoviePlayer->GetWidth(),
                m_MoviePlayer->GetHeight());
    std::fflush(stdout);
    m_PlayStartTime = GetTimeSinceStartup();
    ShowNextFrame();
}

// Decodes the next picture and shows it when its time comes; after the last
// one has had its time, the film ends.
void MoviePlayerContext::ShowNextFrame()
{
    if (!m_Started || !m_MoviePlayer)
        return;
    double seconds = 0.0;
    if (!m_MoviePlayer->DrawNextFrame(m_Canvas, m_CanvasWidth, m_CanvasHeight, m_Rect, &seconds))
    {
        if (!m_MoviePlayer->GetError().empty())
        {
            ErrorStringMsg("Movie playback failed: %s", m_MoviePlayer->GetError().c_str());
            Finish();
            return;
        }
        ScheduleAt(m_LastPictureSeconds + m_PictureInterval, [this] { Finish(); });
        return;
    }
    if (m_PicturesShown > 0)
        m_PictureInterval = std::max(seconds - m_LastPictureSeconds, 0.0);
    m_LastPictureSeconds = seconds;
    ScheduleAt(seconds, [this] {
        PresentCanvas();
        ShowNextFrame();
    });
}

void MoviePlayerContext::ScheduleAt(double filmSeconds, RunLoop::Task task)
{
    const double wait = std::max(m_PlayStartTime + filmSeconds - GetTimeSinceStartup(), 0.0);
    m_PendingTimer = RunLoop::Main().PerformAfterDelay(wait, std::move(task));
}

void MoviePlayerContext::PresentCanvas()
{
    if (m_Texture != nullptr)
    {
        // The canvas runs top down, the texture bottom up, from its first row.
        uint8_t* pixels = m_Texture->GetRawImageData();
        const size_t canvasRow = static_cast<size_t>(m_CanvasWidth) * 4;
        const size_t textureRow = static_cast<size_t>(m_Texture->GetImageWidth()) * 4;
        for (int y = 0; y < m_CanvasHeight; ++y)
            std::memcpy(pixels + (m_CanvasHeight - 1 - y) * textureRow, m_Canvas.data() + y * canvasRow, canvasRow);
        m_Texture->Apply(false, false);
        DrawCanvas();
    }
    ++m_PicturesShown;
}

void MoviePlayerContext::DrawCanvas()
{
    static PPtr<Zorvo::Material> s_Material;
    Zorvo::Material* material = Zorvo::Material::GetOrCreateForBuiltinShader(s_Material, "Internal-BlitCopy.shader");
    GfxDevice& device = GetGfxDevice();
    device.BeginFrame();
    RenderTexture::SetActive(nullptr, 0, 0);
    device.SetViewport(0, 0, m_CanvasWidth, m_CanvasHeight);
    const float background[4] = {m_BackgroundColor.r, m_BackgroundColor.g, m_BackgroundColor.b, m_BackgroundColor.a};
    device.Clear(kGfxClearAll, background, 1.0f, 0);
    if (material != nullptr)
    {
        static const FastPropertyName mainTexture("_MainTex");
        material->SetTexture(mainTexture, m_Texture);
        DeviceMatricesState savedMatrices;
        LoadOrtho(-1.0f, 100.0f, false);
        // Whatever the last camera left, the quad is drawn in screen space.
        device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
        device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
        // The texture is a power of two in size; the canvas fills its lower left.
        const float uMax = static_cast<float>(m_CanvasWidth) / m_Texture->GetImageWidth();
        const float vMax = static_cast<float>(m_CanvasHeight) / m_Texture->GetImageHeight();
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
        {
            material->SetPass(pass);
            ImageFilters::DrawQuad(false, uMax, vMax);
        }
    }
    device.EndFrame();
    device.PresentFrame();
}

void MoviePlayerContext::Stop()
{
    Finish();
}

void MoviePlayerContext::Finish()
{
    if (!m_Started)
        return;
    m_Started = false;
    // Nothing scheduled may reach the context once it is released.
    RunLoop::Main().CancelTimer(m_PendingTimer);
    if (m_CancelView)
    {
        m_CancelView->RemoveFromSuperview();
        m_CancelView.reset();
    }
    m_MoviePlayer.reset();
    if (m_Texture != nullptr)
    {
        DestroySingleObject(m_Texture);
        m_Texture = nullptr;
    }
    std::printf("Movie finished: %s after %d pictures\n", m_ShownLocation.c_str(), m_PicturesShown);
    std::fflush(stdout);
    if (Window* window = Window::GetKeyWindow())
        window->makeKeyAndVisible();
    SetPlayerPausedBySystem(false);
    s_LastFinishTime = GetTimeSinceStartup();
    s_Playing = false;
    ReleaseContextLater();
}

bool PlayFullScreenMovie(const std::string& path, const ColorRGBA32& backgroundColor, int controlMode,
                         int scalingMode)
{
    if (MoviePlayerContext::IsPlaying() || path.empty())
        return true;
    bool isURL = false;
    const std::string location = MovieLocation(path, GetMainBundlePath(), &isURL);
    if (!isURL && !IsFileOfTheBundleOrTheDataRoot(location))
    {
        ErrorStringMsg("Movie '%s' lies outside the application bundle and the data folder; it is not played.",
                       path.c_str());
        return true;
    }
    const ColorRGBAf colour(backgroundColor.r / 255.0f, backgroundColor.g / 255.0f, backgroundColor.b / 255.0f,
                            backgroundColor.a / 255.0f);
    HideKeyboard();
    s_Context = std::make_unique<MoviePlayerContext>();
    s_Context->InitAndPlay(location, isURL, colour, MovieControlModeForOldPlayer(controlMode), scalingMode,
                           MovieCancelsOnTouch(controlMode));
    return true;
}

void Vibrate()
{
    std::printf("Vibrate: system sound %d (this device has no vibration motor)\n", kVibrateSystemSound);
    std::fflush(stdout);
}
