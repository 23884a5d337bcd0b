#pragma once

// The list of every engine class with its fixed ID, and the registry's
// test reset. Classes whose own code is not linked are registered from the
// list with no factory, so names, IDs and the hierarchy are complete.

#include <cstddef>

struct ClassListEntry
{
    int classID;
    const char* name;
    int baseClassID;
    bool isAbstract;
};

// Sorted by class ID; Object (0) first.
const ClassListEntry* GetClassList(size_t& count);
const ClassListEntry* FindClassListEntry(int classID);

// The register function of listed classes that have no code of their own yet.
void RegisterListedClassInfo();
// Gives every listed class that no code registered yet that register function;
// RegisterAllClasses ends with it.
void RegisterListedClassStandIns();

constexpr unsigned kMaximumClassID = 221;

// Forgets every registration, record, name and matrix; for tests.
void ResetClassRegistryForTests();
