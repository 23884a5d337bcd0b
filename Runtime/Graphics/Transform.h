#pragma once

// Layer: the transform, above the object model and below the rest of Runtime/Graphics (Tests/Layers/LayerOrder.cmake).
// Transform: the component that places a game object in space and in the
// scene hierarchy. It stores only its pose relative to its parent; world
// values are derived from the parent chain, with the local-to-world matrix
// and the combined transform type cached per transform until the next
// change of the transform or of an ancestor.
//
// Sections: transform-type and change-mask bits; the class (hierarchy,
// local pose, world pose, matrices, notification, object hooks); path search.

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/LazyPtr.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

// Kind of scale of one transform or, OR-ed and finalised, of a whole chain
// (bits; the matrix classification of Runtime/Math uses other values).
enum TransformTypeBits : int
{
    kTransformNoScale = 1,
    kTransformUniformScale = 2,
    kTransformNonUniformScale = 4,
    kTransformOddNegativeScale = 8
};

// Bits of the "OnTransformChanged" mask.
enum TransformChangeMask
{
    kPositionChanged = 1,
    kRotationChanged = 2,
    kScaleChanged = 8,
    kParentingChanged = 32,
    kPositionAndRotationChanged = kPositionChanged | kRotationChanged,
    kPoseChanged = kPositionChanged | kRotationChanged | kScaleChanged,
    kPoseAndParentingChanged = kPoseChanged | kParentingChanged
};

// Options of Transform::SetParent.
enum SetParentOption
{
    kKeepWorldPose = 1
};

class Transform : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Transform, Zorvo::Component, 4, false)
    ZORVO_DECLARE_SERIALIZE(Transform)

public:
    using TransformList = dynamic_array<LazyPtr<Transform>>;

    explicit Transform(MemoryLabel label);
    ~Transform() override;

    // Object hooks.
    void Reset() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    int GetMessageMask() override;

    // Hierarchy.
    Transform* GetParent() const { return m_Father; }
    size_t GetChildrenCount() const { return m_Children.size(); }
    Transform& GetChild(size_t index) const { return *m_Children[index]; }
    TransformList& GetChildrenInternal() { return m_Children; }
    // Raw link for loaders and cloning; no notification and no list update.
    void SetParentInternal(Transform* parent)
    {
        m_Father = parent;
        ForgetWorldPose();
    }
    int GetDepth() const;
    Transform& GetRoot();
    bool IsChildOf(const Transform& other) const;
    bool SetParent(Transform* newParent, int options = kKeepWorldPose);
    void RemoveFromParent();

    // Local pose.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalRotationSafe(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetLocalEulerAngles(const Vector3f& degrees);
    Vector3f GetLocalEulerAngles() const;

    // Transform type.
    int GetInternalTransformType() const { return m_InternalTransformType; }
    void RecalculateTransformType();
    static int ClassifyScale(const Vector3f& scale);
    int FinalizeTransformType(int type) const;
    static int FixNegativeScaleFlag(int type, const Vector3f& lossyScale);

    // World pose, walking the parents (no cache).
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    int GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const;

    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& worldPoint) const;
    Vector3f AddTransformedVector(const Vector3f& base, const Vector3f& vector) const;

    void SetPosition(const Vector3f& worldPosition);
    void SetPositionWithoutNotification(const Vector3f& worldPosition);
    void SetPositionWithLocalOffset(const Vector3f& worldPosition, const Vector3f& localOffset);
    void SetRotation(const Quaternionf& worldRotation);
    void SetRotationSafe(const Quaternionf& worldRotation);
    void SetPositionAndRotation(const Vector3f& worldPosition, const Quaternionf& worldRotation);
    void SetPositionAndRotationSafe(const Vector3f& worldPosition, const Quaternionf& worldRotation)
    {
        SetPositionAndRotation(worldPosition, worldRotation);
    }
    void SetPositionAndRotationWithoutNotification(const Vector3f& worldPosition, const Quaternionf& worldRotation);
    void SetPositionAndRotationSafeWithoutNotification(const Vector3f& worldPosition, const Quaternionf& worldRotation)
    {
        SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
    }

    void RotateAroundLocal(const Vector3f& axis, float radians);
    void RotateAround(const Vector3f& worldAxis, float radians);
    // Turns the forward axis towards a world point, up towards worldUp; when
    // the two are parallel the shortest turn from the world's forward axis is
    // used, and a point on top of the transform changes nothing.
    void LookAt(const Vector3f& worldPosition, const Vector3f& worldUp);

    Matrix3x3f GetWorldRotationAndScale() const;
    void SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale);
    Matrix3x3f GetWorldScale3x3() const;
    Vector3f GetWorldScaleLossy() const;

    // Matrices.
    int CalculateTransformMatrix(Matrix4x4f& matrix) const;
    int CalculateTransformMatrixIterative(Matrix4x4f& matrix) const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    void GetLocalToWorldMatrixNoScale(Matrix4x4f& matrix) const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const
    {
        Matrix4x4f matrix;
        GetLocalToWorldMatrixNoScale(matrix);
        return matrix;
    }
    void GetWorldToLocalMatrixNoScale(Matrix4x4f& matrix) const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const
    {
        Matrix4x4f matrix;
        GetWorldToLocalMatrixNoScale(matrix);
        return matrix;
    }
    int CalculateTransformMatrixAndScale(Matrix4x4f& worldMatrix, Matrix4x4f& scaleMatrix, float& uniformScale) const;
    int GetWorldScaleMatrix4x4(Matrix4x4f& matrix) const;
    bool HasValidTransformCache() const { return m_HasCachedTransformMatrix; }

    // Notification.
    void SendTransformChanged(int mask);
    void InvalidateTransformCache();
    void BroadcastMessageAny(const MessageIdentifier& message, MessageData data);

    // Search below this transform by a "/"-separated path of names.
    Transform* FindChildByPath(const char* path);

    static void InitializeClass();
    static void CleanupClass();

private:
    // World values derived parent first, kept until the transform or an
    // ancestor changes, so that a deep chain is not walked for each of them.
    // Held apart, made at the first query: most transforms are never asked.
    struct WorldPose
    {
        Matrix4x4f worldToLocal;
        Matrix3x3f rotationAndScale;
        Quaternionf rotation;
    };
    const WorldPose& CachedWorldPose() const;
    void ForgetWorldPose();
    // "OnTransformChanged" to this transform's listeners, when it has any.
    void TellTransformChanged(int mask);

    Matrix4x4f CalculateLocalMatrix() const;
    bool IsOnParentCycle() const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    mutable Matrix4x4f m_CachedTransformMatrix;
    mutable uint8_t m_CachedTransformType;
    mutable bool m_HasCachedTransformMatrix;
    mutable bool m_HasWorldPose = false;
    mutable std::unique_ptr<WorldPose> m_WorldPose;
    uint8_t m_InternalTransformType;
    TransformList m_Children;
    LazyPtr<Transform> m_Father;
};

// Search from the active game objects; a leading "/" requires a root match.
Transform* FindActiveTransformWithPath(const char* path);

ZORVO_DECLARE_CLASS_REGISTRATION(Transform);
