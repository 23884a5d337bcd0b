#pragma once
// The fixed-layout records the managed AR bridge marshals through pointers
// to the exported functions. Little-endian 4-byte fields without gaps; the
// one address field is pointer-sized, as on the managed side (IntPtr), so it
// starts on an 8-byte boundary on this host.

#include <cstddef>
#include <cstdint>

namespace ZEDI
{
struct PoseData
{
    float position[3];
    // Quaternion x, y, z, w.
    float orientation[4];
};

// Status: 2 not found, 3 detected, 4 tracked; id -1 for a slot without a trackable.
struct TrackableData
{
    PoseData pose;
    int32_t status;
    int32_t id;
};

struct VirtualButtonData
{
    int32_t id;
    // 1 pressed, 0 not pressed.
    int32_t state;
};

struct ImageHeaderData
{
    int32_t width;
    int32_t height;
    int32_t stride;
    int32_t bufferWidth;
    int32_t bufferHeight;
    int32_t format;
    int32_t reallocate;
    int32_t updated;
    void* data;
};

struct Vec2IData
{
    int32_t x;
    int32_t y;
};

struct VideoBGCfgData
{
    int32_t enabled;
    int32_t synchronous;
    Vec2IData position;
    Vec2IData size;
};

struct VideoTextureInfo
{
    Vec2IData textureSize;
    Vec2IData imageSize;
};

// Left-top x, y, right-bottom x, y in the target's own coordinates.
struct RectangleData
{
    float leftTopX;
    float leftTopY;
    float rightBottomX;
    float rightBottomY;
};

struct ImageTargetData
{
    int32_t id;
    float size[2];
};

struct MultiTargetData
{
    int32_t id;
};

struct VideoModeData
{
    int32_t width;
    int32_t height;
    float frameRate;
};

static_assert(sizeof(PoseData) == 28);
static_assert(sizeof(TrackableData) == 36 && offsetof(TrackableData, status) == 28 && offsetof(TrackableData, id) == 32);
static_assert(sizeof(VirtualButtonData) == 8);
static_assert(offsetof(ImageHeaderData, updated) == 28 && offsetof(ImageHeaderData, data) == 32);
static_assert(sizeof(ImageHeaderData) == 32 + sizeof(void*));
static_assert(sizeof(VideoBGCfgData) == 24 && offsetof(VideoBGCfgData, size) == 16);
static_assert(sizeof(VideoTextureInfo) == 16);
static_assert(sizeof(RectangleData) == 16);
static_assert(sizeof(ImageTargetData) == 12);
static_assert(sizeof(MultiTargetData) == 4);
static_assert(sizeof(VideoModeData) == 12);
}
