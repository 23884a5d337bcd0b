#pragma once

// The device input layer: touch events of the GL view become 16 touch slots
// that scripts read once per frame; accelerometer samples of the current
// frame; the gyroscope and device-motion values; device orientation and
// multi-touch queries; and a mouse emulated from the touches for the input
// manager and the GUI event queue. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// The platform's touch phases.
enum TouchPhase
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4
};

// One platform touch: the same object for the whole life of a finger on the
// screen. Locations are in GL-view points, origin top left.
struct PlatformTouch
{
    int phase = kTouchBegan;
    int tapCount = 0;
    double timestamp = 0.0;
    Vector2f location{0.0f, 0.0f};
    Vector2f previousLocation{0.0f, 0.0f};
};

using PlatformTouchSet = std::vector<const PlatformTouch*>;

// The record scripts receive; its layout is the scripting API's touch value.
struct TouchRecord
{
    int32_t fingerId;
    Vector2f position;
    Vector2f deltaPosition;
    float deltaTime;
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(TouchRecord) == 32 && offsetof(TouchRecord, deltaTime) == 20 && offsetof(TouchRecord, phase) == 28,
              "marshalled as 32 bytes");

struct TouchSlot
{
    TouchRecord record;
    const PlatformTouch* nativeTouch;
    uint32_t frameStamp;
    float timestamp;
    // An end (3 or 4) that arrived in the frame the touch began in, shown one frame later.
    int32_t pendingEndPhase;
};

// In g as the platform delivers them, and seconds since the previous sample.
struct AccelerationEventRecord
{
    Vector3f acceleration;
    float deltaTime;
};
static_assert(sizeof(AccelerationEventRecord) == 16, "marshalled as 16 bytes");

// A mouse event for the GUI queue: types 0 down, 1 up, 2 move, 3 drag;
// position in GUI coordinates (origin top left).
struct EmulatedMouseEvent
{
    int type = 0;
    Vector2f mousePosition{0.0f, 0.0f};
    Vector2f delta{0.0f, 0.0f};
    int button = 0;
    int modifiers = 0;
    float pressure = 0.0f;
    int clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
};

// What the input layer asks of the rest of the platform; null entries mean
// a content scale of 1, a screen height of 0, no GL view and no GUI queue.
struct PlatformInputHost
{
    float (*getContentScale)() = nullptr;
    int (*getScreenHeight)() = nullptr;
    bool (*getMultipleTouchEnabled)() = nullptr;
    void (*setMultipleTouchEnabled)(bool enabled) = nullptr;
    void (*queueMouseEvent)(const EmulatedMouseEvent& event) = nullptr;
};
void SetPlatformInputHost(const PlatformInputHost& host);

constexpr int kTouchSlotCount = 16;

// Platform side.
void ForwardTouches(const PlatformTouchSet& changedTouches, const PlatformTouchSet& allTouches);
void ProcessTouches(const PlatformTouchSet& changedTouches, const PlatformTouchSet& allTouches);
void UpdateTouchesPerFrame();
void ForwardAcceleration(float x, float y, float z, double timestamp);
// A hardware key by its input-settings name; unknown names are ignored.
void ForwardKey(const std::string& name, bool down);
void RecordAcceleration(const Vector3f& acceleration, double timestamp);
void UpdateMotionSensors();
void InitPlatformInput();
void ShutdownPlatformInput();
void ResetTouches();
void ClearAccelerationEvents();
void BeginDeviceOrientationNotifications();
void EndDeviceOrientationNotifications();
// Hooks for an input reset and for resuming; nothing to do on this platform.
void ResetPlatformInput();
void ResumePlatformInput();
// The device orientation the platform reports (0..6), set by the scripted source.
void SetDeviceOrientation(int orientation);
bool AreDeviceOrientationNotificationsOn();

// Queries behind the scripting API.
int GetTouchCount();
bool GetTouch(int index, TouchRecord& touch);
int CountActiveTouches();
Vector3f GetAcceleration();
int GetAccelerationEventCount();
AccelerationEventRecord GetAccelerationEvent(int index);
int GetDeviceOrientation();
void SetMultiTouchEnabled(bool enabled);
bool IsMultiTouchEnabled();
bool IsGyroAvailable();
void SetGyroEnabled(bool enabled);
bool IsGyroEnabled();
void SetGyroUpdateInterval(float interval);
float GetGyroUpdateInterval();
Vector3f GetGyroRotationRate();
Vector3f GetGyroRotationRateUnbiased();
Vector3f GetGravity();
Vector3f GetUserAcceleration();
Quaternionf GetAttitude();

// Set to 1 by InitPlatformInput, advanced by every UpdateTouchesPerFrame.
uint32_t GetInputFrame();

// Back to the state before the first InitPlatformInput, motion manager and
// host included; for tests.
void ResetPlatformInputForTests();
