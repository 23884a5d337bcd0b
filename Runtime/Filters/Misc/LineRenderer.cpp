#include "Runtime/Filters/Misc/LineRenderer.h"

#include <algorithm>

#include "Runtime/Filters/Misc/StripDrawing.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(LineRenderer, "Runtime/Filters/Misc/LineRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LineRenderer)

void LineRenderer::InitializeClass()
{
    RegisterFieldRename("LineRenderer", "m_WorldSpace", "m_UseWorldSpace");
}

LineRenderer::LineRenderer(MemoryLabel label) : Renderer(kRendererLine, label)
{
    SetVisible(false);
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::Reset()
{
    Super::Reset();
    m_Positions = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)};
    m_UseWorldSpace = true;
    m_Parameters.startColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.endColor = ColorRGBA32(255, 255, 255, 255);
    SetVisible(true);
}

namespace
{
// What each number of a line can mean, for its setters and for stored data alike. Past ten thousand kilometres
// the band's side vectors lose every digit of the point they start from.
constexpr float kFarthestLinePoint = 1e7f;
constexpr SettingMember kLinePosition{"m_Positions", "SetPosition", {-kFarthestLinePoint, kFarthestLinePoint}, 0.0f};
constexpr SettingMember kLineStartWidth{"startWidth", "SetWidth start", {-kFarthestLinePoint, kFarthestLinePoint},
                                        1.0f};
constexpr SettingMember kLineEndWidth{"endWidth", "SetWidth end", {-kFarthestLinePoint, kFarthestLinePoint}, 1.0f};
} // namespace

void LineRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    const std::string name = GetName();
    CheckStoredSetting(m_Parameters.startWidth, kLineStartWidth, "LineRenderer", name, GetInstanceID());
    CheckStoredSetting(m_Parameters.endWidth, kLineEndWidth, "LineRenderer", name, GetInstanceID());
    if (!m_Positions.empty())
        CheckStoredSettingPoints(m_Positions.front().GetPtr(), m_Positions.size() * 3, 3, kLinePosition,
                                 "LineRenderer", name, GetInstanceID());
}

void LineRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    SetVisible(m_Positions.size() > 1);
    if ((mode & Zorvo::kDidLoadFromDisk) == 0)
        SetBoundsDirty();
}

void LineRenderer::SetVertexCount(int count)
{
    if (count < 0)
    {
        ErrorString("LineRenderer.SetVertexCount count must not be negative!");
        count = 0;
    }
    if (count > kMaxVertexCount)
    {
        ErrorStringMsg("LineRenderer.SetVertexCount %d is more points than a line can draw (at most %d); the line keeps "
                       "its %d points.",
                       count, kMaxVertexCount, GetVertexCount());
        return;
    }
    SetQueuedForUpdate(true);
    m_Positions.resize(static_cast<size_t>(count), Vector3f(0.0f, 0.0f, 0.0f));
    SetVisible(count > 1);
    SetBoundsDirty();
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    SetQueuedForUpdate(true);
    if (index < 0 || index >= GetVertexCount())
        ErrorString("LineRenderer.SetPosition index out of bounds!");
    else if (AcceptSettingPoint(position.GetPtr(), 3, kLinePosition, "LineRenderer", GetInstanceID()))
        m_Positions[static_cast<size_t>(index)] = position;
    SetBoundsDirty();
}

void LineRenderer::SetWidth(float start, float end)
{
    if (AcceptSetting(start, kLineStartWidth, "LineRenderer", GetInstanceID()))
        m_Parameters.startWidth = start;
    if (AcceptSetting(end, kLineEndWidth, "LineRenderer", GetInstanceID()))
        m_Parameters.endWidth = end;
    SetBoundsDirty();
}

void LineRenderer::SetColors(const ColorRGBAf& start, const ColorRGBAf& end)
{
    // Finite channels are clamped into 0..1 by the conversion; one that is not finite has no byte to become.
    if (AcceptSettingColor(start, "LineRenderer", "SetColors start", GetInstanceID()))
        m_Parameters.startColor = ColorRGBA32(start);
    if (AcceptSettingColor(end, "LineRenderer", "SetColors end", GetInstanceID()))
        m_Parameters.endColor = ColorRGBA32(end);
}

void LineRenderer::SetUseWorldSpace(bool value)
{
    m_UseWorldSpace = value;
    SetQueuedForUpdate(true);
    SetBoundsDirty();
}

void LineRenderer::RefreshWorldTransform()
{
    const Transform& transform = GetTransformForRendering();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        info.transformType = transform.CalculateTransformMatrix(info.worldMatrix);
    }
    if (!m_BoundsDirty)
        return;
    AABB box(Vector3f::zero, Vector3f::zero);
    if (!m_Positions.empty())
    {
        MinMaxBox points;
        for (const Vector3f& point : m_Positions)
            points.Encapsulate(point);
        box = AABB(points);
    }
    if (m_UseWorldSpace)
    {
        info.worldAABB = box;
        TransformAABB(box, transform.GetWorldToLocalMatrix(), info.localAABB);
    }
    else
    {
        info.localAABB = box;
        TransformAABB(box, transform.GetLocalToWorldMatrix(), info.worldAABB);
    }
}

void LineRenderer::Render(int, const VertexChannelBindings& channels)
{
    const int count = GetVertexCount();
    if (count < 2)
        return;
    TemporaryPoints world(count);
    if (m_UseWorldSpace)
        std::copy(m_Positions.begin(), m_Positions.end(), world.Get());
    else
    {
        const Matrix4x4f localToWorld = static_cast<Transform*>(GetGameObject().FindComponent(Transform::kClassID))
                                            ->GetLocalToWorldMatrix();
        for (int i = 0; i < count; ++i)
            world.Get()[i] = localToWorld.MultiplyPoint3(m_Positions[static_cast<size_t>(i)]);
    }
    DrawLineStrip(m_Parameters, world.Get(), count, m_CustomProperties, channels);
}
