#pragma once

// The built-in value types of the scripting API that script fields store
// through the engine type of the same memory layout.

#include <type_traits>

#include <mono/metadata/class.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Utilities/BitField.h"

// Calls visit(std::type_identity<EngineType>()) for a known value class and
// returns its result; false for any other class and when the managed layout
// does not have the engine type's size. Bounds only as single fields.
template<class Visitor>
bool VisitScriptValueType(MonoClass* klass, const CommonScriptingClasses& common, bool allowBounds, Visitor&& visit)
{
    auto matches = [&](CommonScriptingEntry entry, auto engineType) {
        using EngineType = typename decltype(engineType)::type;
        MonoClass* managed = common.GetClass(entry);
        return managed != nullptr && managed == klass &&
               mono_class_value_size(klass, nullptr) == static_cast<int>(sizeof(EngineType));
    };
    if (matches(kCommonVector3, std::type_identity<Vector3f>()))
        return visit(std::type_identity<Vector3f>());
    if (matches(kCommonVector2, std::type_identity<Vector2f>()))
        return visit(std::type_identity<Vector2f>());
    if (matches(kCommonVector4, std::type_identity<Vector4f>()))
        return visit(std::type_identity<Vector4f>());
    if (matches(kCommonRect, std::type_identity<Rectf>()))
        return visit(std::type_identity<Rectf>());
    if (matches(kCommonQuaternion, std::type_identity<Quaternionf>()))
        return visit(std::type_identity<Quaternionf>());
    if (matches(kCommonMatrix4x4, std::type_identity<Matrix4x4f>()))
        return visit(std::type_identity<Matrix4x4f>());
    if (allowBounds && matches(kCommonBounds, std::type_identity<AABB>()))
        return visit(std::type_identity<AABB>());
    if (matches(kCommonColor, std::type_identity<ColorRGBAf>()))
        return visit(std::type_identity<ColorRGBAf>());
    if (matches(kCommonColor32, std::type_identity<ColorRGBA32>()))
        return visit(std::type_identity<ColorRGBA32>());
    if (matches(kCommonLayerMask, std::type_identity<BitField>()))
        return visit(std::type_identity<BitField>());
    return false;
}
