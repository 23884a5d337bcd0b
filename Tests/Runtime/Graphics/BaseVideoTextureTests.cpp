#include "Runtime/Graphics/BaseVideoTexture.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Frames of one colour per update; counts its updates.
class SolidVideoTexture : public BaseVideoTexture
{
    ZORVO_DECLARE_OBJECT_CLASS(SolidVideoTexture, BaseVideoTexture, 213, false)
public:
    explicit SolidVideoTexture(MemoryLabel label) : BaseVideoTexture(label) {}
    void Update() override { ++updates; }
    int updates = 0;
};
}

ZORVO_IMPLEMENT_OBJECT_CLASS(SolidVideoTexture, "Tests/Runtime/Graphics/BaseVideoTextureTests.cpp")

namespace
{
// Keeps what each frame upload sent.
class FrameUploadDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID, int, const uint8_t* data, int width, int height, TextureFormat format, int,
                         uint32_t, int) override
    {
        created.push_back({width, height, static_cast<int>(format)});
        firstWord = *reinterpret_cast<const uint32_t*>(data);
    }
    void UploadTextureSubData2D(TextureID, const uint8_t* data, int, int, int, int width, int height,
                                TextureFormat) override
    {
        const auto* words = reinterpret_cast<const uint32_t*>(data);
        frame.assign(words, words + size_t(width) * height);
        frameWidth = width;
    }
    struct Size
    {
        int width, height, format;
    };
    std::vector<Size> created;
    uint32_t firstWord = 0;
    std::vector<uint32_t> frame;
    int frameWidth = 0;
};

struct ObjectDeleter
{
    void operator()(Object* object) const { Object::Delete(object); }
};
using VideoPtr = std::unique_ptr<SolidVideoTexture, ObjectDeleter>;

class BaseVideoTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&device);
        RegisterClass_SolidVideoTexture();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        ResetObjectSystemForTests();
        SetGfxDevice(nullptr);
    }
    VideoPtr Make()
    {
        return VideoPtr(static_cast<SolidVideoTexture*>(
            CreateObjectFromClassID(SolidVideoTexture::kClassID, 0, kMemTexture, CreateLocked)));
    }
    FrameUploadDevice device;
};

TEST_F(BaseVideoTextureTest, BufferIsOnePixelLargerThanTheVideoWhereThePowerOfTwoTextureLeavesRoom)
{
    VideoPtr video = Make();
    video->InitVideoMemory(480, 360);
    EXPECT_EQ(video->GetGLWidth(), 512);
    EXPECT_EQ(video->GetGLHeight(), 512);
    EXPECT_EQ(video->GetBufferWidth(), 481);
    EXPECT_EQ(video->GetBufferHeight(), 361);
    EXPECT_FLOAT_EQ(video->GetUVScaleX(), 0.9375f);
    EXPECT_FLOAT_EQ(video->GetUVScaleY(), 0.703125f);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0].width, 512);
    EXPECT_EQ(device.created[0].format, kTexFormatARGB32);
    EXPECT_EQ(device.firstWord, 255u);
    EXPECT_EQ(video->GetImageWidth(), 480);
    EXPECT_EQ(video->GetRuntimeMemorySize(), 512 * 512 * 4);
    EXPECT_TRUE(video->WasUploadedThisFrame());
}

TEST_F(BaseVideoTextureTest, UploadRepeatsTheLastRowAndColumnIntoTheSpareOnes)
{
    VideoPtr video = Make();
    video->InitVideoMemory(3, 2);  // GL 4 x 2: a spare column, no spare row
    uint32_t* pixels = video->GetImageBuffer();
    const int row = video->GetBufferWidth();
    ASSERT_EQ(row, 4);
    ASSERT_EQ(video->GetBufferHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels[y * row + x] = uint32_t(10 * y + x);
    video->UploadFrame();
    ASSERT_EQ(device.frame.size(), 8u);
    EXPECT_EQ(device.frame[3], 2u);
    EXPECT_EQ(device.frame[7], 12u);

    video->InitVideoMemory(2, 3);  // GL 2 x 4: a spare row
    pixels = video->GetImageBuffer();
    for (int i = 0; i < 6; ++i)
        pixels[i] = uint32_t(i);
    video->UploadFrame();
    ASSERT_EQ(device.frame.size(), 8u);
    EXPECT_EQ(device.frame[6], 4u);
    EXPECT_EQ(device.frame[7], 5u);
}

TEST_F(BaseVideoTextureTest, OversizedFramesAreRefusedAndKeepTheOldBuffer)
{
    VideoPtr video = Make();
    video->InitVideoMemory(8, 8);
    uint32_t* buffer = video->GetImageBuffer();
    LogRecorder logs;
    video->InitVideoMemory(70000, 70000);
    EXPECT_EQ(logs.WithMessage("integer overflow in multiplication").size(), 1u);
    EXPECT_EQ(video->GetImageBuffer(), buffer);
    EXPECT_EQ(video->GetImageWidth(), 8);
    EXPECT_EQ(device.created.size(), 1u);
}

TEST_F(BaseVideoTextureTest, PowerOfTwoVideoHasNoSpareEdges)
{
    VideoPtr video = Make();
    video->InitVideoMemory(512, 256);
    EXPECT_EQ(video->GetBufferWidth(), 512);
    EXPECT_EQ(video->GetBufferHeight(), 256);
    EXPECT_FLOAT_EQ(video->GetUVScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(video->GetUVScaleY(), 1.0f);
    uint32_t* pixels = video->GetImageBuffer();
    pixels[511] = 7;
    pixels[510] = 9;
    video->UploadFrame();
    EXPECT_EQ(device.frame[511], 7u);
}

TEST_F(BaseVideoTextureTest, ReadImageCopyConvertsTheVideoPart)
{
    VideoPtr video = Make();
    std::vector<uint8_t> rgba(2 * 2 * 4);
    ImageReference target(2, 2, 8, kTexFormatRGBA32, rgba.data());
    EXPECT_FALSE(video->ReadImageCopy(target, 0));
    video->InitVideoMemory(2, 2);
    // ARGB32 bytes A, R, G, B.
    const uint8_t argb[4] = {200, 10, 20, 30};
    std::memcpy(video->GetImageBuffer(), argb, 4);
    ASSERT_TRUE(video->ReadImageCopy(target, 0));
    EXPECT_EQ(rgba[0], 10);
    EXPECT_EQ(rgba[1], 20);
    EXPECT_EQ(rgba[2], 30);
    EXPECT_EQ(rgba[3], 200);
}

TEST_F(BaseVideoTextureTest, TheListUpdatesOnlyPlayingTexturesAndForgetsDestroyedOnes)
{
    VideoPtr playing = Make();
    VideoPtr stopped = Make();
    playing->InitVideoMemory(4, 4);
    playing->Play();
    UpdateAllVideoTextures();
    EXPECT_EQ(playing->updates, 1);
    EXPECT_EQ(stopped->updates, 0);
    EXPECT_FALSE(playing->WasUploadedThisFrame());

    stopped->Play();
    PauseAllVideoTextures();
    EXPECT_FALSE(playing->IsPlaying());
    EXPECT_FALSE(stopped->IsPlaying());
    playing->Play();
    stopped.reset();
    UpdateAllVideoTextures();
    EXPECT_EQ(playing->updates, 2);
    StopAllVideoTextures();
    EXPECT_FALSE(playing->IsPlaying());
}
}
