#pragma once

// The images the distant trees' billboards show: every tree prototype
// rendered by a hidden orthographic camera into its own strip of one render
// texture, from the direction the rendering camera looks in, again whenever
// that camera turns by more than a tenth of a degree.

#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class RenderTexture;
class TreeDatabase;

class ImposterRenderTexture
{
public:
    explicit ImposterRenderTexture(const TreeDatabase& database);
    ~ImposterRenderTexture();
    ImposterRenderTexture(const ImposterRenderTexture&) = delete;
    ImposterRenderTexture& operator=(const ImposterRenderTexture&) = delete;

    // Both render textures and vertex programs.
    static bool IsSupported();
    // The texture's width for the prototypes' aspect ratios: the power of two nearest to their strips' sum, at most 2048.
    static int CalculateWidth(const std::vector<float>& aspectRatios);
    // Prototype i's strip, one texel in from each side, for texture width width.
    static std::vector<Rectf> CalculateAreas(const std::vector<float>& aspectRatios, int width);
    // From an x angle in degrees: a1 = 1 - cos(d) (d taken in degrees) and the squash factor a2.
    static void CalculateAngleFactors(float degrees, float& a1, float& a2);
    // Whether both angles (radians) turned by less than a tenth of a degree from the remembered ones.
    static bool IsSameView(float x, float y, float rememberedX, float rememberedY);

    void UpdateImposters(const Camera& renderingCamera);
    void GetAngleFactors(float& a1, float& a2) const;
    void Invalidate();

    RenderTexture* GetTexture() const { return m_Texture; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    const Matrix4x4f& GetCameraMatrix() const { return m_CameraMatrix; }
    bool IsEnabled() const { return m_Enabled; }
    // How often the prototypes were rendered.
    int GetRenderCount() const { return m_RenderCount; }

private:
    void Render();
    void RenderPrototype(int index);

    static constexpr int kImageHeight = 256;
    static constexpr int kMaximumWidth = 2048;

    const TreeDatabase& m_Database;
    std::vector<Rectf> m_Areas;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Enabled = false;
    float m_AngleX;
    float m_AngleY;
    Matrix4x4f m_CameraMatrix;
    int m_RenderCount = 0;
};
