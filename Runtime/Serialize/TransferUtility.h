#pragma once

// Moving whole objects through memory: byte round trips, copies between
// objects of one class, type-tree generation and reference collection.

#include <cstdint>
#include <set>

#include "Runtime/Utilities/dynamic_array.h"

class Object;
class TypeTree;

// Clears the array and writes the object into it; false (reported) when writing fails.
bool WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t flags);
// False (reported) when the read ran past the end of the array.
bool ReadObjectFromBytes(Object& object, const dynamic_array<uint8_t>& bytes, uint32_t flags);
// The destination takes the source's fields, keeps its own instance ID, and gets AfterLoad(4).
void CopySerialized(Object& source, Object& destination);
void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags);
// Every object reachable from the object through strong references, the object included.
void CollectReferencedObjectIDs(Object& object, std::set<int>& instanceIDs);
