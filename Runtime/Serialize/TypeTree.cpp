#include "Runtime/Serialize/TypeTree.h"

#include <cstring>

TypeTree::TypeTree() : m_Children(STLAllocator<TypeTree>(kMemTypeTree))
{
}

TypeTree::TypeTree(const TypeTree& other) : m_Children(STLAllocator<TypeTree>(kMemTypeTree))
{
    CopyFrom(other);
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this != &other)
    {
        // Copy first: other may be a descendant of this tree.
        TypeTree copy(other);
        CopyFieldsFrom(copy);
        m_Children.swap(copy.m_Children);
        for (TypeTree& child : m_Children)
            child.m_Father = this;
    }
    return *this;
}

void TypeTree::CopyFrom(const TypeTree& other)
{
    CopyFieldsFrom(other);
    for (const TypeTree& child : other.m_Children)
    {
        m_Children.push_back(child);
        m_Children.back().m_Father = this;
    }
}

void TypeTree::CopyFieldsFrom(const TypeTree& other)
{
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
}

const TypeTree* TypeTree::FindChild(const TypeTree& node, const char* path)
{
    const TypeTree* current = &node;
    while (current != nullptr)
    {
        const char* dot = std::strchr(path, '.');
        const size_t length = dot != nullptr ? static_cast<size_t>(dot - path) : std::strlen(path);
        const TypeTree* match = nullptr;
        for (const TypeTree& child : current->m_Children)
        {
            if (child.m_Name.size() == length && child.m_Name.compare(0, length, path, length) == 0)
            {
                match = &child;
                break;
            }
        }
        current = match;
        if (dot == nullptr)
            break;
        path = dot + 1;
    }
    return current;
}
