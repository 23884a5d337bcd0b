#pragma once
// Double exponential smoothing of a tracked target's pose: the translation
// and the rotation (as a quaternion) are filtered, and the state's smoothed
// pose becomes a one-step prediction from the filters. Adaptive weights rise
// to 1 while the target moves, so the output follows the measurement, and
// fall only after ten calm frames.

#include "ZEDI/Features/KitRotation.h"

class TargetTrackingState;

// Adaptive: the weights come from the motion between previousPose and the
// state's current pose (the fixed weights are not read); otherwise the
// fixed weights are used. Smoothing: the filters take in the current pose;
// without it they keep their values. The smoothed pose is written either way.
void SmoothPose(TargetTrackingState* state, bool adaptive, bool smoothing, const KitPose34f& previousPose,
                float translationWeight, float rotationWeight);
