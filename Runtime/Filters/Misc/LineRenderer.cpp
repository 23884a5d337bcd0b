#include "Runtime/Filters/Misc/LineRenderer.h"

#include <algorithm>

#include "Runtime/Filters/Misc/StripDrawing.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"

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
    else
        m_Positions[static_cast<size_t>(index)] = position;
    SetBoundsDirty();
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
    SetBoundsDirty();
}

void LineRenderer::SetColors(const ColorRGBAf& start, const ColorRGBAf& end)
{
    m_Parameters.startColor = ColorRGBA32(start);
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
