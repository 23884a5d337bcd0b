#pragma once

// The records an animation clip is made of: one curve per animated rotation,
// position or scale of a transform path, one float curve per other animated
// property, and the events that call script functions at their time.

#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

class AnimationState;
class MonoScript;

// Curves of the local rotation, position or scale of the transform at path.
template<class T>
struct TransformCurve
{
    std::string path;
    AnimationCurve<T> curve;
    // The animation component's binding cache; never stored.
    int32_t hash = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

struct QuaternionCurve : TransformCurve<Quaternionf>
{
    static const char* GetTypeString() { return "QuaternionCurve"; }
};

struct Vector3Curve : TransformCurve<Vector3f>
{
    static const char* GetTypeString() { return "Vector3Curve"; }
};

// The script a float curve names, stored as the reference it is. The script
// class belongs to the scripting runtime above the clips, so its stored type
// name is spelled here.
struct ClipScriptReference
{
    PPtr<MonoScript>& script;

    static const char* GetTypeString() { return "PPtr<MonoScript>"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        SerializeTraits<PPtr<MonoScript>>::Transfer(script, transfer);
    }
};

// A float property: attribute of the component of class classID (114 and
// script for script fields) on the object at path.
struct FloatCurve
{
    std::string path;
    std::string attribute;
    int32_t classID = 0;
    PPtr<MonoScript> script;
    AnimationCurve<float> curve;
    int32_t hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        ClipScriptReference reference{script};
        transfer.Transfer(reference, "script");
    }
};

struct AnimationEvent
{
    float time = 0.0f;
    std::string functionName;
    // The string parameter.
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    // The state delivering the event, only while it is delivered.
    AnimationState* stateSender = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

template<> inline constexpr bool kMightContainPPtr<QuaternionCurve> = false;
template<> inline constexpr bool kMightContainPPtr<Vector3Curve> = false;
