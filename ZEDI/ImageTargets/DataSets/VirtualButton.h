#pragma once
// A rectangle on an image target that counts as pressed while something
// covers it in the camera picture: its sample cells on the target plane,
// its corners, and its vote over the last frames.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/ImageTargets/DataSets/KeypointRecord.h"

#include <cstdint>
#include <memory>
#include <vector>

class ButtonDefinitionHandle;
struct KitCameraModel;
class TrackerImageTarget;

enum VirtualButtonSensitivity : int32_t {
    kSensitivityHigh = 0,
    kSensitivityMedium = 1,
    kSensitivityLow = 2,
};

// Kept per sample cell by the tracker's comparison with the texture.
struct ButtonSampleReference
{
    float values[4] = {};
};

class VirtualButton
{
public:
    VirtualButton();
    ~VirtualButton();

    bool SetImageTarget(TrackerImageTarget* target);
    bool SetName(const KitString& buttonName);
    // Other values than the three sensitivities change nothing.
    bool SetSensitivity(int32_t value);
    // left, top, right, bottom in target units, origin at the centre, y up.
    // False, changing nothing, without a target that has a texture and an
    // area, or for a rectangle that is not inside the target.
    bool SetArea(const float rectangle[4]);
    // Returns the new pressed state.
    bool AddFrameResult(uint8_t covered);
    // Whether the button can be judged in this frame: fully inside the
    // usable image [lower, upper], seen last frame, steady, large enough and
    // facing the camera. Every other answer resets the vote.
    bool PrepareFrame(const KitCameraModel& camera, const float lower[2], const float upper[2]);
    // Forgets the decisions of the last frames: not pressed.
    void ResetVote();

    // Made by the data set once the button belongs to a target.
    std::unique_ptr<ButtonDefinitionHandle> handle;
    bool pressed = false;
    bool enabled = false;
    bool evaluated = false;
    float threshold = 0.8f;
    int32_t required = 4;
    std::vector<KeypointRecord> samples;
    // Top-left, top-right, bottom-right, bottom-left.
    std::vector<KeypointRecord> corners;
    TrackerImageTarget* imageTarget = nullptr;
    KitString name;
    // Entry 0 is the newest frame; 1 means covered.
    std::vector<uint8_t> history;
    float rectangle[4] = {};
    std::vector<ButtonSampleReference> references;
    float centre[2] = {-1.0f, -1.0f};
    float projectedCorners[8] = {};
    float area = 0.0f;
};

// Whether text names a sensitivity (ignoring case); value receives it.
bool ParseSensitivity(const char* text, int32_t* value);
