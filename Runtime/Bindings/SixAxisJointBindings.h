#pragma once

// Native bodies of the ZorvoEngine.CharacterJoint and ConfigurableJoint
// internal calls. Both joints hand whole records across: vectors, rotations,
// soft limits and drives, whose managed layouts are those of the engine's.
// The bodies are instances of a few templates over the getter, setter or
// settings field each call reaches.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"

namespace SixAxisJointBinding
{
template<class>
struct Getter;
template<class T, class V>
struct Getter<const V& (T::*)() const>
{
    using Object = T;
    using Value = V;
};

template<class>
struct Setter;
template<class T, class V>
struct Setter<void (T::*)(const V&)>
{
    using Object = T;
    using Value = V;
};

template<class>
struct Field;
template<class V>
struct Field<V Zorvo::ConfigurableJoint::Settings::*>
{
    using Value = V;
};

using Zorvo::ConfigurableJoint;

// A record read through the joint's getter into the managed out parameter.
template<auto get>
void GetRecord(MonoObject* self, typename Getter<decltype(get)>::Value* value)
{
    using Object = typename Getter<decltype(get)>::Object;
    *value = ReadSelf<Object>(self, [](const Object& native) { return (native.*get)(); });
}

template<auto set>
void SetRecord(MonoObject* self, const typename Setter<decltype(set)>::Value* value)
{
    using Object = typename Setter<decltype(set)>::Object;
    WriteSelf<Object>(self, [value](Object& native) { (native.*set)(*value); });
}

// A configurable joint's setting: records through out and ref parameters, numbers by value.
template<auto field>
void GetSettingRecord(MonoObject* self, typename Field<decltype(field)>::Value* value)
{
    *value = ReadSelf<ConfigurableJoint>(self, [](const ConfigurableJoint& native) { return native.GetSettings().*field; });
}

template<auto field>
void SetSettingRecord(MonoObject* self, const typename Field<decltype(field)>::Value* value)
{
    WriteSelf<ConfigurableJoint>(self, [value](ConfigurableJoint& native) {
        native.ChangeSettings([value](ConfigurableJoint::Settings& settings) { settings.*field = *value; });
    });
}

template<auto field>
typename Field<decltype(field)>::Value GetSetting(MonoObject* self)
{
    return ReadSelf<ConfigurableJoint>(self, [](const ConfigurableJoint& native) { return native.GetSettings().*field; });
}

template<auto field>
void SetSetting(MonoObject* self, typename Field<decltype(field)>::Value value)
{
    WriteSelf<ConfigurableJoint>(self, [value](ConfigurableJoint& native) {
        native.ChangeSettings([value](ConfigurableJoint::Settings& settings) { settings.*field = value; });
    });
}
} // namespace SixAxisJointBinding

MonoBoolean ConfigurableJoint_Get_SwapBodies(MonoObject* self);
void ConfigurableJoint_Set_SwapBodies(MonoObject* self, MonoBoolean swap);
MonoBoolean ConfigurableJoint_Get_ConfiguredInWorldSpace(MonoObject* self);
void ConfigurableJoint_Set_ConfiguredInWorldSpace(MonoObject* self, MonoBoolean worldSpace);

#define ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, name, getter, setter) \
    X("ZorvoEngine.CharacterJoint::INTERNAL_get_" name, SixAxisJointBinding::GetRecord<&Zorvo::CharacterJoint::getter>) \
    X("ZorvoEngine.CharacterJoint::INTERNAL_set_" name, SixAxisJointBinding::SetRecord<&Zorvo::CharacterJoint::setter>)
#define ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, name, getter, setter) \
    X("ZorvoEngine.ConfigurableJoint::INTERNAL_get_" name, SixAxisJointBinding::GetRecord<&Zorvo::ConfigurableJoint::getter>) \
    X("ZorvoEngine.ConfigurableJoint::INTERNAL_set_" name, SixAxisJointBinding::SetRecord<&Zorvo::ConfigurableJoint::setter>)
#define ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, name, field) \
    X("ZorvoEngine.ConfigurableJoint::INTERNAL_get_" name, \
      SixAxisJointBinding::GetSettingRecord<&Zorvo::ConfigurableJoint::Settings::field>) \
    X("ZorvoEngine.ConfigurableJoint::INTERNAL_set_" name, \
      SixAxisJointBinding::SetSettingRecord<&Zorvo::ConfigurableJoint::Settings::field>)
#define ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, name, field) \
    X("ZorvoEngine.ConfigurableJoint::get_" name, SixAxisJointBinding::GetSetting<&Zorvo::ConfigurableJoint::Settings::field>) \
    X("ZorvoEngine.ConfigurableJoint::set_" name, SixAxisJointBinding::SetSetting<&Zorvo::ConfigurableJoint::Settings::field>)

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SIX_AXIS_JOINT_CALLS(X) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "swingAxis", GetSwingAxis, SetSwingAxis) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "lowTwistLimit", GetLowTwistLimit, SetLowTwistLimit) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "highTwistLimit", GetHighTwistLimit, SetHighTwistLimit) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "swing1Limit", GetSwing1Limit, SetSwing1Limit) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "swing2Limit", GetSwing2Limit, SetSwing2Limit) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "targetRotation", GetTargetRotation, SetTargetRotation) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "targetAngularVelocity", GetTargetAngularVelocity, SetTargetAngularVelocity) \
    ZORVO_CHARACTER_JOINT_RECORD_CALLS(X, "rotationDrive", GetRotationDrive, SetRotationDrive) \
    ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, "secondaryAxis", GetSecondaryAxis, SetSecondaryAxis) \
    ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, "targetPosition", GetTargetPosition, SetTargetPosition) \
    ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, "targetVelocity", GetTargetVelocity, SetTargetVelocity) \
    ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, "targetRotation", GetTargetRotation, SetTargetRotation) \
    ZORVO_CONFIGURABLE_JOINT_RECORD_CALLS(X, "targetAngularVelocity", GetTargetAngularVelocity, SetTargetAngularVelocity) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "xMotion", xMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "yMotion", yMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "zMotion", zMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "angularXMotion", angularXMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "angularYMotion", angularYMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "angularZMotion", angularZMotion) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "rotationDriveMode", rotationDriveMode) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "projectionMode", projectionMode) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "projectionDistance", projectionDistance) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_CALLS(X, "projectionAngle", projectionAngle) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "linearLimit", linearLimit) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "lowAngularXLimit", lowAngularXLimit) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "highAngularXLimit", highAngularXLimit) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "angularYLimit", angularYLimit) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "angularZLimit", angularZLimit) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "xDrive", xDrive) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "yDrive", yDrive) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "zDrive", zDrive) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "angularXDrive", angularXDrive) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "angularYZDrive", angularYZDrive) \
    ZORVO_CONFIGURABLE_JOINT_SETTING_RECORD_CALLS(X, "slerpDrive", slerpDrive) \
    X("ZorvoEngine.ConfigurableJoint::get_swapBodies", ConfigurableJoint_Get_SwapBodies) \
    X("ZorvoEngine.ConfigurableJoint::set_swapBodies", ConfigurableJoint_Set_SwapBodies) \
    X("ZorvoEngine.ConfigurableJoint::get_configuredInWorldSpace", ConfigurableJoint_Get_ConfiguredInWorldSpace) \
    X("ZorvoEngine.ConfigurableJoint::set_configuredInWorldSpace", ConfigurableJoint_Set_ConfiguredInWorldSpace)
