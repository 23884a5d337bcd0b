#include "Runtime/Filters/Mesh/VertexData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
constexpr uint32_t kPositionNormalUV = kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0;

void FillFloats(VertexData& data, int channel, int floats, float base)
{
    uint8_t* p = static_cast<uint8_t*>(data.GetChannelPointer(channel));
    for (uint32_t v = 0; v < data.GetVertexCount(); ++v, p += data.GetChannelStride(channel))
        for (int k = 0; k < floats; ++k)
        {
            const float value = base + v * 10.0f + k;
            std::memcpy(p + 4 * k, &value, 4);
        }
}

float FloatAt(const VertexData& data, int channel, int vertex, int component)
{
    float value;
    std::memcpy(&value,
                static_cast<const uint8_t*>(data.GetChannelPointer(channel)) + vertex * data.GetChannelStride(channel) +
                    4 * component,
                4);
    return value;
}

VertexStreamLayout PositionThenUVStreams()
{
    VertexStreamLayout layout;
    ResetStreamInfo(layout.streams[0], kChannelMaskVertex, 16);
    ResetStreamInfo(layout.streams[1], kChannelMaskTexCoord0, 16);
    ResetStreamInfo(layout.streams[2], 0, 16);
    ResetStreamInfo(layout.streams[3], 0, 16);
    return layout;
}
} // namespace

TEST(VertexDataTest, NewRecordIsEmptyWithTheDefaultLayout)
{
    VertexData data;
    EXPECT_EQ(data.GetDataSize(), 0u);
    EXPECT_EQ(data.GetDataPointer(), nullptr);
    EXPECT_EQ(data.GetStream(0).channelMask, 63u);
    EXPECT_EQ(data.GetStream(0).stride, 60u);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        EXPECT_EQ(data.GetChannels()[channel].offset, -1);
}

TEST(VertexDataTest, ResizeLaysChannelsOutInStreamZero)
{
    VertexData data;
    data.Resize(3, kPositionNormalUV, nullptr);
    EXPECT_EQ(data.GetStream(0).channelMask, 11u);
    EXPECT_EQ(data.GetStream(0).stride, 32u);
    EXPECT_EQ(data.GetDataSize(), 96u);
    EXPECT_EQ(data.GetVertexSize(), 32u);
    EXPECT_EQ(data.GetChannels()[kShaderChannelVertex].offset, 0);
    EXPECT_EQ(data.GetChannels()[kShaderChannelNormal].offset, 12);
    EXPECT_EQ(data.GetChannels()[kShaderChannelTexCoord0].offset, 24);
    EXPECT_FALSE(data.HasChannel(kShaderChannelColor));
    EXPECT_FALSE(data.HasChannel(kShaderChannelTexCoord1));
    EXPECT_FALSE(data.HasChannel(kShaderChannelTangent));
}

TEST(VertexDataTest, AddingAChannelMovesTheOthersAndKeepsTheirValues)
{
    VertexData data;
    data.Resize(3, kPositionNormalUV, nullptr);
    FillFloats(data, kShaderChannelVertex, 3, 100);
    FillFloats(data, kShaderChannelNormal, 3, 200);
    FillFloats(data, kShaderChannelTexCoord0, 2, 300);
    data.Resize(3, kPositionNormalUV | kChannelMaskColor, nullptr);
    EXPECT_EQ(data.GetChannels()[kShaderChannelTexCoord0].offset, 28);
    EXPECT_EQ(data.GetStream(0).stride, 36u);
    for (int v = 0; v < 3; ++v)
    {
        EXPECT_EQ(FloatAt(data, kShaderChannelVertex, v, 2), 100 + v * 10.0f + 2);
        EXPECT_EQ(FloatAt(data, kShaderChannelNormal, v, 0), 200 + v * 10.0f);
        EXPECT_EQ(FloatAt(data, kShaderChannelTexCoord0, v, 1), 300 + v * 10.0f + 1);
    }
}

TEST(VertexDataTest, ShrinkingKeepsTheSurvivingVertices)
{
    VertexData data;
    data.Resize(4, kPositionNormalUV, nullptr);
    FillFloats(data, kShaderChannelTexCoord0, 2, 50);
    data.Resize(2, kPositionNormalUV, nullptr);
    EXPECT_EQ(data.GetDataSize(), 64u);
    EXPECT_EQ(FloatAt(data, kShaderChannelTexCoord0, 1, 0), 60.0f);
    data.Resize(0, kPositionNormalUV, nullptr);
    EXPECT_EQ(data.GetDataSize(), 0u);
    EXPECT_NE(data.GetDataPointer(), nullptr);
    EXPECT_EQ(data.GetChannelMask(), kPositionNormalUV);
}

TEST(VertexDataTest, StreamsStartOnTheirAlignment)
{
    VertexData data;
    const VertexStreamLayout layout = PositionThenUVStreams();
    data.Resize(5, kChannelMaskVertex | kChannelMaskTexCoord0, &layout);
    EXPECT_EQ(data.GetStream(0).stride, 12u);
    EXPECT_EQ(data.GetStream(0).offset, 0u);
    EXPECT_EQ(data.GetStream(1).offset, 64u);
    EXPECT_EQ(data.GetDataSize(), 104u);
    EXPECT_EQ(data.GetVertexSize(), 20u);
    EXPECT_EQ(data.GetChannels()[kShaderChannelTexCoord0].offset, 64);
    EXPECT_EQ(data.GetChannels()[kShaderChannelTexCoord0].stride, 8);
}

TEST(VertexDataTest, CopyMovesExactlyTheChannelBytes)
{
    ChannelInfoTable from, to;
    from[kShaderChannelColor] = {4, 8};
    to[kShaderChannelColor] = {0, 12};
    const uint8_t source[16] = {9, 9, 9, 9, 1, 2, 3, 4, 9, 9, 9, 9, 5, 6, 7, 8};
    uint8_t destination[24];
    std::memset(destination, 0xEE, sizeof(destination));
    CopyVertexChannels(source, 2, from, destination, to, kChannelMaskColor);
    const uint8_t expected[24] = {1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                  5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(0, std::memcmp(destination, expected, sizeof(expected)));
}

TEST(VertexDataTest, RoundTripKeepsLayoutAndBytes)
{
    VertexData data;
    data.Resize(2, kChannelMaskVertex | kChannelMaskColor, nullptr);
    FillFloats(data, kShaderChannelVertex, 3, 1);
    std::memcpy(data.GetChannelPointer(kShaderChannelColor), "\x01\x02\x03\x04", 4);
    const std::vector<uint8_t> bytes = WriteToBytes(data);
    // Mask, count, four streams of four words, then the typeless block of 32 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4u + 64u + 4u + 32u);
    VertexData back;
    ReadFromBytes(back, bytes);
    EXPECT_EQ(back.GetChannelMask(), data.GetChannelMask());
    EXPECT_EQ(back.GetVertexCount(), 2u);
    EXPECT_EQ(back.GetDataSize(), 32u);
    EXPECT_EQ(back.GetChannels()[kShaderChannelColor].offset, 12);
    EXPECT_EQ(FloatAt(back, kShaderChannelVertex, 1, 2), 13.0f);
    EXPECT_TRUE(back.IsLayoutInsideBlock());
}

TEST(VertexDataTest, ReadingAZeroMaskTakesTheStreamMasks)
{
    // Stored mask 0, 2 vertices, stream 0 holds positions only.
    std::vector<uint8_t> bytes = {LE32(0), LE32(2), LE32(1), LE32(0), LE32(12), LE32(16)};
    for (int stream = 1; stream < 4; ++stream)
        bytes.insert(bytes.end(), {LE32(0), LE32(0), LE32(0), LE32(16)});
    bytes.insert(bytes.end(), {LE32(24)});
    bytes.resize(bytes.size() + 24, 0);
    VertexData data;
    ReadFromBytes(data, bytes);
    EXPECT_EQ(data.GetChannelMask(), 1u);
    EXPECT_EQ(data.GetChannels()[kShaderChannelVertex].offset, 0);
    EXPECT_TRUE(data.IsLayoutInsideBlock());
}

TEST(VertexDataTest, StoredDataShorterThanTheStreamsIsNotInsideTheBlock)
{
    VertexData data;
    data.Resize(4, kChannelMaskVertex, nullptr);
    std::vector<uint8_t> bytes = WriteToBytes(data);
    // Claim 4 vertices but store 16 bytes of data: the streams need 48.
    const size_t sizeOffset = 8 + 64;
    bytes.resize(sizeOffset);
    bytes.insert(bytes.end(), {LE32(16)});
    bytes.resize(bytes.size() + 16, 0);
    VertexData back;
    ReadFromBytes(back, bytes);
    EXPECT_FALSE(back.IsLayoutInsideBlock());
}
