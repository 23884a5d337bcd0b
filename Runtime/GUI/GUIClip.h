#pragma once

// The stack of nested GUI clip areas in absolute GUI coordinates, with the
// GUI matrix. Every change rewrites the event's mouse position and delta
// into the coordinates of the top area. Main thread only.

#include <vector>

#include "Runtime/GUI/InputEventRecord.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

struct ClipEntry
{
    Rectf rect;
    Vector2f scrollOffset;
    Vector2f renderOffset;
};

class GUIClipState
{
public:
    GUIClipState();

    void Begin(InputEventRecord& event);
    void End(int eventType);
    void EndThroughException() { m_Stack.clear(); }
    void Push(InputEventRecord& event, const Rectf& screenRect, Vector2f scrollOffset, const Vector2f& renderOffset,
              bool resetOffset);
    void Pop(InputEventRecord& event);
    void Reapply(InputEventRecord& event);
    void SetMatrix(InputEventRecord& event, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    Rectf GetTopmostRect() const;
    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    void SetAbsoluteMousePosition(const Vector2f& position) { m_AbsoluteMousePosition = position; }
    void SetAbsoluteGUIScroll(const Vector2f& scroll) { m_AbsoluteGUIScroll = scroll; }
    size_t GetDepth() const { return m_Stack.size(); }

    Vector2f ClipPoint(const Vector2f& point) const;
    Vector2f UnclipPoint(const Vector2f& point) const;
    Rectf ClipRect(const Rectf& rect) const;
    Rectf UnclipRect(const Rectf& rect) const;

private:
    void Apply(InputEventRecord& event);
    // On repaint: the device draws the top area's coordinates in screen pixels, clipped to the visible rect.
    void LoadDrawingState() const;
    // The top entry's rect and scroll offset summed: the content origin in absolute coordinates.
    Vector2f ContentOrigin() const;

    std::vector<ClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition{0.0f, 0.0f};
    Vector2f m_LastAbsoluteMousePosition{0.0f, 0.0f};
    Vector2f m_AbsoluteGUIScroll{0.0f, 0.0f};
    Rectf m_VisibleRect{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_Enabled = false;
};

void InitGUIClipState();
void CleanupGUIClipState();
GUIClipState& GetGUIClipState();
