#pragma once

// Full-screen movies. While a film plays the player is paused by the system
// and the film's pictures, decoded on this host with FFmpeg, are shown full
// screen through the graphics device; when it ends (its last picture, an
// error, or a touch in the mode that allows one) the player resumes. One
// film at a time; main thread only. The context that plays a film is in
// MoviePlayerContext.h.

#include <string>

#include "Runtime/Math/Color.h"

// The scripts' control modes (0 full, 1 minimal, 2 none and a touch ends the
// film, 3 none) in the platform's values.
int MovieControlModeForOldPlayer(int controlMode);
int MovieControlStyleForViewControllerPlayer(int controlMode);
bool MovieCancelsOnTouch(int controlMode);

// The file or URL a script's path names: a URL (it holds "://") or a path
// beginning with '/' unchanged, any other path "Data/Raw/" + path in the bundle.
std::string MovieLocation(const std::string& path, const std::string& bundlePath, bool* outIsURL);

// Plays the film (see MovieLocation); a request while one plays, or an
// empty path, does nothing. True.
bool PlayFullScreenMovie(const std::string& path, const ColorRGBA32& backgroundColor, int controlMode,
                         int scalingMode);
// This host has no vibration motor: the request is logged.
void Vibrate();
