#pragma once

// Instantiation: a deep copy of an object made by writing each source into a
// memory cache and reading it back into a fresh object of the same class.
// A game object, or a component on one, is cloned with its whole hierarchy;
// references between cloned objects are rewritten to point at the clones,
// references to anything else are kept.

#include <utility>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"

class Object;

// Source instance ID -> clone instance ID, ascending by source, unique keys.
class TempRemapTable
{
public:
    using Pair = std::pair<int, int>;
    using Container = std::vector<Pair, STLAllocator<Pair>>;

    TempRemapTable();

    // A source already present keeps its first clone.
    void Insert(int sourceInstanceID, int cloneInstanceID);
    // Many pairs in one sort; a source already present, or given twice, keeps its first clone.
    void InsertAll(const std::vector<Pair>& pairs);
    // The clone's ID, or 0 when the ID is no source here.
    int FindClone(int sourceInstanceID) const;

    Container::const_iterator begin() const { return m_Pairs.begin(); }
    Container::const_iterator end() const { return m_Pairs.end(); }
    size_t size() const { return m_Pairs.size(); }

private:
    Container m_Pairs;
};

// Maps a source ID to its clone's ID; every other ID is kept.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override;

private:
    const TempRemapTable& m_Table;
};

// Clone with "(Clone)" appended to its name, awake; null when no clone could be made.
Object* Instantiate(Object& source);
// The same, with the clone's game object placed at a world pose.
Object* Instantiate(Object& source, const Vector3f& worldPosition, const Quaternionf& worldRotation);
// The clone named and placed but not awake: call AwakeClonedObjects(table) next.
Object* InstantiateObject(Object& source, const Vector3f& worldPosition, const Quaternionf& worldRotation,
                          TempRemapTable& table);
// Clears hide flags and runs the after-load of every clone in the table.
void AwakeClonedObjects(const TempRemapTable& table);
