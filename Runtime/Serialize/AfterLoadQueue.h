#pragma once

// AfterLoadQueue: the after-load calls of a batch of loaded or cloned
// objects, run in a fixed class order so that rigid bodies, game objects and
// components, terrain data and script components are awoken in turn.

#include <cstddef>
#include <vector>

class Object;

class AfterLoadQueue
{
public:
    void Reserve(size_t count);
    void Add(const Object& object);
    // Repairs the links of every object of the batch; run before the after-load
    // calls, which rely on links that resolve.
    void CheckConsistency();
    // The lists in the order 0, 4, 1, 2, 3; objects no longer found are skipped.
    void AfterLoad(int mode);
    // The same, each list first sorted by ascending instance ID.
    void AfterLoadSorted(int mode);

    // The list an object of the class goes to.
    static int ListIndexOfClass(int classID);

private:
    struct Entry
    {
        int instanceID;
        int classID;
    };
    static constexpr int kListCount = 5;

    std::vector<Entry> m_Lists[kListCount];
};
