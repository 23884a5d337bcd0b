#pragma once

// Axis-aligned boxes: AABB (centre and half size) is what the engine stores;
// MinMaxBox (corners) is what bounds are accumulated in.

#include "Runtime/Math/Vector3.h"

struct Matrix4x4f;
struct Quaternionf;

struct MinMaxBox
{
    // Empty: min +infinity, max -infinity, so the first point encapsulated becomes the box.
    MinMaxBox() : m_Min(Vector3f::infinityVec), m_Max(-Vector3f::infinityVec) {}
    MinMaxBox(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    void Encapsulate(const Vector3f& point)
    {
        m_Min = Min(m_Min, point);
        m_Max = Max(m_Max, point);
    }
    void Expand(float amount)
    {
        const Vector3f delta(amount, amount, amount);
        m_Min -= delta;
        m_Max += delta;
    }
    bool IsValid() const { return m_Min.x <= m_Max.x && m_Min.y <= m_Max.y && m_Min.z <= m_Max.z; }

    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5f; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5f; }
    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }

    Vector3f m_Min;
    Vector3f m_Max;
};

struct AABB
{
    AABB() = default;
    AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxBox& box) { FromMinMax(box.m_Min, box.m_Max); }

    void FromMinMax(const Vector3f& min, const Vector3f& max)
    {
        m_Center = (max + min) * 0.5f;
        m_Extent = (max - min) * 0.5f;
    }
    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent)
    {
        m_Center = center;
        m_Extent = extent;
    }

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    // Faces count as inside.
    bool IsInside(const Vector3f& point) const;
    void Encapsulate(const Vector3f& point);

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
    static const char* GetTypeString() { return "AABB"; }

    Vector3f m_Center;
    // Half size per axis; expected non-negative.
    Vector3f m_Extent;
};

// Rotate, then translate.
void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);
// Through an affine matrix; the bottom row is ignored.
void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& result);
// Through the inverse of translate(position) * rotate(rotation).
void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result);

// 0 inside the box.
float SqrDistancePointToAABB(const Vector3f& point, const AABB& box);
// The point itself with distance 0 when it is inside.
void ClosestPointOnAABB(const Vector3f& point, const AABB& box, Vector3f& closest, float& sqrDistance);
