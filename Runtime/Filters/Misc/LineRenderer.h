#pragma once

// LineRenderer: draws a polyline as a flat band facing the camera, its width
// and colour running from the first point to the last.

#include <vector>

#include "Runtime/Filters/Misc/LineBuilder.h"
#include "Runtime/Filters/Renderer.h"

class LineRenderer : public Renderer
{
    ZORVO_DECLARE_OBJECT_CLASS(LineRenderer, Renderer, 120, false)
    ZORVO_DECLARE_SERIALIZE(LineRenderer)
public:
    explicit LineRenderer(MemoryLabel label);
    ~LineRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;
    void RefreshWorldTransform() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // The most points a line draws: its strip, two vertices a point, is built
    // afresh into the per-frame dynamic buffer for every camera.
    static constexpr int kMaxVertexCount = 1 << 20;

    // A negative count is refused with an error, and so is one above kMaxVertexCount.
    void SetVertexCount(int count);
    int GetVertexCount() const { return static_cast<int>(m_Positions.size()); }
    // A point, a width or a colour that is not finite (or a point or width past any scene) is refused by name.
    void SetPosition(int index, const Vector3f& position);
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetWidth(float start, float end);
    void SetColors(const ColorRGBAf& start, const ColorRGBAf& end);
    const LineParameters& GetParameters() const { return m_Parameters; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool value);

private:
    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};

template<class TransferFunction>
void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Positions, "m_Positions", 2048);
    transfer.Transfer(m_Parameters, "m_Parameters", 2048);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}

ZORVO_DECLARE_CLASS_REGISTRATION(LineRenderer);
