#pragma once

// A real Mesa context (ES 2.0 or 1.1) made the shell's, a GL view on a
// 32 x 24 point screen at scale 2, and its surface description; the settings
// managers exist so tests can change the colour depth and anti-aliasing.

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "Classes/EAGLView.h"
#include "Classes/iPhone_GlesSupport.h"
#include "Platform/GLES/GLESContext.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"

class PlayerSettings;
class QualitySettings;

class GLViewSurfaceFixture : public SettingsFixture
{
protected:
    static constexpr float kPointWidth = 32.0f;
    static constexpr float kPointHeight = 24.0f;
    static constexpr float kScreenScale = 2.0f;

    // Starts the object core too. Without a context of the API on this
    // machine the test is skipped and the answer is false.
    bool SetUpSurface(GLES::ClientAPI api, bool withSettings);
    void TearDown() override;

    // Fills the bound framebuffer: the bottom half one colour, the top half another.
    static void FillHalves(const float bottom[4], const float top[4], int width, int height);
    // The presented picture's pixel (x from the left, y from the top).
    std::vector<uint8_t> PresentedPixel(int x, int y) const;

    GLES::Context m_Context;
    EAGLView* m_View = nullptr;
    // What the view's layer presented last, RGBA8, first row at the top.
    std::vector<uint8_t> m_PresentedPixels;
    GLViewSurface* m_Surface = nullptr;
    PlayerSettings* m_PlayerSettings = nullptr;
    QualitySettings* m_QualitySettings = nullptr;
};
