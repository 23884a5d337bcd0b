#pragma once

// TrailRenderer: records where its game object has been and draws those
// points as a fading camera-facing band that starts at the object; points
// older than the trail's time are forgotten.

#include <deque>

#include "Runtime/Filters/Misc/LineBuilder.h"
#include "Runtime/Filters/Renderer.h"

// The five colour keys from the head of the trail (0) to its tail (4).
struct TrailGradient
{
    ColorRGBA32 keys[kGradientKeyCount];

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kGradientKeyCount] = {"m_Color0", "m_Color1", "m_Color2", "m_Color3",
                                                              "m_Color4"};
        for (int i = 0; i < kGradientKeyCount; ++i)
            transfer.Transfer(keys[i], kNames[i]);
    }
    static const char* GetTypeString() { return "Gradient"; }
};

class TrailRenderer : public Renderer
{
    ZORVO_DECLARE_OBJECT_CLASS(TrailRenderer, Renderer, 96, false)
    ZORVO_DECLARE_SERIALIZE(TrailRenderer)
public:
    explicit TrailRenderer(MemoryLabel label);
    ~TrailRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void CheckConsistency() override;
    void RefreshWorldTransform() override;
    void UpdateSceneNode() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    void SetMoved() { m_Moved = true; }
    float GetTime() const { return m_Time; }
    void SetTime(float time);
    float GetStartWidth() const { return m_Parameters.startWidth; }
    void SetStartWidth(float width);
    float GetEndWidth() const { return m_Parameters.endWidth; }
    void SetEndWidth(float width);
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance);
    const TrailGradient& GetColors() const { return m_Colors; }
    void SetColors(const TrailGradient& colors) { m_Colors = colors; }
    bool GetAutodestruct() const { return m_AutodestructState != kAutodestructOff; }
    void SetAutodestruct(bool value) { m_AutodestructState = value ? kAutodestructArmed : kAutodestructOff; }

    // Newest first.
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const std::deque<float>& GetTimes() const { return m_Times; }
    const AABB& GetTrailBounds() const { return m_TrailBounds; }

private:
    enum AutodestructState
    {
        kAutodestructOff = 0,
        kAutodestructArmed = 1,
        kAutodestructSeen = 2
    };
    Transform& GetOwnTransform() const;

    bool m_Moved = true;
    LineParameters m_Parameters;
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    TrailGradient m_Colors{};
    AABB m_TrailBounds{Vector3f::zero, Vector3f::zero};
    int m_AutodestructState = kAutodestructOff;
};

template<class TransferFunction>
void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", 2048);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", 2048);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", 2048);
    transfer.Transfer(m_Colors, "m_Colors", 2048);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    bool autodestruct = m_AutodestructState != kAutodestructOff;
    transfer.Transfer(autodestruct, "m_Autodestruct");
    if (!autodestruct)
        m_AutodestructState = kAutodestructOff;
    else if (m_AutodestructState == kAutodestructOff)
        m_AutodestructState = kAutodestructArmed;
}

ZORVO_DECLARE_CLASS_REGISTRATION(TrailRenderer);
