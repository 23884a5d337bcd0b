#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

namespace
{
uint32_t gEnabledAttributes = 0;

constexpr size_t kStaticDataPrefix = 32;
constexpr int kQuadIndexBufferQuads = 16380;

struct ChannelFormat
{
    int components;
    GLenum type;
};
const ChannelFormat kChannelFormats[kShaderChannelCount] = {
    {3, GL_FLOAT}, {3, GL_FLOAT}, {4, GL_UNSIGNED_BYTE}, {2, GL_FLOAT}, {2, GL_FLOAT}, {4, GL_FLOAT}};

// Target slot of the bindings -> attribute location; -1 feeds nothing.
int LocationOfTargetSlot(int slot)
{
    if (slot >= kVertexCompVertex && slot <= kVertexCompNormal)
        return slot - 1;
    if (slot >= kVertexCompTexCoord0 && slot <= kVertexCompTexCoord7)
        return slot - 2;
    return -1;
}

uint32_t RemoveLackingTargets(uint32_t targets, uint32_t lacking)
{
    if (lacking & kChannelMaskVertex)
        targets &= ~0x2u;
    if (lacking & kChannelMaskColor)
        targets &= ~0x4u;
    if (lacking & kChannelMaskNormal)
        targets &= ~0x8u;
    if (lacking & kChannelMaskTexCoord0)
        targets &= ~0x20u;
    if (lacking & kChannelMaskTexCoord1)
        targets &= ~0x40u;
    return targets;
}

bool HasVertexArrays()
{
    return gGraphicsCaps.gles20.hasVertexArrayObject && GetGLES20Functions().BindVertexArrayOES != nullptr;
}

void BindDefaultVertexArray()
{
    if (HasVertexArrays())
        GLES20_CALL(BindVertexArrayOES, 0);
}

bool BindingsFeedColor(const VertexChannelBindings& bindings)
{
    return bindings.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor;
}

void RedirectTexGenAttributes(GfxDeviceGLES20& device, int channel, void* const channels[kShaderChannelCount],
                              int stride, bool (GfxDeviceGLES20::*uses)(int) const)
{
    for (int unit = 0; unit < std::min(gGraphicsCaps.maxTexUnits, 8); ++unit)
    {
        if (!(device.*uses)(unit))
            continue;
        const int location = 3 + unit;
        const uint32_t bit = 0x20u << unit;
        if (!(gEnabledAttributes & bit))
            GLES20_CALL(EnableVertexAttribArray, location);
        GLES20_CALL(VertexAttribPointer, location, 3, GL_FLOAT, GL_FALSE, stride, channels[channel]);
        gEnabledAttributes |= bit;
    }
}
}

void SetupVertexAttributesGLES20(GfxDeviceGLES20& device, const VertexChannelBindings& bindings,
                                 void* const channels[kShaderChannelCount], int stride, uint32_t lackingChannelMask)
{
    const uint32_t targets = RemoveLackingTargets(bindings.targetMask, lackingChannelMask) & 0x1FEEu;
    for (int slot = 1; slot < kVertexCompCount; ++slot)
    {
        const int location = LocationOfTargetSlot(slot);
        const uint32_t bit = 1u << slot;
        if (location < 0)
            continue;
        if ((targets & bit) && !(gEnabledAttributes & bit))
            GLES20_CALL(EnableVertexAttribArray, location);
        else if (!(targets & bit) && (gEnabledAttributes & bit))
            GLES20_CALL(DisableVertexAttribArray, location);
    }
    for (int slot = 1; slot < kVertexCompCount; ++slot)
    {
        const int location = LocationOfTargetSlot(slot);
        if (location < 0 || !(targets & (1u << slot)))
            continue;
        const ShaderChannel source = bindings.GetSourceForTarget(static_cast<VertexComponent>(slot));
        if (source < 0 || source >= kShaderChannelCount)
            continue;
        const ChannelFormat& format = kChannelFormats[source];
        GLES20_CALL(VertexAttribPointer, location, format.components, format.type, location == 1 ? GL_TRUE : GL_FALSE,
                    stride, channels[source]);
    }
    gEnabledAttributes = targets;

    if (device.AnyUnitUsesPositionTexGen() && (bindings.sourceMask & kChannelMaskVertex))
        RedirectTexGenAttributes(device, kShaderChannelVertex, channels, stride,
                                 &GfxDeviceGLES20::UnitUsesPositionTexGen);
    if (device.AnyUnitUsesNormalTexGen() && (bindings.sourceMask & kChannelMaskNormal))
        RedirectTexGenAttributes(device, kShaderChannelNormal, channels, stride,
                                 &GfxDeviceGLES20::UnitUsesNormalTexGen);
}

void ResetVertexAttributesGLES20()
{
    BindDefaultVertexArray();
    GLES20_CALL(DisableVertexAttribArray, 0);
    GLES20_CALL(DisableVertexAttribArray, 2);
    GLES20_CALL(DisableVertexAttribArray, 1);
    for (int unit = 0; unit < std::min(gGraphicsCaps.maxTexUnits, 8); ++unit)
        if (3 + unit < gGraphicsCaps.maxVertexAttribs)
            GLES20_CALL(DisableVertexAttribArray, 3 + unit);
    gEnabledAttributes = 0;
}

uint32_t GetEnabledVertexAttributeMaskGLES20()
{
    return gEnabledAttributes;
}

void* ReserveDynamicBufferMemory(unsigned target, size_t bytes)
{
    DynamicGLES2VBO& dynamic = static_cast<DynamicGLES2VBO&>(GetGfxDevice().GetDynamicVBO());
    if (target == GL_ARRAY_BUFFER)
        return dynamic.GrowVertexBlock(bytes);
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return dynamic.GrowIndexBlock(bytes);
    return nullptr;
}

unsigned CommitDynamicBufferMemory(size_t)
{
    return 0;
}

// Static buffers.

GLES2VBO::GLES2VBO(GfxDeviceGLES20& device) : m_Device(device), m_Usage(GL_STATIC_DRAW) {}

GLES2VBO::~GLES2VBO()
{
    UnloadSourceData();
}

size_t GLES2VBO::GetVertexArrayObjectCount() const
{
    return m_VertexArraysOwnIndices.size() + m_VertexArraysClientIndices.size() + m_VertexArraysCustomIndices.size();
}

void GLES2VBO::ClearVertexArrays()
{
    if (HasVertexArrays())
        for (VertexArrayMap* map : {&m_VertexArraysOwnIndices, &m_VertexArraysClientIndices, &m_VertexArraysCustomIndices})
            for (const auto& entry : *map)
            {
                GLES20_CALL(BindVertexArrayOES, entry.second);
                GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
                GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
                GLES20_CALL(BindVertexArrayOES, 0);
                GLES20_CALL(DeleteVertexArraysOES, 1, &entry.second);
            }
    m_VertexArraysOwnIndices.clear();
    m_VertexArraysClientIndices.clear();
    m_VertexArraysCustomIndices.clear();
}

void GLES2VBO::UpdateVertexData(const VertexBufferData& data)
{
    m_Usage = m_StreamMode == 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t newSize = kStaticDataPrefix + static_cast<size_t>(GetInterleavedVertexDataSize(data));
    const bool sizeChanged = newSize != m_VertexDataSize;
    m_VertexData.assign(newSize, 0);
    m_VertexDataSize = newSize;
    m_VertexSize = InterleaveVertexChannels(data, m_VertexData.data() + kStaticDataPrefix);

    m_Channels = VertexBufferData();
    size_t offset = kStaticDataPrefix;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (data.channelData[channel] == nullptr)
            continue;
        m_Channels.channelData[channel] = reinterpret_cast<void*>(offset);
        offset += GetVertexChannelByteSize(channel);
    }
    m_Channels.stride = m_VertexSize;
    m_Channels.vertexCount = data.vertexCount;

    bool respecify = sizeChanged;
    if (m_VertexBuffers[0] == 0)
    {
        GLES20_CALL(GenBuffers, BufferCount(), m_VertexBuffers);
        respecify = true;
    }
    if (m_StreamMode != 1 && m_VertexBuffers[1] != 0)
    {
        GLES20_CALL(DeleteBuffers, 2, &m_VertexBuffers[1]);
        m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    }
    else if (m_StreamMode == 1 && m_VertexBuffers[1] == 0)
    {
        GLES20_CALL(GenBuffers, 2, &m_VertexBuffers[1]);
        respecify = true;
    }
    for (int i = 0; i < BufferCount(); ++i)
    {
        GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (respecify)
            GLES20_CALL(BufferData, GL_ARRAY_BUFFER, newSize, m_VertexData.data(), m_Usage);
        else
            GLES20_CALL(BufferSubData, GL_ARRAY_BUFFER, 0, newSize, m_VertexData.data());
        m_Device.GetFrameStats().RecordVertexBufferUpload(static_cast<int>(newSize));
    }
    m_CurrentBuffer = 0;
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    ClearVertexArrays();
}

void GLES2VBO::UpdateIndexData(const IndexBufferData& data)
{
    if (m_IndexBuffer == 0)
        GLES20_CALL(GenBuffers, 1, &m_IndexBuffer);
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    // Kept for rebuilding the buffer after a lost context: the mesh may free
    // its own array at any time.
    const uint8_t* first = static_cast<const uint8_t*>(data.indices);
    m_IndexData.assign(first, first + GetIndexDataSize(data));
    GLES20_CALL(BufferData, GL_ELEMENT_ARRAY_BUFFER, m_IndexData.size(), m_IndexData.data(), GL_STATIC_DRAW);
    m_Device.GetFrameStats().RecordIndexBufferUpload(static_cast<int>(m_IndexData.size()));
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
    m_IndexOffset = 0;
}

void GLES2VBO::DrawVBO(const VertexChannelBindings& bindings, size_t firstIndexByte, int indexCount, bool strip,
                       int primitiveCount, int, int vertexCount, uint32_t lackingChannelMask)
{
    // Without a GL index buffer (its creation failed) GL reads the kept copy.
    if (m_IndexBuffer == 0 && m_IndexData.empty())
        return;
    VertexArrayMap* vertexArrays = nullptr;
    if (m_UseVertexArrays)
        vertexArrays = m_IndexBuffer != 0 ? &m_VertexArraysOwnIndices : &m_VertexArraysClientIndices;
    const void* indices = m_IndexBuffer != 0 ? reinterpret_cast<const void*>(firstIndexByte + m_IndexOffset)
                                             : static_cast<const void*>(m_IndexData.data() + firstIndexByte);
    DrawIndexed(m_IndexBuffer, bindings, indices, indexCount, strip, primitiveCount, vertexCount, lackingChannelMask,
                vertexArrays);
}

void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& bindings, const uint16_t* indices, int indexCount,
                                 bool strip, int primitiveCount, int, int vertexCount, uint32_t lackingChannelMask)
{
    DrawIndexed(0, bindings, indices, indexCount, strip, primitiveCount, vertexCount, lackingChannelMask,
                m_UseVertexArrays ? &m_VertexArraysCustomIndices : nullptr);
}

void GLES2VBO::DrawIndexed(unsigned indexBuffer, const VertexChannelBindings& bindings, const void* indices,
                           int indexCount, bool strip, int primitiveCount, int vertexCount,
                           uint32_t lackingChannelMask, VertexArrayMap* vertexArrays)
{
    const unsigned vertexBuffer = m_VertexBuffers[m_CurrentBuffer];
    const uint32_t enabledAtEntry = gEnabledAttributes;
    bool boundVertexArray = false;
    bool recorded = false;
    if (HasVertexArrays() && vertexArrays != nullptr && vertexBuffer != 0)
    {
        if (bindings.directlyWired && !m_Device.AnyUnitUsesPositionTexGen() && !m_Device.AnyUnitUsesNormalTexGen())
        {
            auto found = vertexArrays->find(bindings.sourceMask);
            if (found != vertexArrays->end())
            {
                GLES20_CALL(BindVertexArrayOES, found->second);
                m_Device.SetVertexColorsPresent(BindingsFeedColor(bindings));
                GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
                boundVertexArray = true;
                recorded = true;
            }
            else
            {
                GLES20_CALL(BindVertexArrayOES, 0);
                GLuint created = 0;
                GLES20_CALL(GenVertexArraysOES, 1, &created);
                vertexArrays->emplace(bindings.sourceMask, created);
                gEnabledAttributes = 0;
                GLES20_CALL(BindVertexArrayOES, created);
                boundVertexArray = true;
            }
        }
        else
            BindDefaultVertexArray();
    }
    else
        BindDefaultVertexArray();

    if (!recorded)
    {
        m_Device.SetVertexColorsPresent(BindingsFeedColor(bindings));
        GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, vertexBuffer);
        void* channels[kShaderChannelCount];
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            channels[channel] = m_Channels.channelData[channel];
            // Without a GL buffer the offsets become addresses in the kept copy.
            if (vertexBuffer == 0 && channels[channel] != nullptr)
                channels[channel] = m_VertexData.data() + reinterpret_cast<size_t>(channels[channel]);
        }
        SetupVertexAttributesGLES20(m_Device, bindings, channels, m_Channels.stride, lackingChannelMask);
    }

    m_Device.BeforeDrawCall(false);
    const int64_t start = GetGfxTicks();
    GLES20_CALL(DrawElements, strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indices);
    const int sent = strip ? indexCount - 2 : indexCount / 3;
    m_Device.GetFrameStats().RecordDrawStats(primitiveCount, vertexCount, GetGfxTicks() - start, sent);

    if (boundVertexArray)
    {
        GLES20_CALL(BindVertexArrayOES, 0);
        gEnabledAttributes = enabledAtEntry;
    }
}

void GLES2VBO::Recreate()
{
    if (m_VertexDataSize > 0)
    {
        GLES20_CALL(GenBuffers, BufferCount(), m_VertexBuffers);
        for (int i = 0; i < BufferCount(); ++i)
        {
            GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, m_VertexBuffers[i]);
            GLES20_CALL(BufferData, GL_ARRAY_BUFFER, m_VertexDataSize,
                        m_VertexData.empty() ? nullptr : m_VertexData.data(), m_Usage);
            m_Device.GetFrameStats().RecordVertexBufferUpload(static_cast<int>(m_VertexDataSize));
        }
        GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    }
    if (!m_IndexData.empty())
    {
        GLES20_CALL(GenBuffers, 1, &m_IndexBuffer);
        GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        GLES20_CALL(BufferData, GL_ELEMENT_ARRAY_BUFFER, m_IndexData.size(), m_IndexData.data(), GL_STATIC_DRAW);
        m_Device.GetFrameStats().RecordIndexBufferUpload(static_cast<int>(m_IndexData.size()));
        GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // The old vertex-array names died with the context.
    m_VertexArraysOwnIndices.clear();
    m_VertexArraysClientIndices.clear();
    m_VertexArraysCustomIndices.clear();
}

bool GLES2VBO::MapVertexStream(VertexBufferData& outData)
{
    // Only streamed buffers have a ring to write into.
    if (m_StreamMode != 1)
        return false;
    const int previous = m_CurrentBuffer;
    m_CurrentBuffer = (m_CurrentBuffer + 1) % 3;
    if (m_CurrentBuffer != previous)
        m_UseVertexArrays = false;
    const unsigned name = m_VertexBuffers[m_CurrentBuffer];
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, name);
    outData = m_Channels;
    if (name != 0)
    {
        uint8_t* base = nullptr;
        if (gGraphicsCaps.gles20.hasMapbuffer && GetGLES20Functions().MapBufferOES != nullptr)
        {
            void* mapped = nullptr;
            GLES20_CALL_RESULT(mapped, MapBufferOES, GL_ARRAY_BUFFER, GL_WRITE_ONLY_OES);
            if (mapped == nullptr)
                return false;
            base = static_cast<uint8_t*>(mapped);
            m_VertexData.clear();
            m_VertexData.shrink_to_fit();
        }
        else
            base = m_VertexData.data();
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            if (m_Channels.channelData[channel] != nullptr)
                outData.channelData[channel] = base + reinterpret_cast<size_t>(m_Channels.channelData[channel]);
    }
    m_IsMapped = true;
    return true;
}

void GLES2VBO::UnmapVertexStream()
{
    m_IsMapped = false;
    const unsigned name = m_VertexBuffers[m_CurrentBuffer];
    if (name != 0)
    {
        GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, name);
        if (gGraphicsCaps.gles20.hasMapbuffer && GetGLES20Functions().UnmapBufferOES != nullptr)
            GLES20_CALL(UnmapBufferOES, GL_ARRAY_BUFFER);
        else
            GLES20_CALL(BufferSubData, GL_ARRAY_BUFFER, 0, m_VertexDataSize, m_VertexData.data());
    }
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
}

void GLES2VBO::UnloadSourceData()
{
    ClearVertexArrays();
    for (unsigned& name : m_VertexBuffers)
        if (name != 0)
        {
            GLES20_CALL(DeleteBuffers, 1, &name);
            name = 0;
        }
    if (m_IndexBuffer != 0)
    {
        GLES20_CALL(DeleteBuffers, 1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Per-draw data.

void DynamicGLES2VBO::AlignedFree::operator()(void* memory) const
{
    FreeInternal(memory, kMemVertexData, __FILE__, __LINE__);
}

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device)
{
    Grow(m_VertexBlock, m_VertexCapacity, 8096);
    Grow(m_IndexBlock, m_IndexCapacity, 4096);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    if (m_QuadIndexBuffer != 0)
        GLES20_CALL(DeleteBuffers, 1, &m_QuadIndexBuffer);
}

void* DynamicGLES2VBO::Grow(std::unique_ptr<uint8_t, AlignedFree>& block, size_t& capacity, size_t bytes)
{
    if (capacity < bytes || !block)
    {
        block.reset();
        block.reset(static_cast<uint8_t*>(MallocInternal(bytes, 32, kMemVertexData, 0, __FILE__, __LINE__)));
        capacity = block ? bytes : 0;
    }
    return block.get();
}

void* DynamicGLES2VBO::GrowVertexBlock(size_t bytes)
{
    return Grow(m_VertexBlock, m_VertexCapacity, bytes);
}

void* DynamicGLES2VBO::GrowIndexBlock(size_t bytes)
{
    return Grow(m_IndexBlock, m_IndexCapacity, bytes);
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, DynamicChunkKind kind,
                               void** outVertices, void** outIndices)
{
    m_LendedChunk = true;
    m_LastChunkKind = kind;
    m_LastChunkChannelMask = channelMask;
    if (maxVertices == 0)
        maxVertices = 8;
    m_LastChunkStride = GetVertexSizeFromMask(channelMask);
    const size_t vertexBytes = (static_cast<size_t>(m_LastChunkStride) * maxVertices + 1023) / 1024 * 1024;
    *outVertices = GrowVertexBlock(vertexBytes);
    if (outIndices != nullptr)
        *outIndices = nullptr;
    if (*outVertices == nullptr)
        return RefuseChunk("vertices", vertexBytes);
    if (maxIndices > 0 && (kind == kDrawIndexedTriangles || kind == kDrawIndexedTriangleStrip) && outIndices != nullptr)
    {
        const size_t indexBytes = (static_cast<size_t>(maxIndices) * 2 + 1023) / 1024 * 1024;
        *outIndices = GrowIndexBlock(indexBytes);
        if (*outIndices == nullptr)
        {
            *outVertices = nullptr;
            return RefuseChunk("indices", indexBytes);
        }
    }
    return true;
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelBindings& bindings, int primitiveCount)
{
    if (m_LastChunkChannelMask == 0)
        return;
    GLuint elementBuffer = 0;
    if (m_LastChunkKind == kDrawQuads)
    {
        if (m_QuadIndexBuffer == 0)
        {
            if (m_QuadIndices.empty())
            {
                m_QuadIndices.resize(kQuadIndexBufferQuads * 6);
                FillQuadIndices(m_QuadIndices.data(), kQuadIndexBufferQuads);
            }
            GLES20_CALL(GenBuffers, 1, &m_QuadIndexBuffer);
            GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
            GLES20_CALL(BufferData, GL_ELEMENT_ARRAY_BUFFER, m_QuadIndices.size() * sizeof(uint16_t),
                        m_QuadIndices.data(), GL_STATIC_DRAW);
        }
        elementBuffer = m_QuadIndexBuffer;
    }
    BindDefaultVertexArray();
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
    m_Device.SetVertexColorsPresent((m_LastChunkChannelMask & kChannelMaskColor) != 0);
    m_Device.BeforeDrawCall(false);
    SetupVertexAttributesGLES20(m_Device, bindings, m_ChunkChannels, m_LastChunkStride,
                                bindings.sourceMask & ~m_LastChunkChannelMask);

    const int64_t start = GetGfxTicks();
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBlock.get());
    switch (m_LastChunkKind)
    {
        case kDrawIndexedTriangles:
            GLES20_CALL(DrawElements, GL_TRIANGLES, m_LastChunkIndices, GL_UNSIGNED_SHORT, indices);
            break;
        case kDrawTriangleStrip: GLES20_CALL(DrawArrays, GL_TRIANGLE_STRIP, 0, m_LastChunkVertices); break;
        case kDrawQuads:
            // Six indices per whole quad; a trailing partial quad is not drawn.
            GLES20_CALL(DrawElements, GL_TRIANGLES, std::min(m_LastChunkVertices / 4, kQuadIndexBufferQuads) * 6,
                        GL_UNSIGNED_SHORT, nullptr);
            break;
        case kDrawIndexedTriangleStrip:
            GLES20_CALL(DrawElements, GL_TRIANGLE_STRIP, m_LastChunkIndices, GL_UNSIGNED_SHORT, indices);
            break;
    }
    m_Device.GetFrameStats().RecordDrawStats(primitiveCount, m_LastChunkVertices, GetGfxTicks() - start, 0);
}
