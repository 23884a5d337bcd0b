#pragma once
// The library's rendering support as the application sees it: the newest
// state for a frame, the camera picture drawn or bound as video background,
// and the background's placement and texture.

#include "ZEDI/Include/State.h"

#include <cstdint>

namespace ZEDI {

struct Vec2I {
    int32_t data[2] = {0, 0};
};

struct VideoBackgroundConfig {
    bool enabled = false;
    bool synchronous = false;
    Vec2I position;
    Vec2I size;
};

struct VideoBackgroundTextureInfo {
    Vec2I textureSize;
    Vec2I imageSize;
    int32_t pixelFormat = 0;
};

// Main thread only; without a camera every operation answers false, zeros or an empty state.
class Renderer {
public:
    static Renderer& getInstance();

    virtual State begin() = 0;
    virtual bool drawVideoBackground() = 0;
    virtual void end() = 0;
    virtual bool bindVideoBackground(int32_t textureUnit) = 0;
    virtual void setVideoBackgroundConfig(const VideoBackgroundConfig& config) = 0;
    virtual const VideoBackgroundConfig& getVideoBackgroundConfig() const = 0;
    virtual const VideoBackgroundTextureInfo& getVideoBackgroundTextureInfo() = 0;
    virtual bool setVideoBackgroundTextureID(int32_t textureId) = 0;
    virtual void setProjectionMatrix(float nearPlane, float farPlane) = 0;

protected:
    ~Renderer() = default;
};

}  // namespace ZEDI
