#pragma once

// Collects consecutive objects that share a pass and hands them to the batch
// drawer together; objects that cannot be batched are drawn at once.

#include <vector>

#include "Runtime/GfxDevice/BatchRenderer.h"

class DynamicBatcher
{
public:
    explicit DynamicBatcher(BatchDrawer& drawer) : m_Drawer(drawer) {}

    // Passes are told apart by address. A different pass flushes the queue first. The object is queued only
    // when no unit generates texture coordinates from positions or normals,
    // the pass feeds vertex positions and the renderer is batchable: it has
    // geometry, which must stay valid until the queue is flushed.
    void Add(BatchRenderer& renderer, const BatchGeometry* geometry, int subsetIndex, const VertexChannelBindings& pass,
             const Matrix4x4f& xform, int xformType);
    // One queued object is drawn alone, more go to the batch drawer;
    // afterwards nothing is queued and no pass is current.
    void Flush();

    size_t GetQueuedCount() const { return m_Instances.size(); }

private:
    BatchDrawer& m_Drawer;
    std::vector<BatchInstance> m_Instances;
    const VertexChannelBindings* m_Pass = nullptr;
};
