#pragma once
// The public renderer over the library's video background renderer and the
// per-frame states.

#include "ZEDI/Include/Renderer.h"

namespace ZEDI {

class RendererFront final : public Renderer {
public:
    State begin() override;
    bool drawVideoBackground() override;
    void end() override;
    bool bindVideoBackground(int32_t textureUnit) override;
    void setVideoBackgroundConfig(const VideoBackgroundConfig& config) override;
    const VideoBackgroundConfig& getVideoBackgroundConfig() const override { return config_; }
    const VideoBackgroundTextureInfo& getVideoBackgroundTextureInfo() override;
    bool setVideoBackgroundTextureID(int32_t textureId) override;
    void setProjectionMatrix(float nearPlane, float farPlane) override;

private:
    VideoBackgroundConfig config_;
    VideoBackgroundTextureInfo textureInfo_;
    State current_;
};

}  // namespace ZEDI
