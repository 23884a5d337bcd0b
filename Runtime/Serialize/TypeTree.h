#pragma once

// TypeTree: the self-description of a class's layout, one node per field.
// A tree is a value: copies are deep and every copied child points at its
// copied father.

#include <cstdint>
#include <list>
#include <string>

#include "Runtime/Allocator/STLAllocator.h"

class TypeTree
{
public:
    using TypeTreeList = std::list<TypeTree, STLAllocator<TypeTree>>;

    TypeTree();
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);

    // The descendant reached by a dotted path of field names ("a.b.c"); null when a name is missing.
    static const TypeTree* FindChild(const TypeTree& node, const char* path);

    TypeTreeList m_Children;
    TypeTree* m_Father = nullptr;
    std::string m_Type;
    std::string m_Name;
    int32_t m_ByteSize = -1;
    int32_t m_Index = -1;
    int32_t m_IsArray = 0;
    int32_t m_Version = 1;
    uint32_t m_MetaFlag = 0;
    // -1 when the field does not lie inside the described object.
    int32_t m_ByteOffset = -1;
    const void* m_DirectPtr = nullptr;

private:
    void CopyFrom(const TypeTree& other);
    // Everything but the children and the father.
    void CopyFieldsFrom(const TypeTree& other);
};
