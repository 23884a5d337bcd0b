#include "Runtime/Serialize/TransferUtility.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ProxyTransfer.h"
#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Utilities/LogAssert.h"

bool WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    bytes.clear();
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCachedWriter().InitWrite(writer);
    object.VirtualTransfer(transfer);
    const size_t position = transfer.GetCachedWriter().GetPosition();
    const bool completed = transfer.GetCachedWriter().CompleteWriting();
    if (!completed || position != bytes.size())
    {
        ErrorString("Error while writing serialized data.");
        return false;
    }
    return true;
}

bool ReadObjectFromBytes(Object& object, const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer(flags);
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    object.VirtualTransfer(transfer);
    const bool outOfBounds = transfer.GetCachedReader().IsOutOfBounds();
    const size_t end = transfer.GetCachedReader().End();
    if (outOfBounds || end > bytes.size())
    {
        ErrorString("Error while reading serialized data.");
        return false;
    }
    return true;
}

void CopySerialized(Object& source, Object& destination)
{
    dynamic_array<uint8_t> bytes(kMemSerializationTemp);
    WriteObjectToBytes(source, bytes, 0);
    ReadObjectFromBytes(destination, bytes, 0);
    destination.ClearFlagsAndLinks();
    destination.AfterLoad(4);
}

void GenerateTypeTree(Object& object, TypeTree& tree, uint32_t flags)
{
    tree = TypeTree();
    const ClassInfo* info = Object::GetClassInfo(object.GetClassID());
    const size_t size = info != nullptr ? static_cast<size_t>(info->size) : 0;
    TypeTreeTransfer transfer(tree, flags, &object, size);
    object.VirtualTransfer(transfer);
}

void CollectReferencedObjectIDs(Object& object, std::set<int>& instanceIDs)
{
    IDCollectorFunctor collector(instanceIDs);
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
}
