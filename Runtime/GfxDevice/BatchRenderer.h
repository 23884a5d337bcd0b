#pragma once

// What the dynamic batcher needs of a renderer and of the mesh-renderer
// batch drawer that merges queued objects into static or dynamic batches.

#include <cstddef>

#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Math/Matrix4x4.h"

// What the batch drawer draws a queued renderer with. The renderers define
// it; the caller resolves it ahead, so that drawing a run does not go back to
// the renderers, which the draw order reaches at random.
struct BatchGeometry;

class BatchRenderer
{
public:
    virtual ~BatchRenderer() = default;
    // Draws one material subset with the current matrices.
    virtual void Render(int subsetIndex, const VertexChannelBindings& pass) = 0;
};

struct BatchInstance
{
    Matrix4x4f xform;
    BatchRenderer* renderer = nullptr;
    const BatchGeometry* geometry = nullptr;
    int subsetIndex = 0;
    int xformType = 0;
};

class BatchDrawer
{
public:
    virtual ~BatchDrawer() = default;
    // Forms static or dynamic batches from runs of the instances and draws
    // the rest one by one.
    virtual void DrawBatch(const BatchInstance* instances, size_t count, const VertexChannelBindings& pass) = 0;
};
