#include "Runtime/Serialize/ProxyTransfer.h"

#include "Runtime/Utilities/LogAssert.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, uint32_t flags, const void* object, size_t objectSize)
    : TransferBase(flags), m_Tree(tree), m_ObjectBegin(static_cast<const char*>(object)), m_ObjectSize(objectSize)
{
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeString, const void* data, uint32_t metaFlags)
{
    TypeTree* node;
    if (m_Current == nullptr)
    {
        node = &m_Tree;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        m_Current->m_Children.emplace_back();
        node = &m_Current->m_Children.back();
        node->m_Father = m_Current;
        node->m_MetaFlag = (metaFlags | m_Current->m_MetaFlag) & ~static_cast<uint32_t>(kAnyChildUsesAlignBytesFlag);
    }
    node->m_Type = typeString;
    node->m_Name = name;
    node->m_ByteSize = 0;
    const bool unindexed = (node->m_MetaFlag & kDebugPropertyMask) != 0 && (m_Flags & kIgnoreDebugPropertiesForIndex) != 0;
    node->m_Index = unindexed ? -1 : m_NextIndex++;
    const char* field = static_cast<const char*>(data);
    if (m_ObjectBegin != nullptr && field >= m_ObjectBegin && field < m_ObjectBegin + m_ObjectSize)
        node->m_ByteOffset = static_cast<int32_t>(field - m_ObjectBegin);
    node->m_DirectPtr = data;
    m_Current = node;
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* child = m_Current;
    TypeTree* father = child->m_Father;
    m_Current = father;
    if (father == nullptr)
        return;
    if (father->m_ByteSize == -1 || child->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += child->m_ByteSize;
    if (child->m_MetaFlag & (kAnyChildUsesAlignBytesFlag | kAlignBytesFlag))
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeString, uint32_t metaFlags)
{
    int32_t size = 0;
    BeginTransfer(name, typeString, nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    TransferWithTypeString(size, "size", "SInt32");
}

void TypeTreeTransfer::EndArrayTransfer()
{
    SetCurrentByteSize(-1);
    EndTransfer();
}

void TypeTreeTransfer::SetCurrentByteSize(int32_t byteSize)
{
    m_Current->m_ByteSize = byteSize;
}

void TypeTreeTransfer::SetVersion(int version)
{
    m_Current->m_Version = version;
}

void TypeTreeTransfer::Align()
{
    if (m_Current == nullptr || m_Current->m_Children.empty())
        return;
    m_Current->m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    m_Current->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::TransferTypeless(unsigned*, const char* name, uint32_t metaFlags)
{
    uint8_t element = 0;
    BeginTransfer(name, "TypelessData", nullptr, metaFlags);
    m_Current->m_IsArray = 1;
    int32_t size = 0;
    TransferWithTypeString(size, "size", "SInt32");
    Transfer(element, "data");
    m_TypelessDataPending = true;
    EndArrayTransfer();
    Align();
}

void TypeTreeTransfer::TransferTypelessData(unsigned, const void*, uint32_t)
{
    AssertIf(!m_TypelessDataPending);
    m_TypelessDataPending = false;
}

void TypeTreeTransfer::TransferPPtrInstanceID(int&)
{
    int32_t fileID = 0;
    int32_t pathID = 0;
    TransferWithTypeString(fileID, "m_FileID", "SInt32", kTransferPPtrSubfield);
    TransferWithTypeString(pathID, "m_PathID", "SInt32", kTransferPPtrSubfield);
}
