#pragma once

// The player: its pause state, the quit and clean-up sequence, the target
// frame rate and the two engine start-up phases the application shell runs.

#include <string>

// Pause states: no frame runs while the state is not running.
enum PlayerPauseState
{
    kPlayerRunning = 0,
    kPlayerPaused = 1,
    kPlayerPausedBySystem = 2,
};

// A system pause (resign active, quitting) is never downgraded to a plain
// pause; nothing changes before the global managers are loaded.
void SetPlayerPause(int state);
int GetPlayerPause();
// Pauses with the system state or resumes, then writes the preferences.
void SetPlayerPausedBySystem(bool paused);

// The player setting; turning it on resumes the player.
void SetRunInBackground(bool runInBackground);
bool GetRunInBackground();

// Tells the scripts the player quits. False when a script cancelled the quit
// and forceQuit is not set; otherwise the loading thread is stopped.
bool NotifyPlayerQuit(bool forceQuit);
// Quits and takes the engine down (with cleanupAll, the scripting runtime
// too). False, with the player running again, when the quit was cancelled.
bool PlayerCleanup(bool cleanupAll, bool forceQuit);
// Stops the platform's input sources as the clean-up ends; the player's
// start-up installs it. Null: none.
void SetPlatformInputShutdown(void (*shutdown)());

// The pacing aims at no rate above this.
inline constexpr int kHighestTargetFrameRate = 1000;
// The value scripts set; 0 or less means unset.
void SetTargetFrameRateSetting(int frameRate);
int GetTargetFrameRateSetting();
// The rate the pacing thread schedules frames at: 30 when unset, at most 60.
int GetRenderThreadFrameRate();
// The rate the player loop waits for: the setting, or the screen's refresh
// rate divided by the quality level's vSyncCount; 1000 (no wait) when that
// is 0 or less, and at most 1000.
int GetTargetFrameRate();
// Pure forms of the two rules above.
int RenderThreadFrameRateFor(int targetFrameRate);
int TargetFrameRateFor(int targetFrameRate, int vSyncCount, int refreshRate);

// Start-up phases; each prints its failure line and returns false.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder);
bool PlayerInitEngineGraphics();

// Back to the start-up state: running, rate unset; for tests.
void ResetPlayerStateForTests();
