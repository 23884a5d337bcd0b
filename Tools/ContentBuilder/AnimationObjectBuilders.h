#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

class AnimationClip;
template<class T>
class AnimationCurve;

// Content-builder descriptions of animation clips (every key optional):
//   "generator": "turningCube" (the object at "path", default "", turns once
//                about y in 2 s) | "wavingStrip" (the upper bone of the
//                skinned strip, at "path", default "Upper", swings 45 degrees
//                either way about z in 2 s) | "walkerWalk" | "walkerIdle" | a
//                gesture (the walking character's clips, Tools/ContentBuilder/WalkerRig.h);
//                the curves below are added to it
//   "sampleRate": number; "wrapMode": 0, 1, 2, 4 or 8; "compressed": bool
//                (rotations stored compressed); "bounds": {"center": [x, y, z],
//                "extent": [x, y, z]}
//   "rotationCurves", "positionCurves", "scaleCurves": [{"path": string,
//                "keys": rows of time and value (x y z w or x y z), smoothed,
//                or of time, value, in-slope and out-slope;
//                "preWrapMode", "postWrapMode": wrap-mode values}]
//   "floatCurves": as above with one value, plus "attribute": string,
//                "classID": int, "script": reference to a MonoScript
//   "events":    [{"time", "functionName", "data", "objectReferenceParameter"
//                (reference), "floatParameter", "intParameter",
//                "messageOptions"}]
void RegisterAnimationObjectBuilders();

// One float curve as in "floatCurves": "keys", "preWrapMode", "postWrapMode".
bool ReadFloatCurve(const nlohmann::json& description, AnimationCurve<float>& curve, std::string& error);

// The generators of "generator"; false with a message for an unknown name.
bool BuildAnimationClipFromGenerator(const std::string& generator, const std::string& path, AnimationClip& clip,
                                     std::string& error);

// The stored fields of an Animation component, read from its description:
//   "clip": reference to the default clip; "clips": references;
//   "wrapMode": int; "playAutomatically", "animatePhysics": bool;
//   "cullingType": 0..3; "userBounds": {"center": [x, y, z], "extent": [x, y, z]}
// The component's builder applies them through the component's setters.
struct AnimationComponentFields
{
    PPtr<AnimationClip> clip;
    std::vector<PPtr<AnimationClip>> clips;
    int wrapMode = 0;
    bool playAutomatically = true;
    bool animatePhysics = false;
    int cullingType = 0;
    AABB userBounds{Vector3f::zero, Vector3f::zero};
};
bool ReadAnimationComponentFields(const nlohmann::json& description, ContentBuildContext& context,
                                  AnimationComponentFields& fields, std::string& error);
