#include "Runtime/Player/PreloadData.h"

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(PreloadData, "Runtime/Misc/PreloadData")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(PreloadData)

template<class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}
