#pragma once

// Curve binding: turns the text identifiers of clip curves (path, class ID,
// attribute, script) into direct targets below an animated root transform,
// so that sampling writes through addresses without any name lookup.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Object;
class Transform;
namespace Zorvo
{
class Component;
}

enum BindKind
{
    kUnbound = 0,
    kBindFloat = 1,
    kBindTransformRotation = 2,
    kBindTransformPosition = 3,
    kBindTransformScale = 4,
    kBindBool = 5,
    kBindMaterialFloat = 6,
    kBindMaterialColorComponent = 7,
    kBindMaterialTextureRotation = 8,
    kBindMaterialScaleOffsetComponent = 9
};

enum TransformChannel
{
    kTransformChannelPosition = 1 << 0,
    kTransformChannelRotation = 1 << 1,
    kTransformChannelScale = 1 << 3
};

// The identifier of one animated property; slot is the index of its BoundCurve.
struct CurveBindingKey
{
    std::string path;
    int classID = 0;
    std::string attribute;
    // Instance ID of the script when the class is 114, else 0.
    int script = 0;
    uint32_t hash = 0;
    int slot = -1;

    bool operator==(const CurveBindingKey& other) const
    {
        return hash == other.hash && classID == other.classID && script == other.script && path == other.path &&
               attribute == other.attribute;
    }
};

// ELF hash of the path XOR that of the attribute XOR the class ID; never 0 or 1.
uint32_t ComputeCurveBindingHash(const std::string& path, const std::string& attribute, int classID);

// Distinct keys in first-seen order; each new key gets the next slot.
class CurveBindingKeySet
{
public:
    CurveBindingKeySet();
    // The key's slot, inserting it when new.
    int Insert(const CurveBindingKey& key);
    // The slot of an equal key, -1 when absent.
    int Find(const CurveBindingKey& key) const;
    std::vector<CurveBindingKey>& GetKeys() { return m_Keys; }
    size_t size() const { return m_Keys.size(); }

    // After BindCurves dropped keys: the index is rebuilt from the remaining ones.
    void Reindex();

private:
    std::vector<CurveBindingKey> m_Keys;
    // Hash to index into m_Keys.
    std::unordered_multimap<uint32_t, int> m_Index;
};

struct BoundCurve
{
    // The animated value; for material kinds the index into the material-reference list (or the slot).
    void* target = nullptr;
    uint32_t code = 0;
    uint32_t stateMask = 0;
    Zorvo::Component* targetObject = nullptr;
    // The shader property of the material kinds.
    int propertyID = -1;

    int GetKind() const { return static_cast<int>(code & 0xF); }
    int GetComponentIndex() const { return static_cast<int>(code >> 28); }
};

struct MaterialReference
{
    int slot = 0;
    Zorvo::Component* renderer = nullptr;
};

// Parses the attribute for the component's class; false when it does not bind.
bool BindAttribute(int classID, Zorvo::Component& component, const std::string& attribute, BoundCurve& bound);

// Binds every key below root; keys that do not bind are dropped and the slots renumbered densely.
void BindCurves(CurveBindingKeySet& keys, Transform& root, std::vector<BoundCurve>& bound,
                std::vector<MaterialReference>& materials, std::vector<Transform*>& animatedTransforms,
                int& channelFlags);

// One key without a key set or material-reference list (material kinds keep the slot number as target).
bool BindCurve(const CurveBindingKey& key, BoundCurve& bound, Transform& root);

// The animation mark lives in bits 4-11 of a transform's hide-flags word.
void ClearAnimatedTransformMarks(Transform& transform);
// The topmost marked transforms, depth first in child order.
void CollectAnimatedTransforms(Transform& transform, std::vector<Transform*>& list);

// Frees the cached type trees of the engine classes; at process exit.
void DestroyBindingTypeTreeCache();
