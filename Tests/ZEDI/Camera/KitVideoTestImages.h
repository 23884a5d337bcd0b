#pragma once
// Camera pictures for the video-background tests and checks of drawn colours.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace KitVideoTestImages {

using Rgb = std::array<int, 3>;

constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;

constexpr Rgb kRed = {255, 0, 0};
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlue = {0, 0, 255};
constexpr Rgb kWhite = {255, 255, 255};

// RGB565 camera image: red, green on top; blue, white below.
inline std::vector<uint16_t> QuadrantImage565(int width = kCameraWidth, int height = kCameraHeight)
{
    std::vector<uint16_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                bottom ? (right ? 0xFFFF : 0x001F) : (right ? 0x07E0 : 0xF800);
        }
    }
    return pixels;
}

inline void ExpectColour(const uint8_t* rgba, const Rgb& expected, int tolerance, const char* where)
{
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(rgba[channel], expected[channel], tolerance) << where << " channel " << channel;
    }
}

// One texel of a texture, row 0 being the texture's first row; zeros when the
// texture cannot be read (the expectation on the colour then fails).
inline std::array<uint8_t, 4> ReadTexel(GLint texture, int x, int y)
{
    std::array<uint8_t, 4> rgba = {};
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    EXPECT_TRUE(complete);
    if (complete) {
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &reader);
    return rgba;
}

}  // namespace KitVideoTestImages
