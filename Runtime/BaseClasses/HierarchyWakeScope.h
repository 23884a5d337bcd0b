#pragma once

// Marks a pass in which every object of whole hierarchies gets its AfterLoad
// (loading, cloning, recursive activation). A transform's AfterLoad then
// forgets and tells of its own pose only: each transform below it gets an
// AfterLoad of its own in the same pass, and a walk of the subtree from every
// level would repeat those notices once per level above.
class HierarchyWakeScope
{
public:
    HierarchyWakeScope() { ++s_Depth; }
    ~HierarchyWakeScope() { --s_Depth; }
    HierarchyWakeScope(const HierarchyWakeScope&) = delete;
    HierarchyWakeScope& operator=(const HierarchyWakeScope&) = delete;

    static bool IsWaking() { return s_Depth > 0; }

private:
    static inline thread_local int s_Depth = 0;
};
