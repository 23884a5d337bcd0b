#include "Runtime/GUI/GUIClip.h"

#include <algorithm>
#include <memory>

#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/GUI/GUIDrawing.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
std::unique_ptr<GUIClipState> s_ClipState;

constexpr float kRootOrigin = -10000.0f;
constexpr float kRootSize = 40000.0f;

Vector2f Transform(const Matrix4x4f& matrix, const Vector2f& point)
{
    const Vector3f v = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
    return Vector2f(v.x, v.y);
}

// Half-open on the right and bottom.
bool Contains(const Rectf& rect, const Vector2f& point)
{
    return point.x >= rect.x && point.x < rect.GetXMax() && point.y >= rect.y && point.y < rect.GetYMax();
}
}

GUIClipState::GUIClipState() : m_Matrix(Matrix4x4f::identity), m_InverseMatrix(Matrix4x4f::identity) {}

Vector2f GUIClipState::ContentOrigin() const
{
    const ClipEntry& top = m_Stack.back();
    return Vector2f(top.rect.x + top.scrollOffset.x, top.rect.y + top.scrollOffset.y);
}

void GUIClipState::Apply(InputEventRecord& event)
{
    const ClipEntry& top = m_Stack.back();
    event.mousePosition = ClipPoint(m_AbsoluteMousePosition);
    m_Enabled = Contains(top.rect, Transform(m_InverseMatrix, m_AbsoluteMousePosition));
    // A scroll wheel's delta is no mouse movement.
    if (event.type != kEventScrollWheel)
    {
        const Vector2f last = ClipPoint(m_LastAbsoluteMousePosition);
        event.delta = Vector2f(event.mousePosition.x - last.x, event.mousePosition.y - last.y);
    }
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.rect.width, top.rect.height);
    if (event.type == kEventRepaint)
        LoadDrawingState();
}

void GUIClipState::LoadDrawingState() const
{
    const ScreenManager* screen = GetScreenManagerPtr();
    if (!IsGfxDevice() || screen == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const auto width = static_cast<float>(screen->GetWidth());
    const auto height = static_cast<float>(screen->GetHeight());
    device.SetViewport(0, 0, screen->GetWidth(), screen->GetHeight());
    GUIClip::SetGUIClipRect(m_VisibleRect);
    // A point of the top area lands where the mouse over it is: GUI matrix times (point + content origin).
    Matrix4x4f projection = MakePixelOrthoMatrix(Rectf(0.0f, height, width, -height));
    ApplyHalfTexelOffset(false, projection);
    const ClipEntry& top = m_Stack.back();
    const Vector2f origin = ContentOrigin();
    Matrix4x4f offset;
    offset.SetTranslate(Vector3f(origin.x - top.renderOffset.x, origin.y - top.renderOffset.y, 0.0f));
    projection *= m_Matrix;
    projection *= offset;
    device.SetProjectionMatrix(projection.GetPtr());
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    device.SetWorldMatrix(Matrix4x4f::identity.GetPtr());
}

void GUIClipState::Begin(InputEventRecord& event)
{
    m_AbsoluteMousePosition = event.mousePosition;
    m_LastAbsoluteMousePosition = Vector2f(event.mousePosition.x - event.delta.x, event.mousePosition.y - event.delta.y);
    m_Stack.clear();
    m_Matrix = Matrix4x4f::identity;
    m_InverseMatrix = Matrix4x4f::identity;
    const Vector2f rootScroll(m_AbsoluteGUIScroll.x - kRootOrigin, m_AbsoluteGUIScroll.y - kRootOrigin);
    m_Stack.push_back({Rectf(kRootOrigin, kRootOrigin, kRootSize, kRootSize), rootScroll, Vector2f(0.0f, 0.0f)});
    Apply(event);
}

void GUIClipState::End(int eventType)
{
    if (m_Stack.size() != 1 && eventType != kEventIgnore && eventType != kEventUsed)
    {
        if (m_Stack.size() > 1)
            ErrorStringMsg("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced "
                           "(type:%d)", eventType);
        else
            ErrorStringMsg("GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced "
                           "(type:%d)", eventType);
    }
    if (!m_Stack.empty())
        m_Stack.pop_back();
}

void GUIClipState::Push(InputEventRecord& event, const Rectf& screenRect, Vector2f scrollOffset,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        ErrorString("GUIClip pushing empty stack not allowed.");
        return;
    }
    const ClipEntry& parent = m_Stack.back();
    const Rectf& bounds = parent.rect;
    const Vector2f origin = ContentOrigin();
    float left = origin.x + screenRect.x;
    float top = origin.y + screenRect.y;
    float right = left + screenRect.width;
    float bottom = top + screenRect.height;
    if (left < bounds.x)
    {
        scrollOffset.x += left - bounds.x;
        left = bounds.x;
    }
    if (top < bounds.y)
    {
        scrollOffset.y += top - bounds.y;
        top = bounds.y;
    }
    right = std::max(std::min(right, bounds.GetXMax()), left);
    bottom = std::max(std::min(bottom, bounds.GetYMax()), top);
    const Vector2f render = resetOffset ? Vector2f(left + scrollOffset.x + renderOffset.x,
                                                   top + scrollOffset.y + renderOffset.y)
                                        : parent.renderOffset;
    m_Stack.push_back({Rectf(left, top, right - left, bottom - top), scrollOffset, render});
    Apply(event);
}

void GUIClipState::Pop(InputEventRecord& event)
{
    if (m_Stack.size() <= 1)
    {
        ErrorString("Invalid GUIClip stack popping");
        return;
    }
    m_Stack.pop_back();
    Apply(event);
}

void GUIClipState::Reapply(InputEventRecord& event)
{
    if (!m_Stack.empty())
        Apply(event);
}

void GUIClipState::SetMatrix(InputEventRecord& event, const Matrix4x4f& matrix)
{
    // An inverse may come out of a matrix that is not finite, and would move every control nowhere.
    if (!AcceptFiniteArguments(matrix.GetPtr(), 16, "GUI.matrix"))
        return;
    Matrix4x4f inverse;
    if (!Matrix4x4f::InvertWithPivoting(matrix, inverse))
    {
        ErrorString("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you scale "
                    "by 0 on Z-axis?");
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    Reapply(event);
}

Rectf GUIClipState::GetTopmostRect() const
{
    return m_Stack.empty() ? Rectf(0.0f, 0.0f, 0.0f, 0.0f) : m_Stack.back().rect;
}

Vector2f GUIClipState::ClipPoint(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const Vector2f v = Transform(m_InverseMatrix, point);
    const Vector2f origin = ContentOrigin();
    return Vector2f(v.x - origin.x, v.y - origin.y);
}

Vector2f GUIClipState::UnclipPoint(const Vector2f& point) const
{
    if (m_Stack.empty())
        return Vector2f(0.0f, 0.0f);
    const Vector2f v = Transform(m_Matrix, point);
    const Vector2f origin = ContentOrigin();
    return Vector2f(v.x + origin.x, v.y + origin.y);
}

Rectf GUIClipState::ClipRect(const Rectf& rect) const
{
    if (m_Stack.empty())
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector2f origin = ContentOrigin();
    return Rectf(rect.x - origin.x, rect.y - origin.y, rect.width, rect.height);
}

Rectf GUIClipState::UnclipRect(const Rectf& rect) const
{
    if (m_Stack.empty())
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector2f origin = ContentOrigin();
    return Rectf(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height);
}

void InitGUIClipState()
{
    s_ClipState = std::make_unique<GUIClipState>();
}

void CleanupGUIClipState()
{
    s_ClipState.reset();
}

GUIClipState& GetGUIClipState()
{
    return *s_ClipState;
}
