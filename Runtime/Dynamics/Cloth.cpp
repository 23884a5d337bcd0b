#include "Runtime/Dynamics/Cloth.h"

#include "Runtime/Serialize/TransferFunctions.h"

namespace Zorvo
{
ZORVO_IMPLEMENT_OBJECT_CLASS(Cloth, "Runtime/Dynamics/Cloth")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Cloth)

Cloth::Cloth(MemoryLabel label) : Behaviour(label) {}

Cloth::~Cloth() = default;

void Cloth::SetSuspended(bool suspended)
{
    m_SuspendCount += suspended ? 1 : -1;
}
} // namespace Zorvo
