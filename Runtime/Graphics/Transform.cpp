// Layer: the transform, above the object model and below the rest of Runtime/Graphics (Tests/Layers/LayerOrder.cmake).
#include "Runtime/Graphics/Transform.h"

// Sections: construction and object hooks; transform type; hierarchy; local
// pose; world pose; matrices; notification; transfer; path search.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/HierarchyWakeScope.h"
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

bool AllFinite(const float* components, size_t count)
{
    return std::all_of(components, components + count, [](float component) { return std::isfinite(component); });
}

std::string Shown(const float* components, size_t count)
{
    std::string shown;
    for (size_t i = 0; i < count; ++i)
    {
        shown += i == 0 ? "" : ", ";
        // NaN prints without the sign bit scripts cannot see.
        shown += std::isnan(components[i]) ? std::string("NaN") : FormatString("%g", components[i]);
    }
    return shown;
}

// A pose value with a component that is not a finite number is refused with a
// message naming the member scripts know it by; the transform keeps its pose.
bool AcceptFinite(std::initializer_list<float> components, const char* member, int instanceID)
{
    if (AllFinite(components.begin(), components.size()))
        return true;
    ErrorStringObject(FormatString("Transform.%s must hold finite numbers, not (%s); it keeps its value.", member,
                                   Shown(components.begin(), components.size()).c_str()),
                      instanceID);
    return false;
}

bool AcceptFinite(const Vector3f& value, const char* member, int instanceID)
{
    return AcceptFinite({value.x, value.y, value.z}, member, instanceID);
}

bool AcceptFinite(const Quaternionf& value, const char* member, int instanceID)
{
    return AcceptFinite({value.x, value.y, value.z, value.w}, member, instanceID);
}

// A stored pose value's components that are not finite numbers become 0, said
// naming the object and the field.
void ZeroStoredNotFinite(float* components, size_t count, const char* field, const std::string& objectName,
                         int instanceID)
{
    if (AllFinite(components, count))
        return;
    ErrorStringObject(FormatString("Transform '%s' holds a stored %s of (%s), which are not all finite numbers; those "
                                   "become 0.",
                                   objectName.c_str(), field, Shown(components, count).c_str()),
                      instanceID);
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(components[i]))
            components[i] = 0.0f;
}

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

// A transform and ancestors of it, kept on the stack while short, so that a
// chain of any depth is walked without a stack frame per level.
class AncestorChain
{
public:
    AncestorChain() = default;
    AncestorChain(const AncestorChain&) = delete;
    AncestorChain& operator=(const AncestorChain&) = delete;

    size_t Size() const { return m_Count; }
    const Transform& operator[](size_t index) const { return *(index < kOnStack ? m_Short[index] : m_Long[index - kOnStack]); }
    void Push(const Transform* node)
    {
        if (m_Count < kOnStack)
            m_Short[m_Count] = node;
        else
            m_Long.push_back(node);
        ++m_Count;
    }

private:
    static constexpr size_t kOnStack = 64;
    const Transform* m_Short[kOnStack];
    std::vector<const Transform*> m_Long;
    size_t m_Count = 0;
};

// The node and its ancestors up to (not including) the first for which stop
// holds, listed from the node upwards.
template<class Stop>
void CollectUpwards(const Transform* node, Stop stop, AncestorChain& chain)
{
    for (; node != nullptr && !stop(*node); node = node->GetParent())
        chain.Push(node);
}

// Visits the root and then its subtree depth first, children in list order,
// as a recursion would; visit returns whether to go below the node. The
// children are read as the walk reaches them, so a visit may change them, or
// start a walk of its own, which works above this one on the same list.
template<class Visit>
void VisitSubtree(Transform& root, Visit visit)
{
    if (!visit(root) || root.GetChildrenCount() == 0)
        return;
    struct Entry
    {
        Transform* node;
        size_t nextChild;
    };
    // Main thread only, as every transform change; kept for the next walk.
    static std::vector<Entry> s_Walk;
    const size_t base = s_Walk.size();
    s_Walk.push_back({&root, 0});
    while (s_Walk.size() > base)
    {
        Entry& top = s_Walk.back();
        Transform& node = *top.node;
        if (top.nextChild >= node.GetChildrenCount())
        {
            s_Walk.pop_back();
            continue;
        }
        Transform& child = node.GetChild(top.nextChild++);
        if (visit(child) && child.GetChildrenCount() != 0)
            s_Walk.push_back({&child, 0});
    }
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
    const bool told = (mode & 1) == 0;
    if (told)
        RecalculateTransformType();
    // In a pass that wakes the whole hierarchy each transform speaks for
    // itself; forgetting the kept world poses below stops at the first that
    // is not kept, which in such a pass is mostly the next level.
    if (HierarchyWakeScope::IsWaking())
    {
        m_HasCachedTransformMatrix = false;
        ForgetWorldPose();
        if (told)
            TellTransformChanged(kPoseChanged);
        return;
    }
    InvalidateTransformCache();
    if (told)
        SendTransformChanged(kPoseChanged);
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
    const std::string name = GetName();
    ZeroStoredNotFinite(&m_LocalRotation.x, 4, "m_LocalRotation", name, GetInstanceID());
    ZeroStoredNotFinite(m_LocalPosition.GetPtr(), 3, "m_LocalPosition", name, GetInstanceID());
    ZeroStoredNotFinite(m_LocalScale.GetPtr(), 3, "m_LocalScale", name, GetInstanceID());
    m_LocalRotation = NormalizeWithFallback(m_LocalRotation);
    ForgetWorldPose();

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
        // A transform without children can only be its own ancestor; new
        // objects hung one below the other are not walked up their chain.
        if (newParent == this || (!m_Children.empty() && newParent->IsChildOf(*this)))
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
        // Through the new parent's cached world pose, so that hanging objects
        // one below the other costs no walk up the chain each time.
        if (newParent != nullptr)
        {
            const WorldPose& parentPose = newParent->CachedWorldPose();
            SetLocalRotation(NormalizeWithFallback(Conjugate(parentPose.rotation) * worldRotation));
            SetLocalPosition(parentPose.worldToLocal.MultiplyPoint3(worldPosition));
        }
        else
        {
            SetRotationSafe(worldRotation);
            SetPosition(worldPosition);
        }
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
    if (!AcceptFinite(position, "localPosition", GetInstanceID()))
        return;
    m_LocalPosition = position;
    SendTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (!AcceptFinite(rotation, "localRotation", GetInstanceID()))
        return;
    m_LocalRotation = rotation;
    SendTransformChanged(kRotationChanged);
}

void Transform::SetLocalRotationSafe(const Quaternionf& rotation)
{
    if (AcceptFinite(rotation, "localRotation", GetInstanceID()))
        SetLocalRotation(NormalizeWithFallback(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (!AcceptFinite(scale, "localScale", GetInstanceID()))
        return;
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    if (!AcceptFinite(position, "localPosition", GetInstanceID()) || !AcceptFinite(rotation, "localRotation", GetInstanceID()) ||
        !AcceptFinite(scale, "localScale", GetInstanceID()))
        return;
    m_LocalPosition = position;
    m_LocalRotation = NormalizeWithFallback(rotation);
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(kPoseChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    if (!AcceptFinite(degrees, "localEulerAngles", GetInstanceID()))
        return;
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
    AncestorChain chain;
    CollectUpwards(this, [](const Transform&) { return false; }, chain);
    Vector3f point = worldPoint;
    for (size_t i = chain.Size(); i-- > 0;)
    {
        const Transform& node = chain[i];
        point = RotateVectorByQuat(Conjugate(node.m_LocalRotation), point - node.m_LocalPosition);
        if (node.m_InternalTransformType != kTransformNoScale)
            point = Scale(point, InvertSafe(node.m_LocalScale));
    }
    return point;
}

Vector3f Transform::AddTransformedVector(const Vector3f& base, const Vector3f& vector) const
{
    return base + (TransformPoint(vector) - GetPosition());
}

void Transform::SetPosition(const Vector3f& worldPosition)
{
    if (!AcceptFinite(worldPosition, "position", GetInstanceID()))
        return;
    const Transform* parent = m_Father;
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetPositionWithoutNotification(const Vector3f& worldPosition)
{
    if (!AcceptFinite(worldPosition, "position", GetInstanceID()))
        return;
    const Transform* parent = m_Father;
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    ForgetWorldPose();
}

void Transform::SetPositionWithLocalOffset(const Vector3f& worldPosition, const Vector3f& localOffset)
{
    SetPosition(worldPosition + (TransformPoint(localOffset) - GetPosition()));
}

void Transform::SetRotation(const Quaternionf& worldRotation)
{
    if (!AcceptFinite(worldRotation, "rotation", GetInstanceID()))
        return;
    const Transform* parent = m_Father;
    SetLocalRotation(parent != nullptr ? Conjugate(parent->GetRotation()) * worldRotation : worldRotation);
}

void Transform::SetRotationSafe(const Quaternionf& worldRotation)
{
    if (!AcceptFinite(worldRotation, "rotation", GetInstanceID()))
        return;
    const Transform* parent = m_Father;
    SetLocalRotation(NormalizeWithFallback(parent != nullptr ? Conjugate(parent->GetRotation()) * worldRotation : worldRotation));
}

void Transform::SetPositionAndRotation(const Vector3f& worldPosition, const Quaternionf& worldRotation)
{
    if (!AcceptFinite(worldPosition, "position", GetInstanceID()) || !AcceptFinite(worldRotation, "rotation", GetInstanceID()))
        return;
    SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
    SendTransformChanged(kPositionAndRotationChanged);
}

void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& worldPosition, const Quaternionf& worldRotation)
{
    if (!AcceptFinite(worldPosition, "position", GetInstanceID()) || !AcceptFinite(worldRotation, "rotation", GetInstanceID()))
        return;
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
    ForgetWorldPose();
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

// Filled top-down for this transform and each ancestor whose pose is not
// kept, each from its parent's: the products of the parent-first recursions
// of the world rotation-and-scale and world-to-local matrix, in their order.
const Transform::WorldPose& Transform::CachedWorldPose() const
{
    if (m_HasWorldPose)
        return *m_WorldPose;
    AncestorChain chain;
    CollectUpwards(this, [](const Transform& node) { return node.m_HasWorldPose; }, chain);
    for (size_t i = chain.Size(); i-- > 0;)
    {
        const Transform& node = chain[i];
        if (node.m_WorldPose == nullptr)
            node.m_WorldPose = std::make_unique<WorldPose>();
        WorldPose& pose = *node.m_WorldPose;
        pose.rotationAndScale = RotationAndScale3x3(node.m_LocalRotation, node.m_LocalScale);
        pose.rotation = node.m_LocalRotation;
        pose.worldToLocal.SetInverseTR(node.m_LocalPosition, node.m_LocalRotation);
        if (node.m_InternalTransformType != kTransformNoScale)
        {
            Matrix4x4f inverseScale;
            inverseScale.SetScale(InvertSafe(node.m_LocalScale));
            pose.worldToLocal = inverseScale * pose.worldToLocal;
        }
        if (const Transform* parent = node.m_Father)
        {
            const WorldPose& above = *parent->m_WorldPose;
            Matrix3x3f world = above.rotationAndScale;
            world *= pose.rotationAndScale;
            pose.rotationAndScale = world;
            pose.rotation = above.rotation * pose.rotation;
            pose.worldToLocal = pose.worldToLocal * above.worldToLocal;
        }
        node.m_HasWorldPose = true;
    }
    return *m_WorldPose;
}

void Transform::ForgetWorldPose()
{
    // A kept pose means every ancestor's is kept too, so the walk stops at
    // the first transform whose pose is not.
    VisitSubtree(*this, [](Transform& node) {
        const bool kept = node.m_HasWorldPose;
        node.m_HasWorldPose = false;
        return kept;
    });
}

Matrix3x3f Transform::GetWorldRotationAndScale() const { return CachedWorldPose().rotationAndScale; }

void Transform::SetWorldRotationAndScale(const Matrix3x3f& worldRotationAndScale)
{
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = RotationAndScale3x3(m_LocalRotation, m_LocalScale);
    if (const Transform* parent = m_Father)
    {
        Matrix3x3f world = parent->GetWorldRotationAndScale();
        world *= inverse;
        inverse = world;
    }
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

Matrix4x4f Transform::GetWorldToLocalMatrix() const { return CachedWorldPose().worldToLocal; }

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

void Transform::TellTransformChanged(int mask)
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    int supported = gameObject->GetSupportedMessages();
    if (supported == -1)
        supported = gameObject->CalculateSupportedMessages();
    if ((supported & Zorvo::kTransformChangedMessage) != 0)
    {
        MessageData data(kMessageParameterInt, mask);
        gameObject->SendMessageToComponents(kOnTransformChanged, data);
    }
}

void Transform::SendTransformChanged(int mask)
{
    VisitSubtree(*this, [this, mask](Transform& node) {
        node.m_HasCachedTransformMatrix = false;
        node.m_HasWorldPose = false;
        node.TellTransformChanged(&node == this ? mask : mask | kPositionChanged);
        return true;
    });
}

void Transform::InvalidateTransformCache()
{
    VisitSubtree(*this, [](Transform& node) {
        node.m_HasCachedTransformMatrix = false;
        node.m_HasWorldPose = false;
        return true;
    });
}

void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData data)
{
    VisitSubtree(*this, [&message, data](Transform& node) {
        if (Zorvo::GameObject* gameObject = node.GetGameObjectPtr())
            gameObject->SendMessageToComponents(message, data);
        return true;
    });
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
