// Layer: the transform, above the object model and below the rest of Runtime/Graphics (Tests/Layers/LayerOrder.cmake).
#include "Runtime/Graphics/Transform.h"

// Sections: construction and object hooks; transform type; hierarchy; local
// pose; world pose; matrices; notification; transfer; path search.

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
const char* const kSourcePath = "Runtime/Graphics/Transform";
constexpr float kScaleTypeEpsilon = 0.0001f;
constexpr float kAxisEpsilon = 0.00001f;
// Closer than this, LookAt has no direction to turn to.
constexpr float kMinimumLookLength = 0.00001f;
constexpr int kMaxCachedChain = 31;
constexpr int kMaxPathSearchDepth = 2000;
constexpr float kDegreesToRadians = 1.0f / 360.0f * 2.0f * 3.1415927f;
constexpr float kRadiansToDegrees = 1.0f * 0.5f / 3.1415927f * 360.0f;

// Nesting of FindChildByPath; main thread only.
int s_PathSearchDepth = 0;

float InvertSafe(float value) { return std::fabs(value) > kAxisEpsilon ? 1.0f / value : 0.0f; }
Vector3f InvertSafe(const Vector3f& scale) { return Vector3f(InvertSafe(scale.x), InvertSafe(scale.y), InvertSafe(scale.z)); }

void ReportConsistencyError(const char* message, int instanceID)
{
    ReportMessage(message, 0, kSourcePath, __LINE__, kLogFlagError, instanceID);
}

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

Matrix3x3f RotationAndScale3x3(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f rotationMatrix;
    QuaternionToMatrix(rotation, rotationMatrix);
    Matrix3x3f scaleMatrix;
    scaleMatrix.SetScale(scale);
    rotationMatrix *= scaleMatrix;
    return rotationMatrix;
}

// p = R (p o s) + t: one step of carrying a point from a transform's space to its parent's.
Vector3f ToParentSpace(const Vector3f& point, const Quaternionf& rotation, const Vector3f& position, const Vector3f& scale)
{
    return RotateVectorByQuat(rotation, Scale(point, scale)) + position;
}

struct PathSearchDepthGuard
{
    PathSearchDepthGuard() { ++s_PathSearchDepth; }
    ~PathSearchDepthGuard() { --s_PathSearchDepth; }
    PathSearchDepthGuard(const PathSearchDepthGuard&) = delete;
    PathSearchDepthGuard& operator=(const PathSearchDepthGuard&) = delete;
};
} // namespace

// ---------------------------------------------------------------------------
// Construction and object hooks

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(Transform, kSourcePath)

namespace
{
// The game objects below a game object, in child order, for SetActiveRecursively.
void CollectChildGameObjects(Zorvo::GameObject& parent, std::vector<Zorvo::GameObject*>& children)
{
    const Transform* transform = parent.FindComponentExact<Transform>();
    if (transform == nullptr)
        return;
    for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        if (Zorvo::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
            children.push_back(child);
}
} // namespace

void Transform::InitializeClass() { Zorvo::SetChildGameObjectsFunction(&CollectChildGameObjects); }

void Transform::CleanupClass() { Zorvo::SetChildGameObjectsFunction(nullptr); }

Transform::Transform(MemoryLabel label)
    : Zorvo::Component(label),
      m_LocalRotation(0.0f, 0.0f, 0.0f, 1.0f),
      m_LocalPosition(0.0f, 0.0f, 0.0f),
      m_LocalScale(1.0f, 1.0f, 1.0f),
      m_CachedTransformType(kTransformNoScale),
      m_HasCachedTransformMatrix(false),
      m_InternalTransformType(kTransformNoScale),
      m_Children(kMemTransform)
{
    m_CachedTransformMatrix.SetIdentity();
}

Transform::~Transform() = default;

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    m_LocalPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    RecalculateTransformType();
    SendTransformChanged(kPoseAndParentingChanged);
}

void Transform::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    InvalidateTransformCache();
    if ((mode & 1) == 0)
    {
        RecalculateTransformType();
        SendTransformChanged(kPoseChanged);
    }
}

int Transform::GetMessageMask()
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? Zorvo::kTransformChangedMessage : 0;
}

// A cycle in loaded parent links would make every upward walk endless.
// Floyd's walk finds a loop anywhere above; only a member of the loop cuts it,
// so a transform hanging below a loop leaves the cut to the loop's members.
bool Transform::IsOnParentCycle() const
{
    const Transform* slow = this;
    const Transform* fast = this;
    while (fast != nullptr && fast->m_Father != nullptr)
    {
        slow = slow->m_Father;
        fast = fast->m_Father->m_Father;
        if (slow == fast && slow != nullptr)
        {
            const Transform* member = slow;
            do
            {
                if (member == this)
                    return true;
                member = member->m_Father;
            } while (member != slow);
            return false;
        }
    }
    return false;
}

void Transform::CheckConsistency()
{
    for (int i = 0; i < 4; ++i)
        m_LocalRotation[i] = FiniteOrZero(m_LocalRotation[i]);
    m_LocalPosition = Vector3f(FiniteOrZero(m_LocalPosition.x), FiniteOrZero(m_LocalPosition.y), FiniteOrZero(m_LocalPosition.z));
    m_LocalScale = Vector3f(FiniteOrZero(m_LocalScale.x), FiniteOrZero(m_LocalScale.y), FiniteOrZero(m_LocalScale.z));
    m_LocalRotation = NormalizeWithFallback(m_LocalRotation);

    if (IsOnParentCycle())
    {
        ReportConsistencyError("CheckConsistency: Transform parent chain is cyclic. Detaching from parent.", GetInstanceID());
        RemoveFromParent();
        m_Father = nullptr;
    }

    if (Transform* parent = m_Father)
    {
        bool listed = false;
        for (const LazyPtr<Transform>& child : parent->m_Children)
            if (child.GetInstanceID() == GetInstanceID())
                listed = true;
        if (!listed)
            parent->m_Children.push_back(LazyPtr<Transform>(this));
    }

    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            ReportConsistencyError("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
        }
        else if (child->m_Father.GetInstanceID() == GetInstanceID())
        {
            ++i;
        }
        else
        {
            m_Children.erase(m_Children.begin() + i);
            ReportConsistencyError("CheckConsistency: Transform child has another parent", child->GetInstanceID());
        }
    }

    // Last: the base class may enter this component into its game object,
    // whose after-load walks the children, which must all be loadable by then
    // (one that was not was walked as null).
    Super::CheckConsistency();
}

// ---------------------------------------------------------------------------
// Transform type

int Transform::ClassifyScale(const Vector3f& scale)
{
    if (std::fabs(scale.x - scale.y) < kScaleTypeEpsilon && std::fabs(scale.y - scale.z) < kScaleTypeEpsilon)
    {
        if (std::fabs(scale.x - 1.0f) < kScaleTypeEpsilon)
            return kTransformNoScale;
        if (scale.x > 0.0f)
            return kTransformUniformScale;
        return kTransformNonUniformScale | kTransformOddNegativeScale;
    }
    const bool negative = !(scale.x > 0.0f) || !(scale.y > 0.0f) || !(scale.z > 0.0f);
    return kTransformNonUniformScale | (negative ? kTransformOddNegativeScale : 0);
}

void Transform::RecalculateTransformType() { m_InternalTransformType = static_cast<uint8_t>(ClassifyScale(m_LocalScale)); }

int Transform::FixNegativeScaleFlag(int type, const Vector3f& lossyScale)
{
    const int negativeCount = (lossyScale.x < 0.0f) + (lossyScale.y < 0.0f) + (lossyScale.z < 0.0f);
    if (negativeCount % 2 == 0)
        type &= ~kTransformOddNegativeScale;
    return type;
}

int Transform::FinalizeTransformType(int type) const
{
    if ((type & kTransformNonUniformScale) != 0)
        type &= ~kTransformUniformScale;
    if ((type & kTransformOddNegativeScale) != 0)
        type = FixNegativeScaleFlag(type, GetWorldScaleLossy());
    return type;
}

// ---------------------------------------------------------------------------
// Hierarchy

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        ++depth;
    return depth;
}

Transform& Transform::GetRoot()
{
    Transform* root = this;
    while (Transform* parent = root->m_Father)
        root = parent;
    return *root;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* node = this; node != nullptr; node = node->m_Father)
        if (node == &other)
            return true;
    return false;
}

bool Transform::SetParent(Transform* newParent, int options)
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsDestroying())
        return false;
    if (newParent != nullptr)
    {
        const Zorvo::GameObject* parentObject = newParent->GetGameObjectPtr();
        if (parentObject != nullptr && parentObject->IsDestroying())
            return false;
        if (newParent->IsChildOf(*this))
            return false;
    }

    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    const Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();

    RemoveFromParent();
    if (newParent != nullptr)
        newParent->m_Children.push_back(LazyPtr<Transform>(this));
    m_Father = newParent;

    int mask = kPoseAndParentingChanged;
    if ((options & kKeepWorldPose) != 0)
    {
        SetRotationSafe(worldRotation);
        SetPosition(worldPosition);
        SetWorldRotationAndScale(worldRotationAndScale);
        mask = kParentingChanged;
    }
    SendTransformChanged(mask);
    InvalidateTransformCache();
    return true;
}

void Transform::RemoveFromParent()
{
    Transform* parent = m_Father;
    if (parent == nullptr)
        return;
    TransformList& siblings = parent->m_Children;
    if (!siblings.empty() && siblings.back().GetInstanceID() == GetInstanceID())
    {
        siblings.pop_back();
        return;
    }
    for (size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].GetInstanceID() == GetInstanceID())
        {
            siblings.erase(siblings.begin() + i);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Local pose

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation) { SetLocalRotation(NormalizeWithFallback(rotation)); }

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = NormalizeWithFallback(rotation);
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotationSafe(EulerToQuaternion(degrees * kDegreesToRadians));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeWithFallback(m_LocalRotation)) * kRadiansToDegrees;
}

// ---------------------------------------------------------------------------
// World pose

Vector3f Transform::GetPosition() const
{
    Vector3f position = m_LocalPosition;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        position = ToParentSpace(position, parent->m_LocalRotation, parent->m_LocalPosition, parent->m_LocalScale);
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
        rotation = parent->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionAndRotationWithTransformType(position, rotation);
}

int Transform::GetPositionAndRotationWithTransformType(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    int type = m_InternalTransformType;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        position = ToParentSpace(position, parent->m_LocalRotation, parent->m_LocalPosition, parent->m_LocalScale);
        rotation = parent->m_LocalRotation * rotation;
        type |= parent->m_InternalTransformType;
    }
    return FinalizeTransformType(type);
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const { return RotateVectorByQuat(GetRotation(), direction); }

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    for (const Transform* node = this; node != nullptr; node = node->m_Father)
        result = ToParentSpace(result, node->m_LocalRotation, node->m_LocalPosition, node->m_LocalScale);
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& worldPoint) const
{
    const Transform* parent = m_Father;
    Vector3f point = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    point = RotateVectorByQuat(Conjugate(m_LocalRotation), point - m_LocalPosition);
    if (m_InternalTransformType != kTransformNoScale)
        point = Scale(point, InvertSafe(m_LocalScale));
    return point;
}

Vector3f Transform::AddTransformedVector(const Vector3f& base, const Vector3f& vector) const
{
    return base + (TransformPoint(vector) - GetPosition());
}

void Transform::SetPosition(const Vector3f& worldPosition)
{
    const Transform* parent = m_Father;
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetPositionWithoutNotification(const Vector3f& worldPosition)
{
    const Transform* parent = m_Father;
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::SetPositionWithLocalOffset(const Vector3f& worldPosition, const Vector3f& localOffset)
{
    SetPosition(worldPosition + (TransformPoint(localOffset) - GetPosition()));
}

void Transform::SetRotation(const Quaternionf& worldRotation)
{
    const Transform* parent = m_Father;
    SetLocalRotation(parent != nullptr ? Conjugate(parent->GetRotation()) * worldRotation : worldRotation);
}

void Transform::SetRotationSafe(const Quaternionf& worldRotation)
{
    const Transform* parent = m_Father;
    SetLocalRotation(NormalizeWithFallback(parent != nullptr ? Conjugate(parent->GetRotation()) * worldRotation : worldRotation));
}

void Transform::SetPositionAndRotation(const Vector3f& worldPosition, const Quaternionf& worldRotation)
{
    SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& worldPosition, const Quaternionf& worldRotation)
{
    const Transform* parent = m_Father;
    if (parent != nullptr)
    {
        m_LocalPosition = parent->InverseTransformPoint(worldPosition);
        m_LocalRotation = NormalizeWithFallback(Conjugate(parent->GetRotation()) * worldRotation);
    }
    else
    {
        m_LocalPosition = worldPosition;
        m_LocalRotation = NormalizeWithFallback(worldRotation);
    }
}

void Transform::RotateAroundLocal(const Vector3f& axis, float radians)
{
    const float lengthSquared = SqrMagnitude(axis);
    if (!(lengthSquared > kAxisEpsilon))
        return;
    const Vector3f unitAxis = axis / std::sqrt(lengthSquared);
    SetLocalRotation(Normalize(AxisAngleToQuaternion(unitAxis, radians) * m_LocalRotation));
}

void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    const Vector3f localAxis = InverseTransformDirection(worldAxis);
    const float lengthSquared = SqrMagnitude(localAxis);
    if (!(lengthSquared > kAxisEpsilon))
        return;
    const Vector3f unitAxis = localAxis / std::sqrt(lengthSquared);
    SetLocalRotation(Normalize(m_LocalRotation * AxisAngleToQuaternion(unitAxis, radians)));
}

void Transform::LookAt(const Vector3f& worldPosition, const Vector3f& worldUp)
{
    Vector3f direction = worldPosition - GetPosition();
    Quaternionf rotation = Quaternionf::identity;
    if (!LookRotationToQuaternion(direction, worldUp, &rotation))
    {
        const float length = Magnitude(direction);
        if (!(length > kMinimumLookLength))
            return;
        direction /= length;
        Matrix3x3f fromTo;
        fromTo.SetFromToRotation(Vector3f::zAxis, direction);
        rotation = MatrixToQuaternion(fromTo);
    }
    SetRotationSafe(rotation);
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    const Matrix3x3f local = RotationAndScale3x3(m_LocalRotation, m_LocalScale);
    const Transform* parent = m_Father;
    if (parent == nullptr)
        return local;
    Matrix3x3f world = parent->GetWorldRotationAndScale();
    world *= local;
    return world;
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    const Matrix3x3f remaining = inverse * worldRotationAndScale;
    m_LocalScale = Vector3f(remaining.Get(0, 0), remaining.Get(1, 1), remaining.Get(2, 2));
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

Matrix3x3f Transform::GetWorldScale3x3() const
{
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(GetRotation()), inverseRotation);
    return inverseRotation * GetWorldRotationAndScale();
}

Vector3f Transform::GetWorldScaleLossy() const
{
    const Matrix3x3f scale = GetWorldScale3x3();
    return Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
}

// ---------------------------------------------------------------------------
// Matrices

Matrix4x4f Transform::CalculateLocalMatrix() const
{
    Matrix4x4f local;
    if (m_InternalTransformType == kTransformNoScale)
        local.SetTR(m_LocalPosition, m_LocalRotation);
    else
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return local;
}

// Fills the caches of this transform and of every stale ancestor, top-down,
// so each costs one product until the next change. A fixed list of 31; a
// deeper stale chain gets its top computed by the iterative fallback first.
int Transform::CalculateTransformMatrix(Matrix4x4f& matrix) const
{
    if (m_HasCachedTransformMatrix)
    {
        matrix = m_CachedTransformMatrix;
        return m_CachedTransformType;
    }

    const Transform* chain[kMaxCachedChain];
    int count = 0;
    chain[count++] = this;
    const Transform* top = m_Father;
    while (top != nullptr && !top->m_HasCachedTransformMatrix && count < kMaxCachedChain)
    {
        chain[count++] = top;
        top = top->m_Father;
    }

    int accumulated = 0;
    if (top != nullptr && !top->m_HasCachedTransformMatrix)
    {
        Matrix4x4f unused;
        accumulated = top->CalculateTransformMatrixIterative(unused);
    }

    for (int i = count - 1; i >= 0; --i)
    {
        const Transform& node = *chain[i];
        const Transform* above = i + 1 < count ? chain[i + 1] : top;
        if (above != nullptr)
        {
            node.m_CachedTransformMatrix = above->m_CachedTransformMatrix * node.CalculateLocalMatrix();
            accumulated |= above->m_CachedTransformType | node.m_InternalTransformType;
        }
        else
        {
            node.m_CachedTransformMatrix = node.CalculateLocalMatrix();
            accumulated |= node.m_InternalTransformType;
        }
        node.m_CachedTransformType = static_cast<uint8_t>(node.FinalizeTransformType(accumulated));
        node.m_HasCachedTransformMatrix = true;
    }

    matrix = m_CachedTransformMatrix;
    return m_CachedTransformType;
}

int Transform::CalculateTransformMatrixIterative(Matrix4x4f& matrix) const
{
    if (m_HasCachedTransformMatrix)
    {
        matrix = m_CachedTransformMatrix;
        return m_CachedTransformType;
    }

    matrix = CalculateLocalMatrix();
    int accumulated = m_InternalTransformType;
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        if (parent->m_HasCachedTransformMatrix)
        {
            matrix = parent->m_CachedTransformMatrix * matrix;
            accumulated |= parent->m_CachedTransformType;
            break;
        }
        matrix = parent->CalculateLocalMatrix() * matrix;
        accumulated |= parent->m_InternalTransformType;
    }

    m_CachedTransformMatrix = matrix;
    m_CachedTransformType = static_cast<uint8_t>(FinalizeTransformType(accumulated));
    m_HasCachedTransformMatrix = true;
    return accumulated;
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    Matrix4x4f matrix;
    CalculateTransformMatrix(matrix);
    return matrix;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f result;
    result.SetInverseTR(m_LocalPosition, m_LocalRotation);
    if (m_InternalTransformType != kTransformNoScale)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(InvertSafe(m_LocalScale));
        result = inverseScale * result;
    }
    if (const Transform* parent = m_Father)
        result = result * parent->GetWorldToLocalMatrix();
    return result;
}

void Transform::GetLocalToWorldMatrixNoScale(Matrix4x4f& matrix) const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    matrix.SetTR(position, rotation);
}

void Transform::GetWorldToLocalMatrixNoScale(Matrix4x4f& matrix) const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    matrix.SetInverseTR(position, rotation);
}

// Renderers keep uniform scale inside the world matrix; only non-uniform
// scale is split into its own matrix.
int Transform::CalculateTransformMatrixAndScale(Matrix4x4f& worldMatrix, Matrix4x4f& scaleMatrix, float& uniformScale) const
{
    int type = m_InternalTransformType;
    uniformScale = m_LocalScale.x;
    worldMatrix = CalculateLocalMatrix();
    for (const Transform* parent = m_Father; parent != nullptr; parent = parent->m_Father)
    {
        worldMatrix = parent->CalculateLocalMatrix() * worldMatrix;
        uniformScale *= parent->m_LocalScale.x;
        type |= parent->m_InternalTransformType;
    }

    if ((type & kTransformNonUniformScale) != 0)
    {
        type &= ~kTransformUniformScale;
        if ((type & kTransformOddNegativeScale) != 0)
            type = FixNegativeScaleFlag(type, GetWorldScaleLossy());
        scaleMatrix = GetWorldToLocalMatrixNoScale() * worldMatrix;
        scaleMatrix.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
        GetLocalToWorldMatrixNoScale(worldMatrix);
        uniformScale = 1.0f;
    }
    else
    {
        scaleMatrix.SetIdentity();
    }
    return type;
}

int Transform::GetWorldScaleMatrix4x4(Matrix4x4f& matrix) const
{
    Matrix4x4f world;
    const int type = CalculateTransformMatrix(world);
    if ((type & (kTransformUniformScale | kTransformNonUniformScale)) != 0)
    {
        matrix = GetWorldToLocalMatrixNoScale() * world;
        matrix.SetPosition(Vector3f(0.0f, 0.0f, 0.0f));
    }
    else
    {
        matrix.SetIdentity();
    }
    return type;
}

// ---------------------------------------------------------------------------
// Notification

void Transform::SendTransformChanged(int mask)
{
    m_HasCachedTransformMatrix = false;
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
    {
        int supported = gameObject->GetSupportedMessages();
        if (supported == -1)
            supported = gameObject->CalculateSupportedMessages();
        if ((supported & Zorvo::kTransformChangedMessage) != 0)
        {
            MessageData data(kMessageParameterInt, mask);
            gameObject->SendMessageToComponents(kOnTransformChanged, data);
        }
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->SendTransformChanged(mask | kPositionChanged);
}

void Transform::InvalidateTransformCache()
{
    m_HasCachedTransformMatrix = false;
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->InvalidateTransformCache();
}

void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData data)
{
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageToComponents(message, data);
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->BroadcastMessageAny(message, data);
}

// ---------------------------------------------------------------------------
// Transfer

namespace
{
// Field meta flags of the serialized form, as type trees record them.
constexpr uint32_t kPoseFieldMetaFlags = 0x800;
constexpr uint32_t kFatherMetaFlags = 0x10001;
} // namespace

template<class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kPoseFieldMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kPoseFieldMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kPoseFieldMetaFlags);
    RecalculateTransformType();
    // Cloning builds the hierarchy links itself.
    if (transfer.IsCloningObject())
        return;
    transfer.Transfer(m_Children, "m_Children", Zorvo::kHierarchyReferenceMetaFlags);
    transfer.Transfer(m_Father, "m_Father", kFatherMetaFlags);
}

ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Transform)

// ---------------------------------------------------------------------------
// Path search

Transform* Transform::FindChildByPath(const char* path)
{
    PathSearchDepthGuard depthGuard;
    if (s_PathSearchDepth > kMaxPathSearchDepth)
        return nullptr;

    const char* separator = std::strchr(path, '/');
    const size_t segmentLength = separator != nullptr ? static_cast<size_t>(separator - path) : std::strlen(path);

    if (path[0] == '/')
        return FindActiveTransformWithPath(path);

    if (path[0] == '.' && path[1] == '.')
    {
        Transform* parent = m_Father;
        if (path[2] == '/')
            return parent != nullptr ? parent->FindChildByPath(path + 3) : nullptr;
        if (path[2] == '\0')
            return parent;
    }

    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i];
        const std::string name = child->GetName();
        if (name.size() != segmentLength || std::memcmp(name.data(), path, segmentLength) != 0)
            continue;
        if (separator != nullptr)
            return child->FindChildByPath(separator + 1);
        return child;
    }
    return nullptr;
}

namespace
{
Transform* FindInActiveList(List<Zorvo::GameObject>& list, const char* path, bool requireRoot)
{
    const size_t pathLength = std::strlen(path);
    for (ListNode<Zorvo::GameObject>& node : list)
    {
        const Zorvo::GameObject& gameObject = *node;
        const std::string name = gameObject.GetName();
        if (name.size() > pathLength || std::memcmp(name.data(), path, name.size()) != 0)
            continue;
        const char* rest = path + name.size();
        if (*rest == '/')
            ++rest;
        Transform* transform = gameObject.FindComponentExact<Transform>();
        if (transform == nullptr || (requireRoot && transform->GetParent() != nullptr))
            continue;
        if (*rest == '\0')
        {
            if (gameObject.IsActive())
                return transform;
            continue;
        }
        Transform* found = transform->FindChildByPath(rest);
        if (found != nullptr && found->IsActive())
            return found;
    }
    return nullptr;
}
} // namespace

Transform* FindActiveTransformWithPath(const char* path)
{
    bool requireRoot = false;
    if (*path == '/')
    {
        requireRoot = true;
        ++path;
    }
    if (*path == '\0')
        return nullptr;
    Zorvo::ActiveGameObjectLists& lists = Zorvo::GetActiveGameObjectLists();
    if (Transform* found = FindInActiveList(lists.tagged, path, requireRoot))
        return found;
    return FindInActiveList(lists.untagged, path, requireRoot);
}
