#include "ZEDI/Camera/KitVideoBackground.h"

#include "Platform/GLES/GLESContext.h"
#include "Tests/ZEDI/Host/KitCameraTestFixture.h"
#include "Tests/ZEDI/Camera/KitVideoTestImages.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitGlFramebufferBinding.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace KitVideoTestImages;

constexpr int kDrawable = 64;

struct Yuv {
    uint8_t y;
    uint8_t cb;
    uint8_t cr;
};

constexpr Yuv kTopYuv = {150, 90, 170};
constexpr Yuv kBottomYuv = {70, 170, 100};

// Packed NV12: the top half one colour, the bottom half another.
std::vector<uint8_t> TwoColourNv12()
{
    std::vector<uint8_t> bytes(kCameraWidth * kCameraHeight * 3 / 2);
    for (int y = 0; y < kCameraHeight; ++y) {
        std::fill_n(bytes.begin() + y * kCameraWidth, kCameraWidth, y < kCameraHeight / 2 ? kTopYuv.y : kBottomYuv.y);
    }
    uint8_t* chroma = bytes.data() + kCameraWidth * kCameraHeight;
    for (int y = 0; y < kCameraHeight / 2; ++y) {
        const Yuv& colour = y < kCameraHeight / 4 ? kTopYuv : kBottomYuv;
        for (int x = 0; x < kCameraWidth / 2; ++x) {
            chroma[y * kCameraWidth + 2 * x] = colour.cb;
            chroma[y * kCameraWidth + 2 * x + 1] = colour.cr;
        }
    }
    return bytes;
}

// Video-range BT.601 with the shader's binary-fraction coefficients.
Rgb ExpectedRgb(const Yuv& c)
{
    const double y = c.y / 255.0;
    const double u = c.cb / 255.0;
    const double v = c.cr / 255.0;
    const auto toByte = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return {toByte(1.1640625 * y + 1.595703125 * v - 0.87060546875),
            toByte(1.1640625 * y - 0.390625 * u - 0.8134765625 * v + 0.529296875),
            toByte(1.1640625 * y + 2.017578125 * u - 1.08154296875)};
}

class KitVideoBackgroundTest : public KitCameraTest
{
protected:
    void SetUp() override
    {
        KitCameraTest::SetUp();
        ASSERT_TRUE(gl.Create(api, {kDrawable, kDrawable}));
        const KitRenderingApi code = {0, api == GLES::ClientAPI::kES2 ? kKitRenderingApiGles2 : kKitRenderingApiGles1};
        ASSERT_EQ(KitSetRenderingApi(&code), 0);
        KitGlSetFramebufferBindingQuery();
        const KitCameraMode mode = {kCameraWidth, kCameraHeight, kKitCameraPixelNv12, 0.0f, 0, nullptr, 0};
        camera = OpenBack(&mode);
        ASSERT_NE(camera, 0u);
    }

    void TearDown() override
    {
        if (background != nullptr) {
            KitVideoBgDestroy(background);
        }
        KitCameraClose(camera);
        const KitRenderingApi none = {0, kKitRenderingApiNone};
        KitSetRenderingApi(&none);
        KitCameraTest::TearDown();
    }

    KitCameraFrame Frame(int32_t index)
    {
        return {camera, index, 0.0, static_cast<uint32_t>(images.size()), images.data()};
    }

    void AddImage(uint32_t format, uint8_t* pixels, uint32_t size)
    {
        owned.push_back({kCameraWidth, kCameraHeight, format, pixels, size, kCameraWidth});
        images.clear();
        for (KitCameraImage& image : owned) {
            images.push_back(&image);
        }
    }

    // The default context of ES 2.0 (NV12 uploaded) and a frame image for it.
    bool CreateDefaultWithNv12Image()
    {
        background = KitVideoBgCreate(camera, nullptr, nullptr, nullptr, nullptr, nullptr);
        AddImage(kKitCameraPixelNv12, nv12.data(), nv12.size());
        return background != nullptr;
    }

    void ClearDrawable()
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<uint8_t> ReadBack()
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(gl.ReadDrawablePixels(pixels));
        return pixels;
    }

    static const uint8_t* At(const std::vector<uint8_t>& rgbaTopFirst, int x, int y)
    {
        return rgbaTopFirst.data() + (y * kDrawable + x) * 4;
    }

    void ExpectQuadrants(const std::array<Rgb, 4>& topLeftTopRightBottomLeftBottomRight)
    {
        const std::vector<uint8_t> pixels = ReadBack();
        const int near = kDrawable / 4;
        const int far = kDrawable * 3 / 4;
        ExpectColour(At(pixels, near, near), topLeftTopRightBottomLeftBottomRight[0], 8, "top left");
        ExpectColour(At(pixels, far, near), topLeftTopRightBottomLeftBottomRight[1], 8, "top right");
        ExpectColour(At(pixels, near, far), topLeftTopRightBottomLeftBottomRight[2], 8, "bottom left");
        ExpectColour(At(pixels, far, far), topLeftTopRightBottomLeftBottomRight[3], 8, "bottom right");
    }

    GLES::ClientAPI api = GLES::ClientAPI::kES2;
    GLES::Context gl;
    KitCameraHandle camera = 0;
    KitVideoBgContext* background = nullptr;
    std::vector<KitCameraImage> owned = std::vector<KitCameraImage>();
    std::vector<KitCameraImage*> images;
    std::vector<uint16_t> rgb565 = QuadrantImage565();
    std::vector<uint8_t> nv12 = TwoColourNv12();
};

TEST_F(KitVideoBackgroundTest, SizesFollowScaleAndPowerOfTwoFlag)
{
    const ZEDI::Kit::KitScale half = {0.5f, 0.5f};
    const int32_t nonPowerOfTwo = 1;
    // The camera's converters scale NV12 only into other formats.
    const uint32_t rgb = kKitCameraPixelRgb565;
    const struct {
        const ZEDI::Kit::KitScale* scale;
        const int32_t* flag;
        const uint32_t* format;
        KitVideoBgInfo expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, {1024, 512, 640, 480, kKitCameraPixelRgb565, 0}},
        {nullptr, &nonPowerOfTwo, nullptr, {640, 480, 640, 480, kKitCameraPixelRgb565, 1}},
        {&half, nullptr, &rgb, {512, 256, 320, 240, kKitCameraPixelRgb565, 0}},
    };
    for (const auto& c : cases) {
        KitVideoBgContext* context = KitVideoBgCreate(camera, nullptr, c.scale, c.format, nullptr, c.flag);
        ASSERT_NE(context, nullptr) << KitTakeError() << " at " << c.expected.imageWidth;
        KitVideoBgInfo info = {};
        ASSERT_EQ(KitVideoBgGetInfo(context, &info), 0);
        EXPECT_EQ(info.textureWidth, c.expected.textureWidth);
        EXPECT_EQ(info.textureHeight, c.expected.textureHeight);
        EXPECT_EQ(info.imageWidth, c.expected.imageWidth);
        EXPECT_EQ(info.imageHeight, c.expected.imageHeight);
        EXPECT_EQ(info.format, c.expected.format);
        EXPECT_EQ(info.nonPowerOfTwo, c.expected.nonPowerOfTwo);
        EXPECT_EQ(KitVideoBgDestroy(context), 0);
    }
}

TEST_F(KitVideoBackgroundTest, GivenTextureSizeAndRequestedFormatAreKept)
{
    const KitCameraImageSize size = {2048, 1024};
    const uint32_t format = kKitCameraPixelRgb565;
    background = KitVideoBgCreate(camera, nullptr, nullptr, &format, &size, nullptr);
    ASSERT_NE(background, nullptr);
    KitVideoBgInfo info = {};
    ASSERT_EQ(KitVideoBgGetInfo(background, &info), 0);
    EXPECT_EQ(info.textureWidth, 2048);
    EXPECT_EQ(info.textureHeight, 1024);
    EXPECT_EQ(info.format, kKitCameraPixelRgb565);
}

TEST_F(KitVideoBackgroundTest, DrawsEveryOrientation)
{
    const uint32_t format = kKitCameraPixelRgb565;
    background = KitVideoBgCreate(camera, nullptr, nullptr, &format, nullptr, nullptr);
    ASSERT_NE(background, nullptr);
    AddImage(kKitCameraPixelRgb565, reinterpret_cast<uint8_t*>(rgb565.data()), rgb565.size() * 2);
    const struct {
        uint32_t orientation;
        std::array<Rgb, 4> quadrants;
    } cases[] = {
        {kKitVideoBgOrientationUpright, {kRed, kGreen, kBlue, kWhite}},
        {kKitVideoBgOrientationUpsideDown, {kWhite, kBlue, kGreen, kRed}},
        {kKitVideoBgOrientationClockwise, {kBlue, kRed, kWhite, kGreen}},
        {kKitVideoBgOrientationCounterClockwise, {kGreen, kWhite, kRed, kBlue}},
    };
    // The same frame throughout: a changed orientation needs no new upload.
    KitCameraFrame frame = Frame(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.orientation);
        ClearDrawable();
        ASSERT_EQ(KitVideoBgDraw(background, &frame, c.orientation, 0, 0, kDrawable, kDrawable), 0);
        ExpectQuadrants(c.quadrants);
    }
}

TEST_F(KitVideoBackgroundTest, ConvertsNv12OnTheGpuWhenDrawing)
{
    ASSERT_TRUE(CreateDefaultWithNv12Image());
    KitCameraFrame frame = Frame(1);
    ClearDrawable();
    ASSERT_EQ(KitVideoBgDraw(background, &frame, kKitVideoBgOrientationUpright, 0, 0, kDrawable, kDrawable), 0);
    const std::vector<uint8_t> pixels = ReadBack();
    ExpectColour(At(pixels, kDrawable / 2, kDrawable / 4), ExpectedRgb(kTopYuv), 3, "top");
    ExpectColour(At(pixels, kDrawable / 2, kDrawable * 3 / 4), ExpectedRgb(kBottomYuv), 3, "bottom");
}

TEST_F(KitVideoBackgroundTest, NewFrameIndexUploadsNewPixels)
{
    ASSERT_TRUE(CreateDefaultWithNv12Image());
    KitCameraFrame first = Frame(1);
    ASSERT_EQ(KitVideoBgDraw(background, &first, kKitVideoBgOrientationUpright, 0, 0, kDrawable, kDrawable), 0);

    std::vector<uint8_t> swapped(nv12.size());
    const size_t lumaHalf = kCameraWidth * kCameraHeight / 2;
    const size_t chromaHalf = lumaHalf / 2;
    std::copy(nv12.begin() + lumaHalf, nv12.begin() + 2 * lumaHalf, swapped.begin());
    std::copy(nv12.begin(), nv12.begin() + lumaHalf, swapped.begin() + lumaHalf);
    std::copy(nv12.begin() + 2 * lumaHalf + chromaHalf, nv12.end(), swapped.begin() + 2 * lumaHalf);
    std::copy(nv12.begin() + 2 * lumaHalf, nv12.begin() + 2 * lumaHalf + chromaHalf,
              swapped.begin() + 2 * lumaHalf + chromaHalf);
    owned[0].pixels = swapped.data();
    KitCameraFrame second = Frame(2);
    ASSERT_EQ(KitVideoBgDraw(background, &second, kKitVideoBgOrientationUpright, 0, 0, kDrawable, kDrawable), 0);
    const std::vector<uint8_t> pixels = ReadBack();
    ExpectColour(At(pixels, kDrawable / 2, kDrawable / 4), ExpectedRgb(kBottomYuv), 3, "top");
}

TEST_F(KitVideoBackgroundTest, UpdatesRgbTextureFromNv12)
{
    ASSERT_TRUE(CreateDefaultWithNv12Image());
    KitCameraFrame frame = Frame(3);
    ASSERT_EQ(KitVideoBgUpdateTexture(background, &frame, 2), 0);

    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0 + 2);
    GLint rgbTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &rgbTexture);
    ASSERT_NE(rgbTexture, 0);
    GLint framebufferAfter = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebufferAfter);
    EXPECT_EQ(framebufferAfter, 0);

    // The output texture holds RGB565: a few steps of rounding.
    ExpectColour(ReadTexel(rgbTexture, kCameraWidth / 2, 0).data(), ExpectedRgb(kTopYuv), 9, "row 0");
    // Away from the last rows, where the chroma texture's filter reaches past the image.
    ExpectColour(ReadTexel(rgbTexture, kCameraWidth / 2, kCameraHeight - 8).data(), ExpectedRgb(kBottomYuv), 9,
                 "near the last row");
}

TEST_F(KitVideoBackgroundTest, RefusesNoOrientationAndLeavesDrawableAlone)
{
    ASSERT_TRUE(CreateDefaultWithNv12Image());
    KitCameraFrame frame = Frame(1);
    ClearDrawable();
    KitTakeError();
    EXPECT_EQ(KitVideoBgDraw(background, &frame, kKitVideoBgOrientationNone, 0, 0, kDrawable, kDrawable), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    const std::vector<uint8_t> pixels = ReadBack();
    ExpectColour(At(pixels, kDrawable / 2, kDrawable / 2), {128, 128, 128}, 2, "centre");
}

TEST_F(KitVideoBackgroundTest, FrameWithoutUploadFormat)
{
    const uint32_t format = kKitCameraPixelRgb565;
    background = KitVideoBgCreate(camera, nullptr, nullptr, &format, nullptr, nullptr);
    ASSERT_NE(background, nullptr);
    AddImage(kKitCameraPixelNv12, nv12.data(), nv12.size());
    KitCameraFrame frame = Frame(1);
    KitTakeError();
    EXPECT_EQ(KitVideoBgDraw(background, &frame, kKitVideoBgOrientationUpright, 0, 0, kDrawable, kDrawable), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(KitVideoBgUpdateTexture(background, &frame, 0), 0);
}

TEST_F(KitVideoBackgroundTest, Rgb565UpdateUploadsIntoCameraTexture)
{
    const uint32_t format = kKitCameraPixelRgb565;
    background = KitVideoBgCreate(camera, nullptr, nullptr, &format, nullptr, nullptr);
    ASSERT_NE(background, nullptr);
    AddImage(kKitCameraPixelRgb565, reinterpret_cast<uint8_t*>(rgb565.data()), rgb565.size() * 2);
    KitCameraFrame frame = Frame(4);
    ASSERT_EQ(KitVideoBgUpdateTexture(background, &frame, 1), 0);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    ExpectColour(ReadTexel(texture, kCameraWidth - 1, 0).data(), kGreen, 0, "image top right");
    ExpectColour(ReadTexel(texture, 0, kCameraHeight - 1).data(), kBlue, 0, "image bottom left");
}

TEST_F(KitVideoBackgroundTest, InvalidAfterContextLoss)
{
    background = KitVideoBgCreate(camera, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(KitVideoBgIsValid(background), 1);
    gl.Destroy();
    ASSERT_TRUE(gl.Create(GLES::ClientAPI::kES2, {kDrawable, kDrawable}));
    EXPECT_EQ(KitVideoBgIsValid(background), 0);
}

TEST_F(KitVideoBackgroundTest, MissingArgumentsAndApi)
{
    KitVideoBgInfo info = {};
    KitCameraFrame frame = Frame(1);
    KitTakeError();
    EXPECT_EQ(KitVideoBgIsValid(nullptr), 0);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitVideoBgGetInfo(nullptr, &info), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitVideoBgDestroy(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitVideoBgDraw(nullptr, &frame, kKitVideoBgOrientationUpright, 0, 0, 1, 1), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    EXPECT_EQ(KitVideoBgUpdateTexture(nullptr, nullptr, 0), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);

    const KitRenderingApi none = {0, kKitRenderingApiNone};
    KitSetRenderingApi(&none);
    EXPECT_EQ(KitVideoBgCreate(camera, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(KitVideoBgCreate(0, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
}

class KitVideoBackgroundGles1Test : public KitVideoBackgroundTest
{
protected:
    void SetUp() override
    {
        api = GLES::ClientAPI::kES1;
        KitVideoBackgroundTest::SetUp();
    }
};

TEST_F(KitVideoBackgroundGles1Test, DefaultFormatUploadsRgb565AndDrawsUpright)
{
    background = KitVideoBgCreate(camera, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(background, nullptr);
    KitVideoBgInfo info = {};
    ASSERT_EQ(KitVideoBgGetInfo(background, &info), 0);
    EXPECT_EQ(info.format, kKitCameraPixelRgb565);
    AddImage(kKitCameraPixelRgb565, reinterpret_cast<uint8_t*>(rgb565.data()), rgb565.size() * 2);
    KitCameraFrame frame = Frame(1);
    ClearDrawable();
    ASSERT_EQ(KitVideoBgDraw(background, &frame, kKitVideoBgOrientationUpright, 0, 0, kDrawable, kDrawable), 0);
    ExpectQuadrants({kRed, kGreen, kBlue, kWhite});
}

}  // namespace
