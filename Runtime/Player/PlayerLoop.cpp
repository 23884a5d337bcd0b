#include "Runtime/Player/PlayerLoop.h"

// Index: frame start (guard, cursor, present, time), loading and input,
// fixed steps, script updates, late work, rendering, frame end.

#include <chrono>
#include <cmath>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/ScriptMessageQueue.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerFrameCounter.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool s_InPlayerLoop = false;
// Starts true so that the first frame presents at its own end.
bool s_FrameAlreadyPresented = true;
PlayerLoopTimes s_LastTimes;
void (*s_DispatchMouseEvents)() = nullptr;
void (*s_DispatchGameCenterCallback)() = nullptr;
void (*s_UpdateWebConnections)() = nullptr;

// Delayed-call passes of the frame.
constexpr int kDelayedBeforeFixedSteps = 4;
constexpr int kDelayedFixedStep = 1;
constexpr int kDelayedAfterUpdate = 2;
constexpr int kDelayedEndOfFrame = 32;

constexpr float kZeroTimeScale = 1e-6f;

double SecondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GameManager* PhysicsManager()
{
    return GetGameManagerFromContext(ManagerContext::kPhysicsManager);
}

// The manager picks its physics or frame list from the time manager's fixed-step state.
void UpdateAnimations()
{
    if (AnimationManager* animations = GetAnimationManagerPtr())
        animations->Update();
}

void UpdateCursorHidePolicy()
{
    ScreenManager* screen = GetScreenManagerPtr();
    InputManager* input = GetInputManagerPtr();
    if (screen == nullptr || input == nullptr)
        return;
    const Vector2f& mouse = input->GetMousePosition();
    const bool inside = mouse.x >= 0.0f && mouse.y >= 0.0f && mouse.x <= static_cast<float>(screen->GetWidth()) &&
                        mouse.y <= static_cast<float>(screen->GetHeight());
    screen->SetAllowCursorHide(inside);
}

void RunFixedSteps(TimeManager& time, bool worldPlaying)
{
    bool firstStep = true;
    while (time.StepFixedTime())
    {
        // Due steps are consumed while the world is stopped, but nothing runs in them.
        if (!worldPlaying)
            continue;
        GameManager* physics = PhysicsManager();
        if (firstStep && physics != nullptr)
            physics->BeforeFixedSteps();
        firstStep = false;
        if (AudioManager* audio = GetAudioManagerPtr())
            audio->FixedUpdate();
        GetFixedBehaviourManager().Update();
        UpdateAnimations();
        if (physics != nullptr)
            physics->FixedStep();
        GetDelayedCallManager().Update(kDelayedFixedStep);
    }
}

void RenderAllCameras()
{
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        manager->RenderOffscreenCameras();
        manager->RenderCameras();
    }
}

void NetworkUpdate()
{
    for (int slot : {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface})
        if (GameManager* manager = GetGameManagerFromContext(slot))
            manager->NetworkUpdate();
}

// The frame before is shown, unless it was already, and this one begun.
void PresentPreviousFrame(GfxDevice& device, bool batchMode)
{
    if (!s_FrameAlreadyPresented)
    {
        if (!batchMode)
            device.PresentFrame();
        device.ResetFrameStats();
    }
    device.BeginFrame();
}

// What arrived since the frame before: downloads, loads, renderers no camera
// saw, textures and text to upload or free.
void TakeInDeliveries()
{
    // The platform run loop delivers download data here, before the streams read it.
    if (s_UpdateWebConnections != nullptr)
        s_UpdateWebConnections();
    UpdateAllWebStreams();
    GetPreloadManager().FrameUpdate();
    // Renderers no camera saw in the frame before are told now.
    if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
        scene->EndFrameVisibility();
    Texture2D::UploadQueuedTextures();
    TextMeshGenerator2::FreeUnusedGenerators();
}

void RunInputAndFixedSteps(TimeManager& time, InputManager& input, DelayedCallManager& delayedCalls,
                           bool worldPlaying)
{
    if (worldPlaying)
        input.ProcessInput();

    delayedCalls.Update(kDelayedBeforeFixedSteps);

    if (std::fabs(time.GetTimeScale()) < kZeroTimeScale)
        if (GameManager* physics = PhysicsManager())
            physics->ZeroTimeScaleStep();

    RunFixedSteps(time, worldPlaying);
    if (worldPlaying)
        if (GameManager* physics = PhysicsManager())
            physics->AfterFixedSteps();
}

// The GUI's events, the scripts' updates and what follows each of them.
void RunEventsAndScripts(DelayedCallManager& delayedCalls, bool worldPlaying)
{
    if (worldPlaying)
    {
        if (GUIEventManager* gui = GetGUIEventManagerPtr())
            gui->DoGUIEvents();
        // After the GUI has seen the frame's events, so that a press the GUI
        // took reaches no object behind it.
        if (s_DispatchMouseEvents != nullptr)
            s_DispatchMouseEvents();
    }

    if (worldPlaying)
        if (NavMeshManager* navigation = GetNavMeshManagerPtr())
            navigation->Update();

    GetBehaviourManager().Update();
    UpdateAnimations();
    delayedCalls.Update(kDelayedAfterUpdate);

    if (worldPlaying)
    {
        if (GameManager* physics = PhysicsManager())
            physics->AfterScriptUpdate();
        NetworkUpdate();
    }
    ParticleSystem::UpdateAll();

    GetLateBehaviourManager().Update();
    delayedCalls.Update(kDelayedAfterUpdate);
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->Update();
}

// What the frame's drawing reads, brought up to date after the scripts:
// bodies, particles, renderers, skinned vertices, queued messages, videos.
void PrepareForDrawing(bool worldPlaying, bool drawable, PlayerLoopCallback* callback)
{
    if (worldPlaying && drawable)
        if (GameManager* physics = PhysicsManager())
            physics->FrameEnd();

    ParticleEmitter::UpdateAllParticleSystems();
    Renderer::UpdateQueuedRenderers();
    if (callback != nullptr)
        callback->Call();
    // Also in batch mode: scripts and physics read the skinned vertices.
    if (drawable)
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();

    DeliverQueuedMessages(GetScriptMessageQueue());

    GetUpdateManager().Update();
    if (callback != nullptr)
        callback->Call();
    // A new picture is uploaded only when the frame will be drawn.
    if (drawable)
        UpdateAllVideoTextures();
}

void RenderFrame(GfxDevice& device, DelayedCallManager& delayedCalls, bool batchMode, bool performRendering,
                 bool deviceValid)
{
    if (!batchMode && performRendering && deviceValid)
    {
        // Scripts waiting for the end of the frame read the rendered pixels too.
        Texture2D::SetInsideRenderPhase(true);
        RenderAllCameras();
        if (GUIEventManager* gui = GetGUIEventManagerPtr())
            gui->Repaint();
        Texture2D::PerformDelayedReadPixels();
        delayedCalls.Update(kDelayedEndOfFrame);
        if (Zorvo::Scene* scene = Zorvo::GetScenePtr())
            scene->ClearIntermediateRenderers();
        Texture2D::SetInsideRenderPhase(false);
    }
    else if (!deviceValid)
    {
        LogString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
        device.HandleInvalidState();
    }
    else if (batchMode && performRendering)
    {
        delayedCalls.Update(kDelayedEndOfFrame);
    }
    device.EndFrame();
    if (RenderBufferManager* pool = GetRenderBufferManager())
        pool->GarbageCollect();
}

// A frame shown early (by a script's request) is drawn again and shown now.
void RedrawFramePresentedEarly(GfxDevice& device)
{
    if (!s_FrameAlreadyPresented)
        return;
    device.PresentFrame();
    device.BeginFrame();
    if (device.IsValidState())
    {
        RenderAllCameras();
        if (GUIEventManager* gui = GetGUIEventManagerPtr())
            gui->Repaint();
    }
    device.EndFrame();
    s_FrameAlreadyPresented = false;
}

void EndPlayerFrame(InputManager& input, bool textFieldInputBefore)
{
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->ApplyPendingRequests();
    input.EndFrame();
    AdvancePlayerFrameCounter();
    if (input.GetTextFieldInput() && !textFieldInputBefore)
        input.ResetInputState();
    GetMemoryManager().FrameMaintenance();
}
}

bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopCallback* callback)
{
    if (s_InPlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    s_InPlayerLoop = true;

    if (!batchMode)
        UpdateCursorHidePolicy();

    GfxDevice& device = GetGfxDevice();
    PlayerLoopTimes times;
    const double presentStart = SecondsNow();
    PresentPreviousFrame(device, batchMode);
    const bool worldPlaying = IsWorldPlaying();
    times.presentSeconds = SecondsNow() - presentStart;

    TimeManager& time = GetTimeManager();
    time.Sync(GetTargetFrameRate());
    const double updateStart = SecondsNow();
    time.Update();
    TakeInDeliveries();

    InputManager& input = GetInputManager();
    DelayedCallManager& delayedCalls = GetDelayedCallManager();
    RunInputAndFixedSteps(time, input, delayedCalls, worldPlaying);

    // Before the GUI events, so that a text field taking the keyboard in them
    // resets the input at the end of this frame.
    const bool textFieldInputBefore = input.GetTextFieldInput();
    RunEventsAndScripts(delayedCalls, worldPlaying);

    const bool deviceValid = device.IsValidState();
    PrepareForDrawing(worldPlaying, performRendering && deviceValid, callback);

    const double renderStart = SecondsNow();
    times.updateSeconds = renderStart - updateStart;
    RenderFrame(device, delayedCalls, batchMode, performRendering, deviceValid);
    RedrawFramePresentedEarly(device);

    EndPlayerFrame(input, textFieldInputBefore);
    times.renderSeconds = SecondsNow() - renderStart;
    s_LastTimes = times;
    if (s_DispatchGameCenterCallback != nullptr)
        s_DispatchGameCenterCallback();

    s_InPlayerLoop = false;
    return true;
}

void SetMouseEventDispatcher(void (*dispatch)())
{
    s_DispatchMouseEvents = dispatch;
}

void SetGameCenterCallbackDispatcher(void (*dispatch)())
{
    s_DispatchGameCenterCallback = dispatch;
}

void SetWebConnectionsUpdate(void (*update)())
{
    s_UpdateWebConnections = update;
}

const PlayerLoopTimes& GetLastPlayerLoopTimes()
{
    return s_LastTimes;
}

void ResetPlayerLoopForTests()
{
    s_InPlayerLoop = false;
    s_FrameAlreadyPresented = true;
    s_LastTimes = {};
    ResetPlayerFrameCounter();
}
