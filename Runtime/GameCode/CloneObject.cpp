#include "Runtime/GameCode/CloneObject.h"

// Sections: remap table; production of the clones; copying and remapping;
// naming and placement; awakening.

#include <algorithm>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/BlockMemoryCacheWriter.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/AfterLoadQueue.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"

namespace
{
constexpr size_t kInitialRemapCapacity = 64;
// The write transfer's user word while cloning; the framework passes it on.
constexpr int kCloneTransferUserData = -2;
} // namespace

// ---------------------------------------------------------------------------
// Remap table

TempRemapTable::TempRemapTable() : m_Pairs(STLAllocator<Pair>(kMemSerializationTemp)) { m_Pairs.reserve(kInitialRemapCapacity); }

void TempRemapTable::Insert(int sourceInstanceID, int cloneInstanceID)
{
    auto position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceInstanceID,
                                     [](const Pair& pair, int source) { return pair.first < source; });
    if (position != m_Pairs.end() && position->first == sourceInstanceID)
        return;
    m_Pairs.insert(position, Pair(sourceInstanceID, cloneInstanceID));
}

void TempRemapTable::InsertAll(const std::vector<Pair>& pairs)
{
    m_Pairs.insert(m_Pairs.end(), pairs.begin(), pairs.end());
    const auto bySource = [](const Pair& a, const Pair& b) { return a.first < b.first; };
    std::stable_sort(m_Pairs.begin(), m_Pairs.end(), bySource);
    m_Pairs.erase(std::unique(m_Pairs.begin(), m_Pairs.end(),
                              [](const Pair& a, const Pair& b) { return a.first == b.first; }),
                  m_Pairs.end());
}

int TempRemapTable::FindClone(int sourceInstanceID) const
{
    auto position = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), sourceInstanceID,
                                     [](const Pair& pair, int source) { return pair.first < source; });
    return position != m_Pairs.end() && position->first == sourceInstanceID ? position->second : 0;
}

int RemapFunctorTempRemapTable::GenerateInstanceID(int oldInstanceID, uint32_t)
{
    const int clone = m_Table.FindClone(oldInstanceID);
    return clone != 0 ? clone : oldInstanceID;
}

// ---------------------------------------------------------------------------
// Production of the clones

namespace
{
Object* ProduceClone(const Object& source)
{
    return CreateObjectFromClassID(source.GetClassID(), 0, kMemBaseObject, CreateLocked);
}

// The clone of one game object with its components; returns the clone's
// transform. Hierarchy links are built here because the copying pass leaves them out.
Transform* ProduceGameObject(Zorvo::GameObject& source, std::vector<TempRemapTable::Pair>& pairs)
{
    auto* clone = static_cast<Zorvo::GameObject*>(ProduceClone(source));
    if (clone == nullptr)
        return nullptr;
    pairs.emplace_back(source.GetInstanceID(), clone->GetInstanceID());

    Zorvo::GameObject::Container& components = clone->GetComponentContainerInternal();
    components.reserve(source.GetComponentCount());
    for (int i = 0; i < source.GetComponentCount(); ++i)
    {
        Zorvo::Component& component = source.GetComponentAtIndex(i);
        auto* componentClone = static_cast<Zorvo::Component*>(ProduceClone(component));
        // A class whose factory gives nothing is left out of the clone.
        if (componentClone == nullptr)
            continue;
        components.push_back(Zorvo::GameObject::ComponentPair{source.GetComponentClassIDAtIndex(i), componentClone});
        componentClone->SetGameObjectInternal(clone);
        pairs.emplace_back(component.GetInstanceID(), componentClone->GetInstanceID());
    }
    return clone->FindComponentExact<Transform>();
}

// The clone of a game object and, below its transform, of every child game
// object, each child linked to its parent's clone in child order; depth first
// as a recursion would go, without a stack frame per level. Returns the
// clone's transform.
Transform* ProduceHierarchy(Zorvo::GameObject& source, Transform* sourceTransform, TempRemapTable& table)
{
    struct Pending
    {
        Zorvo::GameObject* source;
        Transform* sourceTransform;
        Transform* parentClone;
    };
    std::vector<TempRemapTable::Pair> pairs;
    std::vector<Pending> pending{{&source, sourceTransform, nullptr}};
    Transform* rootClone = nullptr;
    while (!pending.empty())
    {
        const Pending next = pending.back();
        pending.pop_back();
        Transform* transformClone = ProduceGameObject(*next.source, pairs);
        if (next.parentClone == nullptr)
            rootClone = transformClone;
        else if (transformClone != nullptr)
        {
            transformClone->SetParentInternal(next.parentClone);
            next.parentClone->GetChildrenInternal().push_back(LazyPtr<Transform>(transformClone));
        }
        if (next.sourceTransform == nullptr || transformClone == nullptr)
            continue;
        transformClone->GetChildrenInternal().reserve(next.sourceTransform->GetChildrenCount());
        for (size_t i = next.sourceTransform->GetChildrenCount(); i-- > 0;)
        {
            Transform& child = next.sourceTransform->GetChild(i);
            if (Zorvo::GameObject* childObject = child.GetGameObjectPtr())
                pending.push_back({childObject, &child, transformClone});
        }
    }
    table.InsertAll(pairs);
    return rootClone;
}

Zorvo::GameObject* OwningGameObject(Object& object)
{
    if (Object::IsDerivedFrom(object, Zorvo::GameObject::kClassID))
        return static_cast<Zorvo::GameObject*>(&object);
    if (Object::IsDerivedFrom(object, Zorvo::Component::kClassID))
        return static_cast<Zorvo::Component&>(object).GetGameObjectPtr();
    return nullptr;
}

void CollectClones(Object& source, TempRemapTable& table)
{
    if (Zorvo::GameObject* gameObject = OwningGameObject(source))
    {
        ProduceHierarchy(*gameObject, gameObject->FindComponentExact<Transform>(), table);
        return;
    }
    if (Object* clone = ProduceClone(source))
        table.Insert(source.GetInstanceID(), clone->GetInstanceID());
}

// ---------------------------------------------------------------------------
// Copying and remapping

Object* ResolveSource(int instanceID)
{
    Object* object = Object::IDToPointerNoLock(instanceID);
    return object != nullptr ? object : ReadObjectFromPersistentManager(instanceID);
}

void CopyInto(Object& source, Object& clone, BlockMemoryCacheWriter& writer)
{
    BinaryWriteTransfer write;
    write.SetFlags(kIsCloningObject, kCloneTransferUserData);
    write.GetCachedWriter().InitWrite(writer);
    source.VirtualTransfer(write);
    write.GetCachedWriter().CompleteWriting();
    const size_t size = writer.GetSourceLength();

    MemoryCacherReadBlocks reader(writer.GetBlocks(), size, BlockMemoryCacheWriter::kBlockSize);
    BinaryReadTransfer read;
    read.SetFlags(kIsCloningObject);
    read.GetCachedReader().InitRead(reader, 0, size);
    clone.VirtualTransfer(read);
    read.GetCachedReader().End();
}

Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    CollectClones(source, table);

    BlockMemoryCacheWriter writer(kMemIOTemp);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer remap(kIsCloningObject, true);
    remap.SetGenerateIDFunctor(&functor);

    for (const TempRemapTable::Pair& pair : table)
    {
        Object* original = ResolveSource(pair.first);
        Object* clone = Object::IDToPointerNoLock(pair.second);
        if (original == nullptr || clone == nullptr)
            continue;
        CopyInto(*original, *clone, writer);
        clone->VirtualTransfer(remap);
        // Every cloned game object starts active, whatever its source's state.
        if (Object::IsDerivedFrom(*clone, Zorvo::GameObject::kClassID))
            static_cast<Zorvo::GameObject*>(clone)->SetIsActiveInternal(true);
    }
    return Object::IDToPointerNoLock(table.FindClone(source.GetInstanceID()));
}

// ---------------------------------------------------------------------------
// Naming and placement

void AppendCloneSuffix(Object& clone) { clone.SetName(clone.GetName() + "(Clone)"); }
} // namespace

Object* InstantiateObject(Object& source, const Vector3f& worldPosition, const Quaternionf& worldRotation,
                          TempRemapTable& table)
{
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    AppendCloneSuffix(*clone);
    if (Zorvo::GameObject* gameObject = OwningGameObject(*clone))
    {
        if (Transform* transform = gameObject->FindComponentExact<Transform>())
        {
            transform->SetPosition(worldPosition);
            transform->SetRotationSafe(worldRotation);
        }
    }
    return clone;
}

Object* Instantiate(Object& source)
{
    TempRemapTable table;
    Object* clone = CloneObjectImpl(source, table);
    if (clone != nullptr)
        AppendCloneSuffix(*clone);
    AwakeClonedObjects(table);
    return clone;
}

Object* Instantiate(Object& source, const Vector3f& worldPosition, const Quaternionf& worldRotation)
{
    TempRemapTable table;
    Object* clone = InstantiateObject(source, worldPosition, worldRotation, table);
    AwakeClonedObjects(table);
    return clone;
}

// ---------------------------------------------------------------------------
// Awakening

void AwakeClonedObjects(const TempRemapTable& table)
{
    // Clones wake in the class order of loaded objects.
    AfterLoadQueue queue;
    queue.Reserve(table.size());
    for (const TempRemapTable::Pair& pair : table)
    {
        Object* clone = Object::IDToPointerNoLock(pair.second);
        if (clone == nullptr)
            continue;
        clone->SetHideFlags(0);
        queue.Add(*clone);
    }
    queue.AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}
