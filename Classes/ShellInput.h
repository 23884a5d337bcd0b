#pragma once

// The shell's calls into the platform input, kept apart from the files that
// see the view layer, because the view layer and the input layer each name
// their touch phases.

// Resets the touch slots and the queued accelerometer samples.
void StartShellInput();
// Once per running frame: the motion-sensor readings, the touch ages and
// the hardware keys pressed or released since.
void UpdateShellInputPerFrame();
// One accelerometer sample, in g, with its timestamp in seconds.
void ForwardShellAcceleration(double x, double y, double z, double timestamp);

// The GL view's multiple-touch property, which scripts read and set.
struct ShellTouchView
{
    bool (*isMultipleTouchEnabled)();
    void (*setMultipleTouchEnabled)(bool enabled);
};
// The touch input's host: the surface's content scale, the screen manager's
// height for the flip to bottom-left pixels, and the GL view.
void InstallShellInputHost(const ShellTouchView& view);
// The device orientation (0..6) that scripts read.
void ReportShellDeviceOrientation(int orientation);
