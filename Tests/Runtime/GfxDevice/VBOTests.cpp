#include "Runtime/GfxDevice/VBO.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

TEST(VertexChannels, SizesAndMasks)
{
    const int sizes[] = {12, 12, 4, 8, 8, 16};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        EXPECT_EQ(sizes[channel], GetVertexChannelByteSize(channel));
    EXPECT_EQ(0, GetVertexChannelByteSize(6));
    EXPECT_EQ(0, GetVertexChannelByteSize(-1));
    EXPECT_EQ(60, GetVertexSizeFromMask(kChannelMaskAll));
    EXPECT_EQ(32, GetVertexSizeFromMask(kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0));
    EXPECT_EQ(60, GetVertexSizeFromMask(0xFFFFFFFFu));
}

TEST(VertexChannels, SizeOfPositionNormalAndUv0)
{
    std::vector<uint8_t> storage(320);
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = storage.data();
    data.channelData[kShaderChannelNormal] = storage.data() + 12;
    data.channelData[kShaderChannelTexCoord0] = storage.data() + 24;
    data.stride = 32;
    data.vertexCount = 10;
    EXPECT_EQ(32, GetVertexSize(data));
    EXPECT_EQ(320, GetInterleavedVertexDataSize(data));
    EXPECT_EQ(uint32_t(kChannelMaskVertex | kChannelMaskNormal | kChannelMaskTexCoord0), data.GetChannelMask());
}

TEST(VertexChannels, IndexSizeIsZeroWithoutData)
{
    IndexBufferData none;
    none.count = 12;
    EXPECT_EQ(0, GetIndexDataSize(none));
    const uint16_t indices[6] = {};
    IndexBufferData some{indices, 6, 2};
    EXPECT_EQ(12, GetIndexDataSize(some));
}

TEST(VertexChannels, InterleavePackedChannels)
{
    const float positions[] = {1, 2, 3, 4, 5, 6};
    const uint32_t colors[] = {0xAABBCCDDu, 0x11223344u};
    const float uvs[] = {0.5f, 0.25f, 0.75f, 1.0f};
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = const_cast<float*>(positions);
    data.channelData[kShaderChannelColor] = const_cast<uint32_t*>(colors);
    data.channelData[kShaderChannelTexCoord0] = const_cast<float*>(uvs);
    data.vertexCount = 2;

    uint8_t out[48] = {};
    EXPECT_EQ(24, InterleaveVertexChannels(data, out));
    float position[3];
    uint32_t color;
    float uv[2];
    std::memcpy(position, out + 24, 12);
    std::memcpy(&color, out + 36, 4);
    std::memcpy(uv, out + 40, 8);
    EXPECT_EQ(4.0f, position[0]);
    EXPECT_EQ(6.0f, position[2]);
    EXPECT_EQ(0x11223344u, color);
    EXPECT_EQ(0.75f, uv[0]);
    EXPECT_EQ(1.0f, uv[1]);
}

TEST(VertexChannels, InterleaveWithAStrideAdvancesEveryChannelByIt)
{
    // Source vertices of 36 bytes: position, 12 unused bytes, uv0, 4 unused bytes.
    std::vector<uint8_t> source(36 * 3);
    for (int vertex = 0; vertex < 3; ++vertex)
    {
        const float position[3] = {float(vertex), float(vertex) + 0.5f, 7.0f};
        const float uv[2] = {float(vertex) * 2, 9.0f};
        std::memcpy(&source[vertex * 36], position, 12);
        std::memcpy(&source[vertex * 36 + 24], uv, 8);
    }
    VertexBufferData data;
    data.channelData[kShaderChannelVertex] = source.data();
    data.channelData[kShaderChannelTexCoord0] = source.data() + 24;
    data.stride = 36;
    data.vertexCount = 3;

    std::vector<uint8_t> out(20 * 3);
    EXPECT_EQ(20, InterleaveVertexChannels(data, out.data()));
    for (int vertex = 0; vertex < 3; ++vertex)
    {
        float values[5];
        std::memcpy(values, &out[vertex * 20], 20);
        EXPECT_EQ(float(vertex), values[0]);
        EXPECT_EQ(float(vertex) + 0.5f, values[1]);
        EXPECT_EQ(float(vertex) * 2, values[3]);
        EXPECT_EQ(9.0f, values[4]);
    }
}

TEST(VertexChannelBindings, BindTracksMasksAndDirectWiring)
{
    VertexChannelBindings bindings;
    EXPECT_EQ(kShaderChannelNone, bindings.GetSourceForTarget(kVertexCompVertex));
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelTexCoord1, static_cast<VertexComponent>(kVertexCompTexCoord0 + 1));
    bindings.Bind(kShaderChannelTangent, static_cast<VertexComponent>(kVertexCompTexCoord0 + 2));
    EXPECT_TRUE(bindings.directlyWired);
    EXPECT_EQ((1u << kVertexCompVertex) | (1u << 6) | (1u << 7), bindings.targetMask);
    EXPECT_EQ(uint32_t(kChannelMaskVertex | kChannelMaskTexCoord1 | kChannelMaskTangent), bindings.sourceMask);
    EXPECT_EQ(kShaderChannelTangent, bindings.GetSourceForTarget(static_cast<VertexComponent>(7)));

    bindings.Bind(kShaderChannelTexCoord0, static_cast<VertexComponent>(kVertexCompTexCoord0 + 1));
    EXPECT_FALSE(bindings.directlyWired);
    EXPECT_EQ(kShaderChannelTexCoord0, bindings.GetSourceForTarget(static_cast<VertexComponent>(6)));
}

TEST(VertexChannelBindings, ChannelNamesIgnoreLetterCase)
{
    const std::pair<const char*, ShaderChannel> cases[] = {
        {"VERTEX", kShaderChannelVertex},     {"normal", kShaderChannelNormal}, {"Color", kShaderChannelColor},
        {"texcoord", kShaderChannelTexCoord0}, {"TEXCOORD1", kShaderChannelTexCoord1},
        {"tangent", kShaderChannelTangent},   {"TEXCOORD2", kShaderChannelNone}, {"", kShaderChannelNone},
        {"VERTEXES", kShaderChannelNone},     {"A_VERY_LONG_CHANNEL_NAME", kShaderChannelNone}};
    for (const auto& [name, channel] : cases)
        EXPECT_EQ(channel, GetShaderChannelFromName(name)) << name;
    EXPECT_EQ(kShaderChannelNone, GetShaderChannelFromName(nullptr));
}
