#pragma once

// What the line and trail renderers share when they draw: a scratch copy of
// their points, and the strip built into the device's dynamic buffer for
// the camera being rendered.

#include <memory>

#include "Runtime/Filters/Misc/LineBuilder.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"

class MaterialPropertyBlock;

// Points on the stack while they take under about 2000 bytes, else on the heap.
class TemporaryPoints
{
public:
    explicit TemporaryPoints(int count);
    Vector3f* Get() { return m_Points; }

private:
    static constexpr int kStackPoints = 166;
    Vector3f m_Stack[kStackPoints];
    std::unique_ptr<Vector3f[]> m_Heap;
    Vector3f* m_Points;
};

// Builds the strip of the points into a dynamic-buffer chunk and draws it in
// camera space with the current world matrix; false when the device gives no
// chunk. The points are added to the parameters' bounds box, when set.
bool DrawLineStrip(LineParameters& parameters, const Vector3f* points, int count,
                   const MaterialPropertyBlock* properties, const VertexChannelBindings& channels);
