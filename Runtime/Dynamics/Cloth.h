#pragma once

// Cloth: the simulated cloth of a game object, as its renderer sees it. The
// simulation writes world-space render arrays and reports new data; the
// renderer completes and consumes them, and may suspend the simulation while
// nobody sees it.

#include <cstdint>
#include <vector>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

namespace Zorvo
{
class Cloth : public Behaviour
{
    ZORVO_DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183, true)
    ZORVO_DECLARE_SERIALIZE(Cloth)
public:
    explicit Cloth(MemoryLabel label);
    ~Cloth() override;

    // The arrays the renderer draws, in world space; one entry per vertex
    // each, except where the simulation has not produced a channel.
    struct RenderArrays
    {
        std::vector<Vector3f> positions;
        std::vector<Vector3f> normals;
        std::vector<ColorRGBA32> colors;
        std::vector<Vector2f> uv0;
        std::vector<Vector2f> uv1;
        std::vector<Vector4f> tangents;
        std::vector<uint16_t> indices;
    };

    RenderArrays& GetRenderArrays() { return m_RenderArrays; }
    int GetVertexCount() const { return static_cast<int>(m_RenderArrays.positions.size()); }
    int GetIndexCount() const { return static_cast<int>(m_RenderArrays.indices.size()); }

    // Non-zero while a step has produced vertices not yet consumed.
    int GetNewMeshDataReport() const { return m_NewMeshData; }
    void ClearNewMeshData() { m_NewMeshData = 0; }
    void ReportNewMeshData() { m_NewMeshData = 1; }
    // Brings the render arrays up to date after a step.
    virtual void CompleteRenderArrays() = 0;

    // Counts requests: the simulation sleeps while the count is above zero.
    void SetSuspended(bool suspended);
    bool IsSuspended() const { return m_SuspendCount > 0; }

    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}

protected:
    RenderArrays m_RenderArrays;
    int m_NewMeshData = 0;
    int m_SuspendCount = 0;
};

ZORVO_DECLARE_CLASS_REGISTRATION(Cloth);
} // namespace Zorvo

template<class TransferFunction>
void Zorvo::Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
