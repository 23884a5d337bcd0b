#include "Runtime/Animation/AnimationBinding.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kMaterialClassID = 21;
constexpr int kRendererClassID = 25;
constexpr int kScriptClassID = 114;
constexpr uint32_t kBooleanByteFlag = 0x100;
constexpr int kAnimatedMark = 1;

// Class ID to the type tree generated for that class; scripts' trees depend on the script and are never kept.
std::map<int, std::unique_ptr<TypeTree>>& TypeTreeCache()
{
    static std::map<int, std::unique_ptr<TypeTree>> cache;
    return cache;
}

uint32_t ElfHash(const std::string& text)
{
    uint32_t h = 0;
    for (char c : text)
    {
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        const uint32_t g = h & 0xF0000000u;
        h = (h ^ g) ^ (g >> 24);
    }
    return h;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

uint32_t MaterialCode(int kind, int component)
{
    return static_cast<uint32_t>(kind) | (static_cast<uint32_t>(component) << 28);
}

bool BindTransformAttribute(Transform& transform, const std::string& attribute, BoundCurve& bound)
{
    if (attribute == "m_LocalPosition")
    {
        bound.target = const_cast<Vector3f*>(&transform.GetLocalPosition());
        bound.code = kBindTransformPosition;
    }
    else if (attribute == "m_LocalScale")
    {
        bound.target = const_cast<Vector3f*>(&transform.GetLocalScale());
        bound.code = kBindTransformScale;
    }
    else if (attribute == "m_LocalRotation")
    {
        bound.target = const_cast<Quaternionf*>(&transform.GetLocalRotation());
        bound.code = kBindTransformRotation;
    }
    else
        return false;
    return true;
}

bool BindMaterialAttribute(const std::string& attribute, BoundCurve& bound)
{
    int slot = 0;
    std::string property = attribute;
    if (StartsWith(attribute, "["))
    {
        const size_t dot = attribute.find('.');
        if (dot == std::string::npos)
            return false;
        slot = std::atoi(attribute.c_str() + 1);
        // No renderer has a slot below 0.
        if (slot < 0)
            return false;
        property = attribute.substr(dot + 1);
    }
    const size_t dot = property.find('.');
    int kind = kBindMaterialFloat;
    int component = 0;
    std::string name = property;
    if (dot != std::string::npos)
    {
        name = property.substr(0, dot);
        const std::string suffix = property.substr(dot + 1);
        const char last = suffix.empty() ? '\0' : suffix.back();
        kind = kBindMaterialColorComponent;
        switch (suffix.empty() ? '\0' : suffix[0])
        {
        case 'x':
            component = 0;
            break;
        case 'y':
        case 'g':
            component = 1;
            break;
        case 'z':
        case 'b':
            component = 2;
            break;
        case 'w':
        case 'a':
            component = 3;
            break;
        case 'r':
            if (suffix.size() != 1)
                kind = kBindMaterialTextureRotation;
            break;
        case 's':
            kind = kBindMaterialScaleOffsetComponent;
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kBindMaterialScaleOffsetComponent;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
    }
    bound.target = reinterpret_cast<void*>(static_cast<intptr_t>(slot));
    bound.propertyID = FastPropertyName(name.c_str()).index;
    bound.code = MaterialCode(kind, component);
    return true;
}

// Whether the component is a script with a managed instance; its bytes are
// where the instance's fields lie.
bool FindScriptInstance(Zorvo::Component& component, const char*& begin, size_t& size)
{
    const AnimationScriptFunctions* scripts = GetAnimationScriptFunctions();
    return scripts != nullptr && scripts->getScriptInstance(component, begin, size);
}

bool BindFieldAttribute(int classID, Zorvo::Component& component, const std::string& attribute, BoundCurve& bound)
{
    const char* instance = nullptr;
    size_t instanceSize = 0;
    if (classID == kScriptClassID && !FindScriptInstance(component, instance, instanceSize))
        return false;
    std::unique_ptr<TypeTree> scriptTree;
    const TypeTree* tree = nullptr;
    auto cached = TypeTreeCache().find(classID);
    if (cached != TypeTreeCache().end())
        tree = cached->second.get();
    else
    {
        auto generated = std::make_unique<TypeTree>();
        GenerateTypeTree(component, *generated, 0);
        tree = generated.get();
        if (classID == kScriptClassID)
            scriptTree = std::move(generated);
        else
            TypeTreeCache()[classID] = std::move(generated);
    }
    const TypeTree* node = TypeTree::FindChild(*tree, attribute.c_str());
    if (node == nullptr)
        return false;
    const bool inObject = node->m_ByteOffset >= 0;
    const char* field = static_cast<const char*>(node->m_DirectPtr);
    const bool inInstance = classID == kScriptClassID && field != nullptr && field >= instance &&
                            static_cast<size_t>(field - instance) < instanceSize;
    if (!inObject && !inInstance)
        return false;
    int kind = kUnbound;
    if (node->m_Type == "float")
        kind = kBindFloat;
    else if (node->m_Type == "bool" || (node->m_Type == "UInt8" && (node->m_MetaFlag & kBooleanByteFlag) != 0))
        kind = kBindBool;
    if (kind == kUnbound)
        return false;
    bound.target = inObject ? reinterpret_cast<char*>(&component) + node->m_ByteOffset : const_cast<void*>(node->m_DirectPtr);
    bound.code = static_cast<uint32_t>(kind);
    return true;
}

Transform* FindTarget(Transform& root, const std::string& path)
{
    return path.empty() ? &root : root.FindChildByPath(path.c_str());
}

Zorvo::Component* FindTargetComponent(Transform& transform, const CurveBindingKey& key)
{
    Zorvo::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    const int classID = key.classID == kMaterialClassID ? kRendererClassID : key.classID;
    return FindComponentByClassOrScript(*gameObject, classID, DereferenceInstanceID(key.script));
}

// Steps shared by BindCurves and BindCurve: target transform, component and attribute.
bool BindKey(const CurveBindingKey& key, Transform& root, BoundCurve& bound, Transform*& transform)
{
    bound.target = nullptr;
    bound.code = 0;
    transform = FindTarget(root, key.path);
    if (transform == nullptr)
        return false;
    Zorvo::Component* component = FindTargetComponent(*transform, key);
    if (component == nullptr || !BindAttribute(key.classID, *component, key.attribute, bound))
        return false;
    bound.targetObject = component;
    return true;
}

void SetAnimationMark(Transform& transform, int mark)
{
    transform.SetTemporaryMarker(mark);
}
} // namespace

uint32_t ComputeCurveBindingHash(const std::string& path, const std::string& attribute, int classID)
{
    const uint32_t hash = ElfHash(path) ^ ElfHash(attribute) ^ static_cast<uint32_t>(classID);
    return hash <= 1 ? 2 : hash;
}

CurveBindingKeySet::CurveBindingKeySet()
{
    m_Keys.reserve(1024);
}

int CurveBindingKeySet::Find(const CurveBindingKey& key) const
{
    auto [first, last] = m_Index.equal_range(key.hash);
    for (auto it = first; it != last; ++it)
        if (m_Keys[it->second] == key)
            return m_Keys[it->second].slot;
    return -1;
}

int CurveBindingKeySet::Insert(const CurveBindingKey& key)
{
    const int found = Find(key);
    if (found >= 0)
        return found;
    CurveBindingKey added = key;
    added.slot = static_cast<int>(m_Keys.size());
    m_Index.emplace(added.hash, added.slot);
    m_Keys.push_back(std::move(added));
    return m_Keys.back().slot;
}

void CurveBindingKeySet::Reindex()
{
    m_Index.clear();
    for (size_t i = 0; i < m_Keys.size(); ++i)
        m_Index.emplace(m_Keys[i].hash, static_cast<int>(i));
}

bool BindAttribute(int classID, Zorvo::Component& component, const std::string& attribute, BoundCurve& bound)
{
    if (classID == kTransformClassID)
    {
        Transform* transform = dynamic_cast<Transform*>(&component);
        return transform != nullptr && BindTransformAttribute(*transform, attribute, bound);
    }
    if (classID == kMaterialClassID)
        return BindMaterialAttribute(attribute, bound);
    return BindFieldAttribute(classID, component, attribute, bound);
}

void BindCurves(CurveBindingKeySet& keys, Transform& root, std::vector<BoundCurve>& bound,
                std::vector<MaterialReference>& materials, std::vector<Transform*>& animatedTransforms,
                int& channelFlags)
{
    std::vector<CurveBindingKey>& list = keys.GetKeys();
    bound.resize(list.size());
    animatedTransforms.clear();
    channelFlags = 0;
    ClearAnimatedTransformMarks(root);
    bool removed = false;
    for (CurveBindingKey& key : list)
    {
        BoundCurve& entry = bound[key.slot];
        Transform* transform = nullptr;
        if (!BindKey(key, root, entry, transform))
        {
            entry = BoundCurve{};
            removed = true;
            continue;
        }
        if (key.classID == kTransformClassID)
        {
            SetAnimationMark(*transform, kAnimatedMark);
            if (StartsWith(key.attribute, "m_LocalRotation"))
                channelFlags |= kTransformChannelRotation;
            else if (StartsWith(key.attribute, "m_LocalPosition"))
                channelFlags |= kTransformChannelPosition;
            else if (StartsWith(key.attribute, "m_LocalScale"))
                channelFlags |= kTransformChannelScale;
        }
        if (entry.GetKind() >= kBindMaterialFloat)
        {
            const int slot = static_cast<int>(reinterpret_cast<intptr_t>(entry.target));
            size_t index = 0;
            while (index < materials.size() &&
                   !(materials[index].slot == slot && materials[index].renderer == entry.targetObject))
                ++index;
            if (index == materials.size())
                materials.push_back({slot, entry.targetObject});
            entry.target = reinterpret_cast<void*>(static_cast<intptr_t>(index));
        }
    }
    if (removed)
    {
        std::vector<CurveBindingKey> kept;
        std::vector<BoundCurve> compacted;
        for (CurveBindingKey& key : list)
        {
            if (bound[key.slot].code == 0)
                continue;
            compacted.push_back(bound[key.slot]);
            key.slot = static_cast<int>(compacted.size()) - 1;
            kept.push_back(std::move(key));
        }
        list = std::move(kept);
        keys.Reindex();
        bound = std::move(compacted);
        if (bound.empty())
            return;
    }
    CollectAnimatedTransforms(root, animatedTransforms);
}

bool BindCurve(const CurveBindingKey& key, BoundCurve& bound, Transform& root)
{
    Transform* transform = nullptr;
    return BindKey(key, root, bound, transform);
}

void ClearAnimatedTransformMarks(Transform& transform)
{
    SetAnimationMark(transform, 0);
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        ClearAnimatedTransformMarks(transform.GetChild(i));
}

void CollectAnimatedTransforms(Transform& transform, std::vector<Transform*>& list)
{
    if (transform.GetTemporaryMarker() != 0)
    {
        list.push_back(&transform);
        return;
    }
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        CollectAnimatedTransforms(transform.GetChild(i), list);
}

void DestroyBindingTypeTreeCache()
{
    TypeTreeCache().clear();
}
