#pragma once

// One frame of the engine: the only place that orders every subsystem's
// per-frame work. Main thread only.

// Called twice per frame: after the renderer update and after the update manager.
class PlayerLoopCallback
{
public:
    virtual ~PlayerLoopCallback() = default;
    virtual void Call() = 0;
};

// Runs one frame; true, also when refused because a frame is already running.
// The very first frame presents at its end and renders the cameras again;
// every later frame presents, at its start, what the frame before rendered.
bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopCallback* callback);

// Sends the frame's mouse messages to scripts, once the frame's input is
// final; the player's start-up installs it. Null: none.
void SetMouseEventDispatcher(void (*dispatch)());
// Delivers at most one queued GameCenter result, as the very last step of
// every frame; the player's start-up installs it. Null: none.
void SetGameCenterCallbackDispatcher(void (*dispatch)());

// Hands the platform's download data to the web requests, each frame before
// the web streams read it; the player's start-up installs it. Null: none.
void SetWebConnectionsUpdate(void (*update)());

// Where the last frame's own work went, in seconds: presenting the frame
// before, everything up to rendering (input, scripts, physics, messages),
// and rendering. The wait for the frame rate is in none of them.
struct PlayerLoopTimes
{
    double presentSeconds = 0;
    double updateSeconds = 0;
    double renderSeconds = 0;
};
const PlayerLoopTimes& GetLastPlayerLoopTimes();

// Back to the state before the first frame; for tests.
void ResetPlayerLoopForTests();
