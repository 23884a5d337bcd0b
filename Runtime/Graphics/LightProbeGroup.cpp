#include "Runtime/Graphics/LightProbeGroup.h"

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(LightProbeGroup, "Runtime/Graphics/LightProbeGroup")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(LightProbeGroup)

LightProbeGroup::~LightProbeGroup() = default;
