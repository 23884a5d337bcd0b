#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

// Sections: state; touches (events, per frame); accelerometer; motion;
// orientation and multi-touch; mouse emulation.

#include <algorithm>
#include <memory>

#include "PlatformDependent/iPhonePlayer/MotionManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kSourcePath = "PlatformDependent/iPhonePlayer/iPhoneInputImpl";
constexpr float kDefaultGyroUpdateInterval = 1.0f / 30.0f;
constexpr float kMinimumGyroUpdateInterval = 1.0f / 60.0f;
constexpr float kMaximumGyroUpdateInterval = 1.0f;
// Emulated mouse buttons 0..2 are held for the first three active touches.
constexpr int kEmulatedMouseKeys = 3;
// Buttons that produce GUI button events.
constexpr int kEmulatedGUIButtons = 2;

enum EmulatedMouseEventType
{
    kMouseDown = 0,
    kMouseUp = 1,
    kMouseMove = 2,
    kMouseDrag = 3
};

struct MotionState
{
    std::unique_ptr<MotionManager> manager;
    bool creationTried = false;
    float requestedInterval = kDefaultGyroUpdateInterval;
    float currentInterval = 0.0f;
    Vector3f rotationRate{0.0f, 0.0f, 0.0f};
    Vector3f rotationRateUnbiased{0.0f, 0.0f, 0.0f};
    Vector3f gravity{0.0f, 0.0f, 0.0f};
    Vector3f userAcceleration{0.0f, 0.0f, 0.0f};
    Quaternionf attitude{0.0f, 0.0f, 0.0f, 1.0f};
};

struct PlatformInputState
{
    uint32_t inputFrame = 0;
    TouchSlot slots[kTouchSlotCount] = {};

    Vector3f acceleration{0.0f, 0.0f, 0.0f};
    std::vector<AccelerationEventRecord> accelerationEvents;
    uint32_t accelerationEventsFrame = 0;
    double lastAccelerationTimestamp = 0.0;

    MotionState motion;

    bool orientationNotificationsOn = false;
    int deviceOrientation = 0;

    int previousActiveTouchCount = 0;
    Vector2f lastEmulatedMousePosition{0.0f, 0.0f};
    bool lastEmulatedButtonState[kEmulatedGUIButtons] = {false, false};

    PlatformInputHost host;
};

PlatformInputState& State()
{
    static PlatformInputState state;
    return state;
}

bool IsEndPhase(int phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

bool IsVisible(const TouchSlot& slot)
{
    return slot.nativeTouch != nullptr && slot.frameStamp + 1 == State().inputFrame;
}

float ContentScale()
{
    const PlatformInputHost& host = State().host;
    return host.getContentScale != nullptr ? host.getContentScale() : 1.0f;
}

float ScreenHeight()
{
    const PlatformInputHost& host = State().host;
    return host.getScreenHeight != nullptr ? static_cast<float>(host.getScreenHeight()) : 0.0f;
}

// Screen pixels have their origin at the bottom left.
Vector2f TouchPointToScreen(const Vector2f& point)
{
    return Vector2f(point.x, ScreenHeight() - point.y);
}

// The slot that still follows the touch, else the first free one (taking it).
TouchSlot* FindSlotFor(const PlatformTouch* touch, uint32_t frame)
{
    PlatformInputState& state = State();
    for (TouchSlot& slot : state.slots)
    {
        if (slot.nativeTouch != touch)
            continue;
        const bool follows = slot.frameStamp < frame ? !IsEndPhase(slot.pendingEndPhase)
                                                     : !IsEndPhase(slot.record.phase) && !IsEndPhase(slot.pendingEndPhase);
        if (follows)
            return &slot;
    }
    for (TouchSlot& slot : state.slots)
    {
        if (slot.nativeTouch == nullptr)
        {
            slot.nativeTouch = touch;
            return &slot;
        }
    }
    return nullptr;
}

void ApplyTouchEvent(TouchSlot& slot, const PlatformTouch& touch, uint32_t frame, float scale)
{
    TouchRecord& record = slot.record;
    const int phase = touch.phase;
    if (phase == kTouchBegan)
        slot.timestamp = static_cast<float>(touch.timestamp);
    if (phase == kTouchBegan || slot.frameStamp < frame)
    {
        record.deltaPosition = Vector2f(0.0f, 0.0f);
        record.tapCount = 0;
        record.deltaTime = 0.0f;
        record.phase = phase;
        slot.pendingEndPhase = 0;
    }
    else if (IsEndPhase(phase))
    {
        // A touch that began this frame shows its begin first and its end next frame.
        if (record.phase == kTouchBegan)
            slot.pendingEndPhase = phase;
        else
            record.phase = phase;
    }
    else if (phase == kTouchMoved && record.phase == kTouchStationary)
        record.phase = kTouchMoved;

    const Vector2f position = TouchPointToScreen(Vector2f(touch.location.x * scale, touch.location.y * scale));
    const Vector2f previous =
        TouchPointToScreen(Vector2f(touch.previousLocation.x * scale, touch.previousLocation.y * scale));
    record.position = position;
    record.deltaPosition += Vector2f(position.x - previous.x, position.y - previous.y);
    record.tapCount = touch.tapCount;
    const float deltaTime = static_cast<float>(touch.timestamp - static_cast<double>(slot.timestamp));
    if (deltaTime >= 0.0f)
        record.deltaTime += deltaTime;
    slot.frameStamp = frame;
    slot.timestamp = static_cast<float>(touch.timestamp);
    record.deltaTime = std::max(record.deltaTime, 0.0f);
    slot.timestamp = std::max(slot.timestamp, 0.0f);
}

void QueueMouseEvent(int type, int button)
{
    PlatformInputState& state = State();
    const InputManager* input = GetInputManagerPtr();
    if (state.host.queueMouseEvent == nullptr || input == nullptr)
        return;
    EmulatedMouseEvent event;
    event.type = type;
    event.button = button;
    event.mousePosition = Vector2f(input->GetMousePosition().x, ScreenHeight() - input->GetMousePosition().y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    const int active = CountActiveTouches();
    for (int index = 0; index < active; ++index)
    {
        TouchRecord touch{};
        if (GetTouch(index, touch))
            event.clickCount = std::max(event.clickCount, touch.tapCount);
    }
    state.host.queueMouseEvent(event);
}

void QueueMouseMoveEvents(const InputManager& input)
{
    const Vector3f& delta = input.GetMouseDelta();
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z > 0.000001f)
    {
        const bool dragging = input.GetKey(kMouseButtonKeyCode) || input.GetKey(kMouseButtonKeyCode + 1);
        QueueMouseEvent(dragging ? kMouseDrag : kMouseMove, input.GetKey(kMouseButtonKeyCode + 1) ? 1 : 0);
    }
    PlatformInputState& state = State();
    for (int button = 0; button < kEmulatedGUIButtons; ++button)
    {
        const bool down = input.GetKey(kMouseButtonKeyCode + button);
        if (down != state.lastEmulatedButtonState[button])
        {
            QueueMouseEvent(down ? kMouseDown : kMouseUp, button);
            state.lastEmulatedButtonState[button] = down;
        }
    }
}

void EmulateMouseWithTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr)
        return;
    PlatformInputState& state = State();
    const int active = CountActiveTouches();
    for (int button = 0; button < kEmulatedMouseKeys; ++button)
    {
        if (button < active)
            input->SetKeyState(kMouseButtonKeyCode + button, true);
        else if (button < state.previousActiveTouchCount)
            input->SetKeyState(kMouseButtonKeyCode + button, false);
    }
    state.previousActiveTouchCount = active;

    Vector2f sum(0.0f, 0.0f);
    int visible = 0;
    for (const TouchSlot& slot : state.slots)
    {
        if (IsVisible(slot))
        {
            sum += slot.record.position;
            ++visible;
        }
    }
    if (visible > 0)
    {
        const Vector2f average(sum.x / visible, sum.y / visible);
        input->SetMousePosition(average);
        input->SetMouseDelta(Vector3f(average.x - state.lastEmulatedMousePosition.x,
                                      average.y - state.lastEmulatedMousePosition.y, 0.0f));
        state.lastEmulatedMousePosition = average;
    }
    QueueMouseMoveEvents(*input);
}

Vector3f ToFloats(const MotionVector& vector)
{
    return Vector3f(static_cast<float>(vector.x), static_cast<float>(vector.y), static_cast<float>(vector.z));
}

void CreateMotionManager()
{
    MotionState& motion = State().motion;
    if (motion.manager != nullptr || motion.creationTried)
        return;
    motion.manager = MotionManager::Create();
    if (motion.manager == nullptr)
    {
        motion.creationTried = true;
        return;
    }
    MotionManager& manager = *motion.manager;
    if (manager.IsGyroAvailable())
    {
        motion.currentInterval = motion.requestedInterval;
        manager.StartGyroUpdates();
        manager.StartDeviceMotionUpdates();
        manager.StopAccelerometerUpdates();
        manager.SetGyroUpdateInterval(motion.currentInterval);
        manager.SetDeviceMotionUpdateInterval(motion.currentInterval);
        return;
    }
    manager.StopGyroUpdates();
    manager.StopDeviceMotionUpdates();
    manager.StopAccelerometerUpdates();
    motion.manager.reset();
    motion.creationTried = true;
}

void ReleaseMotionManager()
{
    MotionState& motion = State().motion;
    MotionManager& manager = *motion.manager;
    manager.SetGyroUpdateInterval(1.0);
    manager.SetDeviceMotionUpdateInterval(1.0);
    manager.StopGyroUpdates();
    manager.StopDeviceMotionUpdates();
    manager.StopAccelerometerUpdates();
    motion.manager.reset();
    motion.currentInterval = 0.0f;
}
}

void SetPlatformInputHost(const PlatformInputHost& host)
{
    State().host = host;
}

// Touches: events between frames.

void ForwardTouches(const PlatformTouchSet& changedTouches, const PlatformTouchSet& allTouches)
{
    ProcessTouches(changedTouches, allTouches);
}

void ProcessTouches(const PlatformTouchSet& changedTouches, const PlatformTouchSet& allTouches)
{
    PlatformInputState& state = State();
    const float scale = ContentScale();
    const uint32_t frame = state.inputFrame;
    for (TouchSlot& slot : state.slots)
    {
        if (slot.frameStamp < frame && (slot.nativeTouch == nullptr || IsEndPhase(slot.record.phase)))
            slot.nativeTouch = nullptr;
    }
    for (const PlatformTouch* touch : changedTouches)
    {
        TouchSlot* slot = FindSlotFor(touch, frame);
        if (slot != nullptr)
            ApplyTouchEvent(*slot, *touch, frame, scale);
    }
    for (TouchSlot& slot : state.slots)
    {
        if (slot.nativeTouch == nullptr || IsEndPhase(slot.record.phase) || IsEndPhase(slot.pendingEndPhase))
            continue;
        if (std::find(allTouches.begin(), allTouches.end(), slot.nativeTouch) == allTouches.end())
        {
            slot.record.phase = kTouchCanceled;
            ReportMessage("Stale touch detected!", 0, kSourcePath, __LINE__, kLogFlagError);
        }
    }
}

// Touches: once per frame before the player loop.

void UpdateTouchesPerFrame()
{
    PlatformInputState& state = State();
    const uint32_t frame = state.inputFrame;
    for (TouchSlot& slot : state.slots)
    {
        if (slot.frameStamp < frame && slot.nativeTouch != nullptr && !IsEndPhase(slot.record.phase) &&
            IsEndPhase(slot.pendingEndPhase))
        {
            slot.record.phase = slot.pendingEndPhase;
            slot.pendingEndPhase = 0;
            slot.frameStamp = frame;
            slot.record.deltaPosition = Vector2f(0.0f, 0.0f);
        }
    }
    for (TouchSlot& slot : state.slots)
    {
        if (slot.frameStamp < frame && slot.nativeTouch != nullptr && !IsEndPhase(slot.record.phase))
        {
            slot.frameStamp = frame;
            slot.record.phase = kTouchStationary;
            slot.record.deltaPosition = Vector2f(0.0f, 0.0f);
        }
    }
    state.inputFrame = frame + 1;
    EmulateMouseWithTouches();
}

void ResetTouches()
{
    TouchSlot* slots = State().slots;
    for (int index = 0; index < kTouchSlotCount; ++index)
    {
        slots[index].record.fingerId = index;
        slots[index].nativeTouch = nullptr;
        slots[index].frameStamp = 0;
        slots[index].record.phase = kTouchCanceled;
        slots[index].pendingEndPhase = 0;
    }
}

int GetTouchCount()
{
    const PlatformInputState& state = State();
    return static_cast<int>(std::count_if(std::begin(state.slots), std::end(state.slots), IsVisible));
}

bool GetTouch(int index, TouchRecord& touch)
{
    int visible = 0;
    for (const TouchSlot& slot : State().slots)
    {
        if (!IsVisible(slot))
            continue;
        if (visible == index)
        {
            touch = slot.record;
            return true;
        }
        ++visible;
    }
    return false;
}

int CountActiveTouches()
{
    const PlatformInputState& state = State();
    return static_cast<int>(std::count_if(std::begin(state.slots), std::end(state.slots), [](const TouchSlot& slot) {
        return slot.nativeTouch != nullptr && !IsEndPhase(slot.record.phase);
    }));
}

uint32_t GetInputFrame()
{
    return State().inputFrame;
}

void ForwardKey(const std::string& name, bool down)
{
    // Code 0 stands for "no key" in every axis's empty slots: setting it
    // would hold all of them.
    const int keyCode = KeyCodeFromName(name);
    InputManager* input = GetInputManagerPtr();
    if (keyCode != 0 && input != nullptr)
        input->SetKeyState(keyCode, down);
}

// Accelerometer.

void ForwardAcceleration(float x, float y, float z, double timestamp)
{
    RecordAcceleration(Vector3f(x, y, z), timestamp);
}

void RecordAcceleration(const Vector3f& acceleration, double timestamp)
{
    PlatformInputState& state = State();
    // The list holds the samples since the first one after the last touch update.
    if (state.inputFrame != state.accelerationEventsFrame)
        ClearAccelerationEvents();
    const float deltaTime = state.lastAccelerationTimestamp > 0.0
                                ? static_cast<float>(timestamp - state.lastAccelerationTimestamp)
                                : 0.0f;
    state.accelerationEvents.push_back(AccelerationEventRecord{acceleration, deltaTime});
    state.acceleration = acceleration;
    state.lastAccelerationTimestamp = timestamp;
    state.accelerationEventsFrame = state.inputFrame;
}

void ClearAccelerationEvents()
{
    PlatformInputState& state = State();
    state.accelerationEvents.clear();
    state.acceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f GetAcceleration()
{
    return State().acceleration;
}

int GetAccelerationEventCount()
{
    return static_cast<int>(State().accelerationEvents.size());
}

AccelerationEventRecord GetAccelerationEvent(int index)
{
    const std::vector<AccelerationEventRecord>& events = State().accelerationEvents;
    if (index < 0 || index >= static_cast<int>(events.size()))
        return AccelerationEventRecord{Vector3f(0.0f, 0.0f, 0.0f), 0.0f};
    return events[index];
}

// Motion.

void UpdateMotionSensors()
{
    MotionState& motion = State().motion;
    const MotionVector* gyro = motion.manager != nullptr ? motion.manager->GetGyroRotationRate() : nullptr;
    const DeviceMotionReading* reading = motion.manager != nullptr ? motion.manager->GetDeviceMotion() : nullptr;
    motion.rotationRate = gyro != nullptr ? ToFloats(*gyro) : Vector3f(0.0f, 0.0f, 0.0f);
    if (reading != nullptr)
    {
        motion.attitude = Quaternionf(static_cast<float>(reading->attitude[0]), static_cast<float>(reading->attitude[1]),
                                      static_cast<float>(reading->attitude[2]), static_cast<float>(reading->attitude[3]));
        motion.rotationRateUnbiased = ToFloats(reading->rotationRate);
        motion.gravity = ToFloats(reading->gravity);
        motion.userAcceleration = ToFloats(reading->userAcceleration);
    }
    else
    {
        motion.attitude = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        motion.rotationRateUnbiased = motion.gravity = motion.userAcceleration = Vector3f(0.0f, 0.0f, 0.0f);
    }
}

bool IsGyroAvailable()
{
    const MotionState& motion = State().motion;
    return motion.manager != nullptr && motion.manager->IsGyroAvailable();
}

void SetGyroEnabled(bool enabled)
{
    if (enabled)
        CreateMotionManager();
    else if (State().motion.manager != nullptr)
        ReleaseMotionManager();
}

bool IsGyroEnabled()
{
    return State().motion.manager != nullptr;
}

void SetGyroUpdateInterval(float interval)
{
    MotionState& motion = State().motion;
    motion.requestedInterval = std::clamp(interval, kMinimumGyroUpdateInterval, kMaximumGyroUpdateInterval);
    if (motion.manager == nullptr)
        return;
    motion.currentInterval = motion.requestedInterval;
    motion.manager->SetGyroUpdateInterval(motion.currentInterval);
    motion.manager->SetDeviceMotionUpdateInterval(motion.currentInterval);
}

float GetGyroUpdateInterval()
{
    return State().motion.currentInterval;
}

Vector3f GetGyroRotationRate()
{
    return State().motion.rotationRate;
}

Vector3f GetGyroRotationRateUnbiased()
{
    return State().motion.rotationRateUnbiased;
}

Vector3f GetGravity()
{
    return State().motion.gravity;
}

Vector3f GetUserAcceleration()
{
    return State().motion.userAcceleration;
}

Quaternionf GetAttitude()
{
    return State().motion.attitude;
}

// Orientation and multi-touch.

void BeginDeviceOrientationNotifications()
{
    State().orientationNotificationsOn = true;
}

void EndDeviceOrientationNotifications()
{
    State().orientationNotificationsOn = false;
}

bool AreDeviceOrientationNotificationsOn()
{
    return State().orientationNotificationsOn;
}

void SetDeviceOrientation(int orientation)
{
    State().deviceOrientation = orientation;
}

int GetDeviceOrientation()
{
    PlatformInputState& state = State();
    if (!state.orientationNotificationsOn)
        BeginDeviceOrientationNotifications();
    return state.deviceOrientation;
}

void SetMultiTouchEnabled(bool enabled)
{
    const PlatformInputHost& host = State().host;
    if (host.setMultipleTouchEnabled != nullptr)
        host.setMultipleTouchEnabled(enabled);
}

bool IsMultiTouchEnabled()
{
    const PlatformInputHost& host = State().host;
    return host.getMultipleTouchEnabled != nullptr && host.getMultipleTouchEnabled();
}

// Life cycle.

void InitPlatformInput()
{
    State().inputFrame = 1;
    ResetTouches();
    ClearAccelerationEvents();
}

void ShutdownPlatformInput()
{
    ResetTouches();
    ClearAccelerationEvents();
    EndDeviceOrientationNotifications();
}

void ResetPlatformInput()
{
}

void ResumePlatformInput()
{
}

void ResetPlatformInputForTests()
{
    State() = PlatformInputState();
}
