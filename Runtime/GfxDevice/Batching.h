#pragma once

// The vertex and index work of static and dynamic batching (the batch state
// itself lives behind GfxDevice's batching operations).

#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"

struct Matrix4x4f;

// Writes count vertices of data, from firstVertex on, interleaved in channel
// order: positions by world, normals by its upper 3x3 (not renormalised),
// tangents' xyz by the 3x3 with w copied, colours and uvs copied. Returns
// count.
int TransformBatchVertices(void* destination, const Matrix4x4f& world, const VertexBufferData& data, int firstVertex,
                           int count);

// Number of indices AppendBatchIndices writes for a mesh of indexCount
// indices: strips joined to earlier ones add two, odd strips one more.
int GetBatchIndexCount(int indexCount, bool strip, bool joinToPrevious);

// Appends indexCount indices, each plus shift. Strips: when joinToPrevious,
// first the previous last index (destination[-1]) and the first new index;
// a strip of odd length gets its last index repeated so the next one keeps
// the winding. Returns the number written.
int AppendBatchIndices(uint16_t* destination, const uint16_t* source, int indexCount, int shift, bool strip,
                       bool joinToPrevious);

// Triangles of an index run: strips count - 2, lists count / 3.
int GetBatchPrimitiveCount(int indexCount, bool strip);
