#include "Runtime/Bindings/SixAxisJointBindings.h"

using Zorvo::ConfigurableJoint;

MonoBoolean ConfigurableJoint_Get_SwapBodies(MonoObject* self)
{
    return ReadSelf<ConfigurableJoint>(self, [](const ConfigurableJoint& native) { return native.GetSwapBodies(); });
}

void ConfigurableJoint_Set_SwapBodies(MonoObject* self, MonoBoolean swap)
{
    CallOnSelf(self, &ConfigurableJoint::SetSwapBodies, swap != 0);
}

MonoBoolean ConfigurableJoint_Get_ConfiguredInWorldSpace(MonoObject* self)
{
    return ReadSelf<ConfigurableJoint>(self, [](const ConfigurableJoint& native) { return native.GetConfiguredInWorldSpace(); });
}

void ConfigurableJoint_Set_ConfiguredInWorldSpace(MonoObject* self, MonoBoolean worldSpace)
{
    CallOnSelf(self, &ConfigurableJoint::SetConfiguredInWorldSpace, worldSpace != 0);
}
