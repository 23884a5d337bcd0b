#pragma once

#include <string>

// What the engine's platform layers ask of the shell, installed once by the
// player's start-up before the engine starts: the delayed calls' clock and the
// operations' object lookup; the touch input's screen, surface scale and GL
// view; the device orientation it reports; the screen manager's idle timer
// and density; the sender of native-to-script messages.

void InstallPlayerSeams();

// The capture device the AR library finds as its back camera: the pictures
// of a folder in name order, or a video4linux device path; for an empty
// source the first video4linux device. Without one the library reports that
// there is no camera and the player runs without AR.
void InstallPlayerCamera(const std::string& source);

// The engine clean-up of the shell's two ways out (termination and a script's
// quit): a screenshot still being written is finished first.
void CleanupPlayer();
