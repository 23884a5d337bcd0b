#pragma once

// Session presets: named picture sizes a capture session can be set to.

#include "Platform/Capture/CaptureFrameSource.h"

#include <optional>
#include <string>

namespace Capture
{
inline constexpr const char* kSessionPreset640x480 = "AVCaptureSessionPreset640x480";
inline constexpr const char* kSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
inline constexpr const char* kSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
inline constexpr const char* kSessionPresetHigh = "AVCaptureSessionPresetHigh";
inline constexpr const char* kSessionPresetMedium = "AVCaptureSessionPresetMedium";
inline constexpr const char* kSessionPresetLow = "AVCaptureSessionPresetLow";
inline constexpr const char* kSessionPresetPhoto = "AVCaptureSessionPresetPhoto";

// The frame size the preset selects on that source; none for an unknown name.
std::optional<FrameSize> PresetFrameSize(const std::string& preset, const FrameSource& source);
} // namespace Capture
