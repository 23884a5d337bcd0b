#include "Runtime/GfxDevice/Batching.h"

#include <cstring>
#include <new>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/BatchingKernels.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct StaticBatchState
{
    bool active = false;
    int64_t startTicks = 0;
    VertexChannelBindings bindings;
    int indexCount = 0;
    int vertexCount = 0;
    int objectCount = 0;
    bool strip = false;
    unsigned lowestFirstVertex = ~0u;
    int highestEndVertex = 0;
    uint16_t* indices = nullptr;
};

struct DynamicBatchState
{
    bool active = false;
    int64_t startTicks = 0;
    VertexChannelBindings bindings;
    uint32_t channelMask = 0;
    int maxVertices = 0;
    int maxIndices = 0;
    bool strip = false;
    int stride = 0;
    uint8_t* vertexCursor = nullptr;
    uint16_t* indexCursor = nullptr;
    int vertexCount = 0;
    int indexCount = 0;
    int objectCount = 0;
    bool locked = false;
};

StaticBatchState gStaticBatch;
DynamicBatchState gDynamicBatch;

constexpr std::align_val_t kStaticBatchIndexAlignment{32};

const uint16_t* IndicesAt(const uint16_t* base, size_t firstIndexByte)
{
    return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(base) + firstIndexByte);
}

void TransformPoint(const Matrix4x4f& m, const float* in, float* out)
{
    const Vector3f p = m.MultiplyPoint3(Vector3f(in[0], in[1], in[2]));
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

void TransformDirection(const Matrix4x4f& m, const float* in, float* out)
{
    const Vector3f v = m.MultiplyVector3(Vector3f(in[0], in[1], in[2]));
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The SIMD kernels take interleaved vertices whose normal follows the
// position and whose colour and uvs form one block; other layouts go
// through the plain loop.
bool TransformWithKernel(void* destination, const Matrix4x4f& world, const VertexBufferData& data, int firstVertex,
                         int count)
{
    const uint8_t* const* channels = reinterpret_cast<const uint8_t* const*>(data.channelData);
    const int stride = data.stride;
    if (stride == 0 || channels[kShaderChannelVertex] == nullptr)
        return false;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channels[channel] != nullptr && GetVertexChannelStep(data, channel) != stride)
            return false;
    const uint8_t* position = channels[kShaderChannelVertex];
    const bool hasNormal = channels[kShaderChannelNormal] != nullptr;
    const bool hasTangent = channels[kShaderChannelTangent] != nullptr;
    if (hasNormal && channels[kShaderChannelNormal] != position + 12)
        return false;
    if (hasTangent && !hasNormal)
        return false;

    const uint8_t* extra = nullptr;
    int extraBytes = 0;
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord1; ++channel)
    {
        if (channels[channel] == nullptr)
            continue;
        if (extra == nullptr)
            extra = channels[channel];
        else if (channels[channel] != extra + extraBytes)
            return false;
        extraBytes += GetVertexChannelByteSize(channel);
    }

    const BatchChannels kind = hasTangent ? BatchChannels::kTangents
                               : hasNormal ? BatchChannels::kNormals
                                           : BatchChannels::kPositions;
    TransformVerticesKernel kernel = GetTransformVerticesKernel(kind, extraBytes / 4);
    if (kernel == nullptr)
        return false;
    const size_t offset = static_cast<size_t>(firstVertex) * stride;
    const uint8_t* begin = position + offset;
    const uint8_t* tangents = hasTangent ? channels[kShaderChannelTangent] + offset : nullptr;
    kernel(begin, begin + static_cast<size_t>(count) * stride, extra ? extra + offset : nullptr, world, destination,
           stride, tangents);
    return true;
}
}

int TransformBatchVertices(void* destination, const Matrix4x4f& world, const VertexBufferData& data, int firstVertex,
                           int count)
{
    if (count <= 0)
        return 0;
    if (TransformWithKernel(destination, world, data, firstVertex, count))
        return count;

    const uint8_t* sources[kShaderChannelCount];
    int steps[kShaderChannelCount];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        steps[channel] = GetVertexChannelStep(data, channel);
        const uint8_t* base = static_cast<const uint8_t*>(data.channelData[channel]);
        sources[channel] = base ? base + static_cast<size_t>(firstVertex) * steps[channel] : nullptr;
    }

    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int vertex = 0; vertex < count; ++vertex)
    {
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            const uint8_t* in = sources[channel];
            if (in == nullptr)
                continue;
            const int size = GetVertexChannelByteSize(channel);
            float values[4];
            std::memcpy(values, in, size);
            if (channel == kShaderChannelVertex)
                TransformPoint(world, values, values);
            else if (channel == kShaderChannelNormal || channel == kShaderChannelTangent)
                TransformDirection(world, values, values);
            std::memcpy(out, values, size);
            out += size;
            sources[channel] += steps[channel];
        }
    }
    return count;
}

int GetBatchIndexCount(int indexCount, bool strip, bool joinToPrevious)
{
    if (!strip || indexCount <= 0)
        return indexCount > 0 ? indexCount : 0;
    return indexCount + (joinToPrevious ? 2 : 0) + (indexCount & 1);
}

int AppendBatchIndices(uint16_t* destination, const uint16_t* source, int indexCount, int shift, bool strip,
                       bool joinToPrevious)
{
    if (indexCount <= 0)
        return 0;
    uint16_t* out = destination;
    if (strip && joinToPrevious)
    {
        const uint16_t previousLast = destination[-1];
        *out++ = previousLast;
        *out++ = static_cast<uint16_t>(source[0] + shift);
    }
    for (int i = 0; i < indexCount; ++i)
        *out++ = static_cast<uint16_t>(source[i] + shift);
    if (strip && (indexCount & 1))
    {
        *out = out[-1];
        ++out;
    }
    return static_cast<int>(out - destination);
}

int GetBatchPrimitiveCount(int indexCount, bool strip)
{
    if (strip)
        return indexCount > 2 ? indexCount - 2 : 0;
    return indexCount / 3;
}

void GfxDevice::BeginStaticBatching(const VertexChannelBindings& bindings, bool strip)
{
    StaticBatchState& batch = gStaticBatch;
    if (batch.indices == nullptr)
    {
        batch.indices = static_cast<uint16_t*>(
            ::operator new[](kStaticBatchIndexLimit * sizeof(uint16_t), kStaticBatchIndexAlignment));
    }
    batch.startTicks = GetGfxTicks();
    batch.bindings = bindings;
    batch.indexCount = 0;
    batch.vertexCount = 0;
    batch.objectCount = 0;
    batch.lowestFirstVertex = ~0u;
    batch.highestEndVertex = 0;
    batch.strip = strip;
    batch.active = true;
}

void GfxDevice::StaticBatchMesh(int firstVertex, int vertexCount, const uint16_t* indexData, size_t firstIndexByte,
                                int indexCount)
{
    StaticBatchState& batch = gStaticBatch;
    const bool join = batch.indexCount > 0;
    if (!batch.active || batch.indexCount + GetBatchIndexCount(indexCount, batch.strip, join) > kStaticBatchIndexLimit)
    {
        ErrorString("Static batch mesh refused: no batch open or index limit exceeded");
        return;
    }
    batch.vertexCount += vertexCount;
    if (static_cast<unsigned>(firstVertex) < batch.lowestFirstVertex)
        batch.lowestFirstVertex = static_cast<unsigned>(firstVertex);
    if (firstVertex + vertexCount > batch.highestEndVertex)
        batch.highestEndVertex = firstVertex + vertexCount;
    batch.indexCount += AppendBatchIndices(batch.indices + batch.indexCount, IndicesAt(indexData, firstIndexByte),
                                           indexCount, 0, batch.strip, join);
    ++batch.objectCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& world, int transformType, uint32_t lackingChannelMask)
{
    StaticBatchState& batch = gStaticBatch;
    if (!batch.active)
        return;
    batch.active = false;
    if (batch.indexCount == 0)
        return;
    SetWorldMatrixAndType(world.GetPtr(), transformType);
    const int primitives = GetBatchPrimitiveCount(batch.indexCount, batch.strip);
    const int firstVertex = static_cast<int>(batch.lowestFirstVertex);
    vbo.DrawCustomIndexed(batch.bindings, batch.indices, batch.indexCount, batch.strip, primitives, firstVertex,
                          batch.highestEndVertex - firstVertex, lackingChannelMask);
    m_Stats.RecordBatch(primitives, batch.vertexCount, batch.objectCount, GetGfxTicks() - batch.startTicks);
}

void GfxDevice::BeginDynamicBatching(const VertexChannelBindings& bindings, uint32_t channelMask, int maxVertices,
                                     int maxIndices, bool strip)
{
    DynamicBatchState& batch = gDynamicBatch;
    batch.startTicks = GetGfxTicks();
    batch.bindings = bindings;
    batch.channelMask = channelMask & kChannelMaskAll;
    batch.maxVertices = maxVertices;
    batch.maxIndices = maxIndices;
    batch.strip = strip;
    batch.vertexCount = 0;
    batch.indexCount = 0;
    batch.objectCount = 0;
    batch.stride = GetVertexSizeFromMask(batch.channelMask);
    void* vertices = nullptr;
    void* indices = nullptr;
    batch.locked = GetDynamicVBO().GetChunk(batch.channelMask, maxVertices, maxIndices,
                                            strip ? kDrawIndexedTriangleStrip : kDrawIndexedTriangles, &vertices,
                                            &indices);
    batch.vertexCursor = static_cast<uint8_t*>(vertices);
    batch.indexCursor = static_cast<uint16_t*>(indices);
    batch.active = true;
}

int GfxDevice::DynamicBatchMesh(const Matrix4x4f& world, const VertexBufferData& vertices, int firstVertex,
                                int vertexCount, const uint16_t* indexData, size_t firstIndexByte, int indexCount)
{
    DynamicBatchState& batch = gDynamicBatch;
    if (!batch.active || !batch.locked)
        return batch.vertexCount;
    const bool join = batch.vertexCount > 0 && batch.indexCount > 0;
    const int indicesToWrite = GetBatchIndexCount(indexCount, batch.strip, join);
    if (vertices.GetChannelMask() != batch.channelMask || batch.vertexCount + vertexCount > batch.maxVertices ||
        batch.indexCount + indicesToWrite > batch.maxIndices)
    {
        ErrorString("Dynamic batch mesh refused: channels differ from the batch or the chunk is full");
        return batch.vertexCount;
    }

    const int written = AppendBatchIndices(batch.indexCursor, IndicesAt(indexData, firstIndexByte), indexCount,
                                           batch.vertexCount - firstVertex, batch.strip, join);
    batch.indexCursor += written;
    TransformBatchVertices(batch.vertexCursor, world, vertices, firstVertex, vertexCount);
    batch.vertexCursor += static_cast<size_t>(vertexCount) * batch.stride;
    batch.vertexCount += vertexCount;
    batch.indexCount += written;
    ++batch.objectCount;
    return batch.vertexCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = gDynamicBatch;
    if (!batch.active)
        return;
    batch.active = false;
    if (!batch.locked)
        return;
    DynamicVBO& vbo = GetDynamicVBO();
    vbo.ReleaseChunk(batch.vertexCount, batch.indexCount);
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity.GetPtr(), transformType);
    const int primitives = GetBatchPrimitiveCount(batch.indexCount, batch.strip);
    vbo.DrawChunk(batch.bindings, primitives);
    m_Stats.RecordBatch(primitives, batch.vertexCount, batch.objectCount, GetGfxTicks() - batch.startTicks);
}
