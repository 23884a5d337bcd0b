#include "Runtime/GfxDevice/opengles/VBOGLES.h"

#include <algorithm>
#include <new>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
uint32_t gEnabledClientArrays = 0;

constexpr size_t kInitialDynamicVertexBytes = 32768;
constexpr size_t kInitialDynamicIndexBytes = 8096;
constexpr int kDynamicQuadCount = 16380;

struct ChannelFormat
{
    GLint components;
    GLenum type;
};
constexpr ChannelFormat kChannelFormats[kShaderChannelCount] = {
    {3, GL_FLOAT}, {3, GL_FLOAT}, {4, GL_UNSIGNED_BYTE}, {2, GL_FLOAT}, {2, GL_FLOAT}, {4, GL_FLOAT}};

// The fixed-function target each source channel feeds when it is missing.
constexpr int kTargetOfMissingChannel[kShaderChannelCount] = {
    kVertexCompVertex, kVertexCompNormal, kVertexCompColor, kVertexCompTexCoord0, kVertexCompTexCoord0 + 1, -1};

uint8_t* AllocateAligned(size_t size, size_t alignment)
{
    return static_cast<uint8_t*>(::operator new(size, std::align_val_t(alignment), std::nothrow));
}

void FreeAligned(uint8_t* memory, size_t alignment)
{
    ::operator delete(memory, std::align_val_t(alignment));
}

constexpr size_t kVertexAlignment = 32;
constexpr size_t kIndexAlignment = 4;

uint32_t TargetBit(int target)
{
    return 1u << target;
}

void SetClientArray(GLenum array, bool wanted, uint32_t bit)
{
    const bool enabled = (gEnabledClientArrays & bit) != 0;
    if (wanted && !enabled)
        GLES_CALL(EnableClientState, array);
    else if (!wanted && enabled)
        GLES_CALL(DisableClientState, array);
}
}

uint32_t GetEnabledClientArrayMask()
{
    return gEnabledClientArrays;
}

void SetEnabledClientArrayMask(uint32_t mask)
{
    gEnabledClientArrays = mask;
}

void DisableClientArrays()
{
    if (GetGLESFunctions().BindVertexArrayOES != nullptr && gGraphicsCaps.gles.hasVertexArrayObject)
        GLES_CALL(BindVertexArrayOES, 0);
    GLES_CALL(DisableClientState, GL_VERTEX_ARRAY);
    GLES_CALL(DisableClientState, GL_COLOR_ARRAY);
    GLES_CALL(DisableClientState, GL_NORMAL_ARRAY);
    const int unitCount = std::min(gGraphicsCaps.maxTexUnits, kMaxSupportedTextureUnitsGLES);
    for (int unit = 0; unit < unitCount; ++unit)
    {
        GLES_CALL(ClientActiveTexture, GL_TEXTURE0 + unit);
        GLES_CALL(DisableClientState, GL_TEXTURE_COORD_ARRAY);
    }
    gEnabledClientArrays = 0;
}

void SetupVertexArraysGLES(const GfxDeviceGLES& device, const VertexChannelBindings& bindings,
                           void* const channelData[kShaderChannelCount], int stride, uint32_t missingChannels)
{
    uint32_t targets = bindings.targetMask;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((missingChannels & (1u << channel)) && kTargetOfMissingChannel[channel] >= 0)
            targets &= ~TargetBit(kTargetOfMissingChannel[channel]);

    auto sourceOf = [&](int target) { return bindings.sourceForTarget[target]; };
    auto pointerOf = [&](int source) { return source < kShaderChannelCount ? channelData[source] : nullptr; };
    auto formatOf = [&](int source) {
        return source < kShaderChannelCount ? kChannelFormats[source] : ChannelFormat{0, GL_FLOAT};
    };

    const uint32_t vertexBit = TargetBit(kVertexCompVertex);
    SetClientArray(GL_VERTEX_ARRAY, targets & vertexBit, vertexBit);
    if (targets & vertexBit)
    {
        const int source = sourceOf(kVertexCompVertex);
        GLES_CALL(VertexPointer, formatOf(source).components, formatOf(source).type, stride, pointerOf(source));
    }
    const uint32_t colorBit = TargetBit(kVertexCompColor);
    SetClientArray(GL_COLOR_ARRAY, targets & colorBit, colorBit);
    if (targets & colorBit)
    {
        const int source = sourceOf(kVertexCompColor);
        GLES_CALL(ColorPointer, formatOf(source).components, formatOf(source).type, stride, pointerOf(source));
    }
    const uint32_t normalBit = TargetBit(kVertexCompNormal);
    SetClientArray(GL_NORMAL_ARRAY, targets & normalBit, normalBit);
    if (targets & normalBit)
    {
        const int source = sourceOf(kVertexCompNormal);
        GLES_CALL(NormalPointer, formatOf(source).type, stride, pointerOf(source));
    }

    // Only the units the device has: a one-unit renderer rejects unit 1.
    const int unitCount = std::clamp(gGraphicsCaps.maxTexUnits, 1, kMaxSupportedTextureUnitsGLES);
    for (int unit = 0; unit < unitCount; ++unit)
    {
        const int target = kVertexCompTexCoord0 + unit;
        const uint32_t bit = TargetBit(target);
        const bool wanted = (targets & bit) != 0;
        const bool enabled = (gEnabledClientArrays & bit) != 0;
        if (!wanted && !enabled)
            continue;
        GLES_CALL(ClientActiveTexture, GL_TEXTURE0 + unit);
        SetClientArray(GL_TEXTURE_COORD_ARRAY, wanted, bit);
        if (wanted)
        {
            const int source = sourceOf(target);
            GLES_CALL(TexCoordPointer, formatOf(source).components, formatOf(source).type, stride, pointerOf(source));
        }
    }
    gEnabledClientArrays = targets;

    // Emulated texture-coordinate generation: positions or normals go in as
    // coordinates and the texture matrix (BeforeDrawCall) maps them.
    const DeviceStateGLES& state = device.GetState();
    const uint32_t sources = bindings.sourceMask & ~missingChannels;
    const struct
    {
        uint32_t units;
        int channel;
    } generated[2] = {{state.positionTexGen, kShaderChannelVertex}, {state.normalTexGen, kShaderChannelNormal}};
    for (const auto& gen : generated)
    {
        if (gen.units == 0 || !(sources & (1u << gen.channel)))
            continue;
        for (int unit = 0; unit < kMaxSupportedTextureUnitsGLES; ++unit)
        {
            if (!(gen.units & (1u << unit)))
                continue;
            GLES_CALL(ClientActiveTexture, GL_TEXTURE0 + unit);
            GLES_CALL(EnableClientState, GL_TEXTURE_COORD_ARRAY);
            GLES_CALL(TexCoordPointer, 3, GL_FLOAT, stride, channelData[gen.channel]);
            gEnabledClientArrays |= TargetBit(kVertexCompTexCoord0 + unit);
        }
    }
}

GLESVBO::GLESVBO(GfxDeviceGLES& device) : m_Device(device) {}

GLESVBO::~GLESVBO()
{
    UnloadSourceData();
}

void GLESVBO::BuildLayout(const uint8_t* base)
{
    const int vertexCount = m_Layout.vertexCount;
    m_Layout = VertexBufferData();
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!(m_ChannelMask & (1u << channel)))
            continue;
        m_Layout.channelData[channel] = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(base) + offset);
        offset += GetVertexChannelByteSize(channel);
    }
    m_Layout.stride = m_VertexSize;
    m_Layout.vertexCount = vertexCount;
}

void GLESVBO::UpdateVertexData(const VertexBufferData& data)
{
    const int size = GetInterleavedVertexDataSize(data);
    if (size != m_VertexDataSize)
    {
        m_VertexData.assign(size, 0);
        m_VertexDataSize = size;
    }
    m_VertexSize = InterleaveVertexChannels(data, m_VertexData.data());
    m_ChannelMask = data.GetChannelMask();
    m_Layout.vertexCount = data.vertexCount;

    if (IsStreamed() && m_Buffer == 0)
    {
        BuildLayout(m_VertexData.data());
        ClearVertexArrayCache();
        return;
    }
    if (m_Buffer == 0)
        GLES_CALL(GenBuffers, 1, &m_Buffer);
    if (m_Buffer == 0)
    {
        // No GL buffer: drawn from the kept copy like a streamed buffer.
        BuildLayout(m_VertexData.data());
        ClearVertexArrayCache();
        return;
    }
    BuildLayout(nullptr);
    UploadKeptCopy();
    ClearVertexArrayCache();
}

void GLESVBO::UploadKeptCopy()
{
    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, m_Buffer);
    GLES_CALL(BufferData, GL_ARRAY_BUFFER, m_VertexDataSize, m_VertexData.data(), GL_STATIC_DRAW);
    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    m_Device.GetFrameStats().RecordVertexBufferUpload(m_VertexDataSize);
}

void GLESVBO::UpdateIndexData(const IndexBufferData& data)
{
    // Meshes free or reallocate their index arrays; draws read this copy.
    const uint8_t* first = static_cast<const uint8_t*>(data.indices);
    m_Indices.assign(first, first + GetIndexDataSize(data));
}

void GLESVBO::DrawVBO(const VertexChannelBindings& bindings, size_t firstIndexByte, int indexCount, bool strip,
                      int primitiveCount, int, int vertexCount, uint32_t lackingChannelMask)
{
    if (m_Indices.empty())
        return;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_Indices.data() + firstIndexByte);
    Draw(bindings, indices, indexCount, strip, primitiveCount, vertexCount, lackingChannelMask);
}

void GLESVBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount,
                                bool strip, int primitiveCount, int, int vertexCount, uint32_t lackingChannelMask)
{
    Draw(bindings, indices, indexCount, strip, primitiveCount, vertexCount, lackingChannelMask);
}

void GLESVBO::Draw(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount, bool strip,
                   int primitiveCount, int vertexCount, uint32_t lackingChannelMask)
{
    const GLESFunctions& gl = GetGLESFunctions();
    const bool hasVertexArrays = gGraphicsCaps.gles.hasVertexArrayObject && gl.BindVertexArrayOES != nullptr;
    const uint32_t enabledBefore = gEnabledClientArrays;
    bool usedVertexArray = false;
    bool needsSetup = true;
    if (hasVertexArrays && m_Buffer != 0 && !m_Device.AnyUnitUsesPositionTexGen() &&
        !m_Device.AnyUnitUsesNormalTexGen() && bindings.directlyWired)
    {
        usedVertexArray = true;
        auto found = m_VertexArrays.find(bindings.sourceMask);
        if (found != m_VertexArrays.end())
        {
            GLES_CALL(BindVertexArrayOES, found->second);
            needsSetup = false;
        }
        else
        {
            GLES_CALL(BindVertexArrayOES, 0);
            unsigned name = 0;
            GLES_CALL(GenVertexArraysOES, 1, &name);
            m_VertexArrays[bindings.sourceMask] = name;
            // A fresh array object has nothing enabled.
            gEnabledClientArrays = 0;
            GLES_CALL(BindVertexArrayOES, name);
        }
    }
    else if (hasVertexArrays)
    {
        GLES_CALL(BindVertexArrayOES, 0);
    }

    if (needsSetup)
    {
        GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, m_Buffer);
        const uint32_t missing = lackingChannelMask | (bindings.sourceMask & ~m_ChannelMask);
        SetupVertexArraysGLES(m_Device, bindings, m_Layout.channelData, m_Layout.stride, missing);
    }

    m_Device.BeforeDrawCall(false);
    const int64_t start = GetGfxTicks();
    GLES_CALL(DrawElements, strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indices);
    const int64_t elapsed = GetGfxTicks() - start;
    m_Device.RecordDrawStats(primitiveCount, vertexCount, elapsed, strip ? indexCount - 2 : indexCount / 3);

    if (usedVertexArray)
    {
        GLES_CALL(BindVertexArrayOES, 0);
        gEnabledClientArrays = enabledBefore;
    }
}

void GLESVBO::Recreate()
{
    if (!IsStreamed() && m_VertexDataSize != 0)
    {
        // The old name died with the context.
        m_Buffer = 0;
        GLES_CALL(GenBuffers, 1, &m_Buffer);
        BuildLayout(m_Buffer != 0 ? nullptr : m_VertexData.data());
        if (m_Buffer != 0)
            UploadKeptCopy();
    }
    // The array objects died with the context.
    m_VertexArrays.clear();
}

bool GLESVBO::MapVertexStream(VertexBufferData& outData)
{
    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, m_Buffer);
    outData = m_Layout;
    size_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!(m_ChannelMask & (1u << channel)))
            continue;
        outData.channelData[channel] = m_VertexData.data() + offset;
        offset += GetVertexChannelByteSize(channel);
    }
    m_IsMapped = true;
    return true;
}

void GLESVBO::UnmapVertexStream()
{
    m_IsMapped = false;
    if (m_Buffer != 0)
    {
        GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, m_Buffer);
        GLES_CALL(BufferData, GL_ARRAY_BUFFER, m_VertexDataSize, m_VertexData.data(), GL_STATIC_DRAW);
    }
    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
}

bool GLESVBO::IsUsingSourceMemory() const
{
    return m_Buffer == 0 && !IsStreamed();
}

void GLESVBO::UnloadSourceData()
{
    if (m_Buffer != 0)
        GLES_CALL(DeleteBuffers, 1, &m_Buffer);
    m_VertexData.clear();
    m_VertexData.shrink_to_fit();
    m_VertexDataSize = 0;
    m_Buffer = 0;
    ClearVertexArrayCache();
}

void GLESVBO::ClearVertexArrayCache()
{
    const GLESFunctions& gl = GetGLESFunctions();
    if (!gGraphicsCaps.gles.hasVertexArrayObject || gl.BindVertexArrayOES == nullptr)
    {
        m_VertexArrays.clear();
        return;
    }
    GLES_CALL(BindVertexArrayOES, 0);
    for (const auto& [mask, name] : m_VertexArrays)
        GLES_CALL(DeleteVertexArraysOES, 1, &name);
    m_VertexArrays.clear();
}

DynamicGLESVBO::DynamicGLESVBO(GfxDeviceGLES& device) : m_Device(device)
{
    m_VertexMemory = AllocateAligned(kInitialDynamicVertexBytes, kVertexAlignment);
    m_VertexCapacity = m_VertexMemory != nullptr ? kInitialDynamicVertexBytes : 0;
    m_IndexMemory = AllocateAligned(kInitialDynamicIndexBytes, kIndexAlignment);
    m_IndexCapacity = m_IndexMemory != nullptr ? kInitialDynamicIndexBytes : 0;
}

DynamicGLESVBO::~DynamicGLESVBO()
{
    FreeAligned(m_VertexMemory, kVertexAlignment);
    FreeAligned(m_IndexMemory, kIndexAlignment);
}

bool DynamicGLESVBO::GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind,
                              void** outVertices, void** outIndices)
{
    m_LendedChunk = true;
    m_LastChunkKind = kind;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexSizeFromMask(channelMask);

    size_t needed = static_cast<size_t>(m_LastChunkStride) * static_cast<size_t>(maxVertices != 0 ? maxVertices : 8);
    if (needed % 8 != 0)
        needed += 4;
    if (m_VertexCapacity < needed)
    {
        uint8_t* memory = AllocateAligned(needed, kVertexAlignment);
        if (memory == nullptr)
            return RefuseChunk("vertices", needed);
        FreeAligned(m_VertexMemory, kVertexAlignment);
        m_VertexMemory = memory;
        m_VertexCapacity = needed;
    }
    *outVertices = m_VertexMemory;

    if (maxIndices == 0 || kind == kDrawTriangleStrip || kind == kDrawQuads)
        return true;
    const size_t indexBytes = static_cast<size_t>(maxIndices) * 2;
    if (m_IndexCapacity < indexBytes)
    {
        uint8_t* memory = AllocateAligned(indexBytes, kIndexAlignment);
        if (memory == nullptr)
            return RefuseChunk("indices", indexBytes);
        FreeAligned(m_IndexMemory, kIndexAlignment);
        m_IndexMemory = memory;
        m_IndexCapacity = indexBytes;
    }
    *outIndices = m_IndexMemory;
    return true;
}

void DynamicGLESVBO::DrawChunk(const VertexChannelBindings& bindings, int primitiveCount)
{
    if (m_LastChunkChannelMask == 0)
        return;
    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    SetupVertexArraysGLES(m_Device, bindings, m_ChunkChannels, m_LastChunkStride,
                          bindings.sourceMask & ~m_LastChunkChannelMask);
    m_Device.BeforeDrawCall(false);
    const int64_t start = GetGfxTicks();
    switch (m_LastChunkKind)
    {
    case kDrawIndexedTriangles:
        GLES_CALL(DrawElements, GL_TRIANGLES, m_LastChunkIndices, GL_UNSIGNED_SHORT, m_IndexMemory);
        break;
    case kDrawTriangleStrip:
        GLES_CALL(DrawArrays, GL_TRIANGLE_STRIP, 0, m_LastChunkVertices);
        break;
    case kDrawQuads:
        if (m_QuadIndices.empty())
        {
            m_QuadIndices.resize(kDynamicQuadCount * 6);
            FillQuadIndices(m_QuadIndices.data(), kDynamicQuadCount);
        }
        // Only whole quads: a trailing incomplete one would index past the chunk.
        GLES_CALL(DrawElements, GL_TRIANGLES, (std::min(m_LastChunkVertices / 4, kDynamicQuadCount)) * 6,
                  GL_UNSIGNED_SHORT, m_QuadIndices.data());
        break;
    case kDrawIndexedTriangleStrip:
        GLES_CALL(DrawElements, GL_TRIANGLE_STRIP, m_LastChunkIndices, GL_UNSIGNED_SHORT, m_IndexMemory);
        break;
    }
    const int64_t elapsed = GetGfxTicks() - start;
    m_Device.RecordDrawStats(primitiveCount, m_LastChunkVertices, elapsed, -1);
}
