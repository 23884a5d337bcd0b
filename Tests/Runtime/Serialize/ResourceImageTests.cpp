#include "Runtime/Serialize/ResourceImage.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// A sequence that lives in a resource image while reading.
struct ImageBacked
{
    ResourceImageType m_Image = kResourceImageDefault;
    std::vector<uint8_t> m_Data;
    int32_t m_After = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsReading())
            transfer.SetCurrentResourceImage(m_Image);
        transfer.Transfer(m_Data, "m_Data");
        transfer.Transfer(m_After, "m_After");
    }
    static const char* GetTypeString() { return "ImageBacked"; }
};

class ResourceImageTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = ::testing::TempDir() + "serialize-test.res";
        const uint8_t bytes[] = {10, 11, 12, 13, 14, 15, 16, 17};
        ASSERT_TRUE(WriteBufferToFile(bytes, sizeof(bytes), m_Path));
    }
    void TearDown() override { std::remove(m_Path.c_str()); }

    // Reads value from the stream bytes with the given images.
    void Read(ImageBacked& value, const std::vector<uint8_t>& source, const ResourceImageGroup& images)
    {
        dynamic_array<uint8_t> bytes;
        bytes.assign(source.data(), source.data() + source.size());
        MemoryCacheReader reader(bytes);
        BinaryReadTransfer transfer(kReadWriteFromSerializedFile);
        transfer.SetResourceImages(&images);
        transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
        transfer.Transfer(value, "Base");
        m_Streaming = transfer.GetStreamingInfo();
        m_End = transfer.GetCachedReader().End();
    }

    std::string m_Path;
    StreamingInfo m_Streaming;
    size_t m_End = 0;
};

const char* const kMissingImage = "Resource image for 'MemoryStream' couldn't be loaded!";

TEST_F(ResourceImageTests, SequenceDataComesFromTheImageAtTheStoredOffset)
{
    ResourceImage image(m_Path, false);
    EXPECT_EQ(image.GetSize(), 8u);
    ResourceImageGroup images;
    images.images[kResourceImageDefault] = &image;
    ImageBacked value;
    const std::vector<uint8_t> stream = {LE32(3) /* ri_size */, LE32(4) /* ri_offset */, LE32(9) /* m_After */};
    Read(value, stream, images);
    EXPECT_EQ(value.m_Data, (std::vector<uint8_t>{14, 15, 16}));
    EXPECT_EQ(value.m_After, 9);
    EXPECT_EQ(m_End, stream.size());
}

TEST_F(ResourceImageTests, RangesOutsideTheImageOrAMissingImageGiveNoData)
{
    ResourceImage image(m_Path, false);
    struct Case
    {
        const char* what;
        bool withImage;
        std::vector<uint8_t> stream;
    };
    const Case cases[] = {
        {"offset past the end", true, {LE32(1), LE32(8), LE32(9)}},
        {"size past the end", true, {LE32(5), LE32(4), LE32(9)}},
        {"wrapping range", true, {LE32(0xFFFFFFFFu), LE32(2), LE32(9)}},
        {"no image", false, {LE32(3), LE32(0), LE32(9)}},
    };
    for (const Case& c : cases)
    {
        LogRecorder log;
        ResourceImageGroup images;
        if (c.withImage)
            images.images[kResourceImageDefault] = &image;
        ImageBacked value;
        value.m_Data = {1};
        Read(value, c.stream, images);
        EXPECT_TRUE(value.m_Data.empty()) << c.what;
        EXPECT_EQ(value.m_After, 9) << c.what;
        EXPECT_EQ(log.Count(kMissingImage), 1u) << c.what;
    }
}

TEST_F(ResourceImageTests, StreamedImagesOnlyDescribeWhereTheDataIs)
{
    ResourceImage streamed(m_Path, true);
    EXPECT_EQ(streamed.GetData(0, 1), nullptr);
    ResourceImageGroup images;
    images.images[kResourceImageStreamed] = &streamed;
    ImageBacked value;
    value.m_Image = kResourceImageStreamed;
    Read(value, {LE32(6), LE32(2), LE32(9)}, images);
    EXPECT_TRUE(value.m_Data.empty());
    EXPECT_EQ(m_Streaming.offset, 2u);
    EXPECT_EQ(m_Streaming.size, 6u);
    EXPECT_EQ(m_Streaming.path, m_Path);
}

TEST_F(ResourceImageTests, AnImageThatCannotBeReadIsReported)
{
    LogRecorder log;
    ResourceImage image(m_Path + ".missing", false);
    EXPECT_EQ(log.Count("Resource image couldn't be loaded completely"), 1u);
    EXPECT_EQ(image.GetData(0, 0), nullptr);
}
}
