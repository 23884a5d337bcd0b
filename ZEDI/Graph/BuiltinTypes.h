#pragma once
// Makes the library's own node and attribute types known to a graph core.

#include <cstdint>

namespace ZEDI::Kit {

class AttributePool;
class GraphCore;

// Answers how many node factories the core accepted.
int32_t RegisterBuiltinNodeTypes(GraphCore* core);
// Answers how many attribute factories the pool accepted.
int32_t RegisterBuiltinAttributeTypes(AttributePool* pool);

}  // namespace ZEDI::Kit
