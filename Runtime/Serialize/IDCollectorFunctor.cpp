#include "Runtime/Serialize/IDCollectorFunctor.h"

#include "Runtime/BaseClasses/PPtr.h"

int IDCollectorFunctor::GenerateInstanceID(int oldInstanceID, uint32_t metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) == 0)
        return oldInstanceID;
    Object* object = FindOrLoadObject(oldInstanceID);
    if (object == nullptr || !m_InstanceIDs.insert(oldInstanceID).second)
        return oldInstanceID;
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(this);
    object->VirtualTransfer(transfer);
    return oldInstanceID;
}
