#pragma once

// The shell's calls into the platform input, kept apart from the files that
// see the view layer, because the view layer and the input layer each name
// their touch phases.

// Resets the touch slots and the queued accelerometer samples.
void StartShellInput();
// Once per running frame: the motion-sensor readings and the touch ages.
void UpdateShellInputPerFrame();
// One accelerometer sample, in g, with its timestamp in seconds.
void ForwardShellAcceleration(double x, double y, double z, double timestamp);
