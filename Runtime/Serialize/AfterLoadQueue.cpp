#include "Runtime/Serialize/AfterLoadQueue.h"

#include <algorithm>
#include <iterator>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/HierarchyWakeScope.h"
#include "Runtime/BaseClasses/PPtr.h"

namespace
{
constexpr int kGameObjectClassID = 1;
constexpr int kComponentClassID = 2;
constexpr int kTerrainDataClassID = 156;
constexpr int kMonoBehaviourClassID = 114;
constexpr int kRigidbodyClassID = 54;
constexpr int kPassOrder[] = {0, 4, 1, 2, 3};
} // namespace

int AfterLoadQueue::ListIndexOfClass(int classID)
{
    if (classID == kTerrainDataClassID)
        return 2;
    if (classID == kMonoBehaviourClassID)
        return 3;
    if (classID == kRigidbodyClassID)
        return 4;
    if (classID == kGameObjectClassID || Object::IsDerivedFromClassID(classID, kComponentClassID))
        return 1;
    return 0;
}

void AfterLoadQueue::Reserve(size_t count)
{
    for (std::vector<Entry>& list : m_Lists)
        list.reserve(count);
}

void AfterLoadQueue::Add(const Object& object)
{
    const int classID = object.GetClassID();
    m_Lists[ListIndexOfClass(classID)].push_back(Entry{object.GetInstanceID(), classID});
}

void AfterLoadQueue::CheckConsistency()
{
    for (const std::vector<Entry>& list : m_Lists)
    {
        for (const Entry& entry : list)
        {
            if (Object* object = DereferenceInstanceID(entry.instanceID))
                object->CheckConsistency();
        }
    }
}

void AfterLoadQueue::AfterLoad(int mode)
{
    static_assert(std::size(kPassOrder) == kListCount, "every list is visited once");
    // A loaded or cloned hierarchy comes whole, every object of it in the queue.
    HierarchyWakeScope wake;
    for (int listIndex : kPassOrder)
    {
        for (const Entry& entry : m_Lists[listIndex])
        {
            if (Object* object = DereferenceInstanceID(entry.instanceID))
                object->AfterLoad(mode);
        }
    }
}

void AfterLoadQueue::AfterLoadSorted(int mode)
{
    for (std::vector<Entry>& list : m_Lists)
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; });
    AfterLoad(mode);
}
