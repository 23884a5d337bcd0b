#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/Graph/CameraImagePyramid.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ImageSequence.h"
#include "ZEDI/Base/ImagePool.h"
#include "Tests/ZEDI/Graph/StoreAgeing.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

struct Picture {
    int32_t width;
    int32_t height;
    uint32_t format;
    std::vector<uint8_t> pixels;
};

class GraphSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = CreateGraphCore();
        core->AddRef();
        folder = std::filesystem::temp_directory_path() / ("zcam-seq-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        core->Clear();
        KitReleaseSlot(core);
        std::filesystem::remove_all(folder);
    }

    // Pixel value (x + 3y) mod 256, so every 2 x 2 box has a known mean.
    void WriteFrame(int index, int width, int height)
    {
        char name[64];
        std::snprintf(name, sizeof name, "frame%02d.pgm", index);
        FILE* file = std::fopen((folder / name).c_str(), "wb");
        std::fprintf(file, "P5\n# test\n%d %d\n255\n", width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                std::fputc((x + 3 * y) & 255, file);
            }
        }
        std::fclose(file);
    }

    ImageSequence* MakeSequence()
    {
        INode* facade = core->CreateNode("ImageSequence");
        facade->AddRef();
        held.push_back(facade);
        return static_cast<ImageSequence*>(facade->GetNode());
    }

    bool ConfigureWith(BaseNode* node, const std::string& pattern)
    {
        TiXmlDocument document;
        document.Parse(("<Node><Config file=\"" + pattern + "\"/></Node>").c_str());
        return node->Configure(document.RootElement());
    }

    std::vector<Picture> CameraImages()
    {
        std::vector<Picture> pictures;
        AttributeList* list = core->GetAttributeStore()->Query(AttributeFilter::Name("camera-image"));
        BaseAttribute* item = nullptr;
        while (list->Next(&item)) {
            if (item->GetType() == AttributeImage::GetClassType()) {
                const KitImage* image = static_cast<AttributeImage*>(item)->GetImage();
                const size_t bytes = size_t(image->Stride()) * size_t(image->Height());
                pictures.push_back(
                    {image->Width(), image->Height(), image->Format(), {image->Data(), image->Data() + bytes}});
            }
            KitReleaseObject(item);
        }
        KitReleaseObject(list);
        return pictures;
    }

    void Release()
    {
        for (INode* facade : held) {
            KitReleaseObject(facade);
        }
        held.clear();
    }

    GraphCore* core = nullptr;
    std::filesystem::path folder;
    std::vector<INode*> held;
};

TEST_F(GraphSourceTest, ImageSequencePublishesGreyPyramidAndRgb565Copy)
{
    WriteFrame(0, 640, 480);
    ImageSequence* node = MakeSequence();
    ASSERT_TRUE(ConfigureWith(node, (folder / "frame%02d.pgm").string()));
    node->Process();
    const std::vector<Picture> pictures = CameraImages();
    ASSERT_EQ(pictures.size(), 5u);
    const int32_t widths[] = {640, 320, 160, 80};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pictures[i].width, widths[i]);
        EXPECT_EQ(pictures[i].height, widths[i] * 3 / 4);
        EXPECT_EQ(pictures[i].format, uint32_t(kKitCameraPixelGrey8));
    }
    // Level 1 pixel (1, 0) averages (2,0) (3,0) (2,1) (3,1) = 2, 3, 5, 6.
    EXPECT_EQ(pictures[1].pixels[1], (2 + 3 + 5 + 6) >> 2);
    const Picture& colour = pictures[4];
    EXPECT_EQ(colour.format, uint32_t(kKitCameraPixelRgb565));
    const auto* rgb = reinterpret_cast<const uint16_t*>(colour.pixels.data());
    EXPECT_EQ(rgb[100], 0x632C);  // grey 100
    EXPECT_EQ(rgb[255], 0xFFFF);  // grey 255
    Release();
}

TEST_F(GraphSourceTest, ImageSequenceStopsAtOddLevelAndLoopsToFirstFile)
{
    WriteFrame(0, 642, 480);
    WriteFrame(1, 642, 480);
    ImageSequence* node = MakeSequence();
    ASSERT_TRUE(ConfigureWith(node, (folder / "frame%02d.pgm").string()));
    node->Process();
    EXPECT_EQ(CameraImages().size(), 3u);  // 642 x 480, 321 x 240, the colour copy
    node->Process();
    EXPECT_EQ(node->GetFrameIndex(), 2);
    node->Process();  // frame 2 is missing: back to 0
    EXPECT_EQ(node->GetFrameIndex(), 1);
    Release();
}

TEST_F(GraphSourceTest, ImageSequenceRefusesPatternsThatAreNotOneIntegerConversion)
{
    ImageSequence* node = MakeSequence();
    EXPECT_FALSE(ConfigureWith(node, "frame%s.pgm"));
    EXPECT_FALSE(ConfigureWith(node, "frame%d%d.pgm"));
    EXPECT_FALSE(ConfigureWith(node, "frame%n.pgm"));
    EXPECT_TRUE(ConfigureWith(node, "frame%04d.pgm"));
    EXPECT_TRUE(ConfigureWith(node, "still.pgm"));
    TiXmlDocument document;
    document.Parse("<Node><Other file=\"x%d\"/></Node>");
    EXPECT_FALSE(node->Configure(document.RootElement()));
    EXPECT_FALSE(node->Configure(nullptr));
    Release();
}

void PushGrey(GraphCore* core, const char* source, int32_t width, int32_t height, double time)
{
    KitImage* image = core->GetImagePool()->AcquireOwned({width, height}, kKitCameraPixelGrey8, 16);
    image->AddRef();
    for (int32_t i = 0; i < width * height; ++i) {
        image->Data()[i] = uint8_t(i * 7);
    }
    auto* attribute = core->GetAttributePool()->Acquire<AttributeImage>();
    attribute->SetName("camera-image");
    attribute->SetSource(source);
    attribute->SetDataTime(time);
    attribute->SetImage(image);
    KitReleaseObject(image);
    core->GetAttributeStore()->Push(attribute);
}

TEST_F(GraphSourceTest, PyramidComputesMissingLevelsAndPublishesThem)
{
    PushGrey(core, "cam", 640, 480, 5.0);
    CameraImagePyramid pyramid;
    pyramid.Configure(KitString("cam"), 640, 480, 7, 4);
    ASSERT_EQ(pyramid.Update(core, 1.0), 1);
    ASSERT_EQ(pyramid.GetLevelCount(), 4);
    EXPECT_EQ(pyramid.GetLevel(3).width, 80);
    EXPECT_EQ(pyramid.GetLevel(3).height, 60);
    EXPECT_EQ(pyramid.GetFrameTime(), 5.0);
    const KitImage8& full = pyramid.GetLevel(0);
    const KitImage8& half = pyramid.GetLevel(1);
    EXPECT_EQ(half.data[0], (full.data[0] + full.data[1] + full.data[640] + full.data[641]) >> 2);
    EXPECT_EQ(CameraImages().size(), 4u);

    // Nothing newer: 0, and the views still point at held levels.
    EXPECT_EQ(pyramid.Update(core, 5.0), 0);
    EXPECT_EQ(pyramid.GetLevel(1).data, half.data);
    pyramid.Release();
}

TEST_F(GraphSourceTest, PyramidReusesPublishedLevelsAndStopsAtOddSize)
{
    PushGrey(core, "cam", 640, 480, 2.0);
    PushGrey(core, "cam", 320, 240, 2.0);
    PushGrey(core, "other", 160, 120, 2.0);
    CameraImagePyramid pyramid;
    pyramid.Configure(KitString("cam"), 640, 480, 0, 2);
    ASSERT_EQ(pyramid.Update(core, 0.0), 1);
    EXPECT_EQ(pyramid.GetLevelCount(), 2);
    EXPECT_EQ(CameraImages().size(), 3u);  // nothing computed
    pyramid.Release();

    PushGrey(core, "odd", 642, 482, 3.0);
    CameraImagePyramid odd;
    odd.Configure(KitString("odd"), 642, 482, 0, 4);
    ASSERT_EQ(odd.Update(core, 0.0), 1);
    EXPECT_EQ(odd.GetLevelCount(), 2);
    EXPECT_EQ(odd.GetLevel(1).width, 321);
    odd.Release();
}

// The levels the pyramid held last are its own last references once the
// store has dropped them: they must go back to the attribute pool, and their
// images to the image pool.
TEST_F(GraphSourceTest, PyramidGivesListsLevelsAndImagesBack)
{
    PushGrey(core, "cam", 640, 480, 5.0);
    CameraImagePyramid pyramid;
    pyramid.Configure(KitString("cam"), 640, 480, 0, 4);
    ASSERT_EQ(pyramid.Update(core, 1.0), 1);
    EXPECT_EQ(core->GetAttributeStore()->GetListsInUseCount(), 0u);
    ReleaseAllOnceExpired(core->GetAttributeStore());

    PushGrey(core, "cam", 640, 480, 6.0);
    ASSERT_EQ(pyramid.Update(core, 5.0), 1) << "a newer frame replaces the levels held";
    ReleaseAllOnceExpired(core->GetAttributeStore());
    pyramid.Release();
    const AttributePool* pool = core->GetAttributePool();
    EXPECT_EQ(pool->InUseCount(AttributeImage::GetClassType()), 0u);
    EXPECT_EQ(pool->FreeCount(AttributeImage::GetClassType()), 5u) << "two frames and three levels computed twice";
    EXPECT_EQ(core->GetImagePool()->InUseCount(), 0u);
    EXPECT_EQ(core->GetAttributeStore()->GetListsInUseCount(), 0u);
}

// Without image attributes to be had, the images a source or the pyramid took
// go back to the image pool rather than stay in use for ever.
TEST_F(GraphSourceTest, ImagesGoBackWhenNoImageAttributeCanBeHad)
{
    PushGrey(core, "cam", 640, 480, 5.0);
    core->GetAttributePool()->Clear();
    CameraImagePyramid pyramid;
    pyramid.Configure(KitString("cam"), 640, 480, 0, 4);
    ASSERT_EQ(pyramid.Update(core, 1.0), 1);
    EXPECT_EQ(pyramid.GetLevelCount(), 1);
    EXPECT_EQ(core->GetImagePool()->InUseCount(), 1u) << "only the frame's own image";

    WriteFrame(0, 640, 480);
    ImageSequence* node = MakeSequence();
    ASSERT_TRUE(ConfigureWith(node, (folder / "frame%02d.pgm").string()));
    node->Process();
    EXPECT_EQ(node->GetFrameIndex(), 1);
    EXPECT_EQ(core->GetImagePool()->InUseCount(), 1u);
    EXPECT_EQ(core->GetImagePool()->FreeCount(), 5u) << "four levels, one of them the pyramid's, and the colour copy";
    pyramid.Release();
    Release();
}

void PushVector(GraphCore* core, const char* name, bool four, const float* value, double created)
{
    BaseAttribute* attribute = four ? static_cast<BaseAttribute*>(core->GetAttributePool()->Acquire<AttributeVec4F>())
                                    : core->GetAttributePool()->Acquire<AttributeVec2F>();
    if (four) {
        static_cast<AttributeVec4F*>(attribute)->SetValue(value);
    } else {
        static_cast<AttributeVec2F*>(attribute)->SetValue(value);
    }
    attribute->SetName(name);
    attribute->SetSource("camera_0");
    attribute->SetCreationTime(created);
    core->GetAttributeStore()->Push(attribute);
}

TEST_F(GraphSourceTest, CalibrationTakesNewestValuesAndNeedsAllThree)
{
    const float newer[] = {640.0f, 480.0f};
    const float older[] = {320.0f, 240.0f};
    const float point[] = {320.0f, 240.0f};
    const float focal[] = {500.0f, 400.0f};
    const float distortion[] = {0.1f, 0.2f, 0.3f, 0.4f};
    PushVector(core, "camera-size", false, newer, 3.0);
    PushVector(core, "camera-size", false, older, 2.0);
    PushVector(core, "camera-principal-point", false, point, 1.0);
    KitCameraModel model;
    EXPECT_FALSE(ReadCameraCalibration(core, "camera_0", &model));
    EXPECT_EQ(model.valid, 0);

    const float zeroTime[] = {1.0f, 1.0f};
    PushVector(core, "camera-focal-length", false, focal, 1.0);
    PushVector(core, "camera-focal-length", false, zeroTime, 0.0);
    PushVector(core, "camera-distortion", true, distortion, 1.0);
    PushVector(core, "camera-size", true, distortion, 9.0);  // wrong class: ignored
    ASSERT_TRUE(ReadCameraCalibration(core, "camera_0", &model));
    EXPECT_EQ(model.kind, 2);
    EXPECT_EQ(model.valid, 1);
    EXPECT_EQ(model.imageWidth, 640.0f);
    EXPECT_EQ(model.fx, 500.0f);
    EXPECT_EQ(model.cy, 240.0f);
    EXPECT_FLOAT_EQ(model.distortion256[3], 0.4f * 256.0f);
    EXPECT_EQ(model.distortion[4], 0.0f);
    EXPECT_FLOAT_EQ(model.inverseFy, 1.0f / 400.0f);
    EXPECT_EQ(model.scale, 1.0f);
    EXPECT_EQ(core->GetAttributeStore()->GetListsInUseCount(), 0u) << "both query lists went back";
    EXPECT_EQ(core->GetAttributeStore()->GetFreeListCount(), 1u);
}

}  // namespace
