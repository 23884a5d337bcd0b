#pragma once
// The description of one target of an image-target data set: its name,
// size and feature count, where it sits in the feature set, and the pose
// state the tracker keeps for it.

#include "ZEDI/Base/KitString.h"

#include <cstdint>

class TargetDescription
{
public:
    explicit TargetDescription(const char* targetName) : name(targetName) {}
    TargetDescription(const TargetDescription&) = delete;
    TargetDescription& operator=(const TargetDescription&) = delete;
    virtual ~TargetDescription() = default;

    virtual int32_t GetSubtype() const = 0;
    virtual int32_t GetKind() const = 0;

    // The public trackable the data set makes for the description; not owned.
    void* trackable = nullptr;
    bool enabled = true;
    int16_t featureSetTargetIndex = -1;
    int32_t listIndex = 0;
    KitString name;
    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float translation[3] = {};
    float matrix6[36] = {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                         0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    uint32_t trackerState[6] = {};
    int32_t featureCount = 0;
    // In the units of the configuration file.
    float size[2] = {};
    // The last detection: its homography (target plane to normalised image,
    // row-major), its supporting matches and residuals (normalised units and pixels).
    float homography[9] = {};
    uint32_t inlierCount = 0;
    float rms = 0.0f;
    float pixelRms = 0.0f;
};

// The kind the detector's match stages compare with their own.
constexpr int32_t kImageTargetKind = 0;

class ImageTargetDescription : public TargetDescription
{
public:
    using TargetDescription::TargetDescription;

    int32_t GetSubtype() const override { return kImageTargetKind; }
    int32_t GetKind() const override { return kImageTargetKind; }
};
