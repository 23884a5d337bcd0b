#include <cstddef>

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/NavMesh/NavMeshTypes.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

using namespace ScriptingTest;

namespace
{
size_t FieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    return field != nullptr ? mono_field_get_offset(field) : 0;
}

// The engine writes hits through a pointer to the managed record, so every field must sit where the native one does.
TEST(NavMeshBindings, ManagedHitHasTheNativeLayout)
{
    MonoClass* hit = Manager().GetScriptingClass("NavMeshHit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(mono_class_value_size(hit, nullptr), static_cast<int>(sizeof(NavMeshHit)));
    const struct
    {
        const char* field;
        size_t nativeOffset;
    } fields[] = {
        {"m_Position", offsetof(NavMeshHit, position)}, {"m_Normal", offsetof(NavMeshHit, normal)},
        {"m_Distance", offsetof(NavMeshHit, distance)}, {"m_Mask", offsetof(NavMeshHit, mask)},
        {"m_Hit", offsetof(NavMeshHit, hit)},
    };
    for (const auto& f : fields)
        EXPECT_EQ(FieldOffset(hit, f.field), sizeof(MonoObject) + f.nativeOffset) << f.field;
}

// The runtime would put the corner array before the handle unless the class keeps its declared order.
TEST(NavMeshBindings, ManagedPathKeepsItsNativeRecordFirst)
{
    MonoClass* path = Manager().GetScriptingClass("NavMeshPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(FieldOffset(path, "nativePath"), offsetof(ScriptingNativeRecordHolder, nativePointer));
}
// An agent's link record comes back by value, so the managed fields must sit where the native ones do.
TEST(NavMeshBindings, ManagedLinkRecordHasTheNativeLayout)
{
    MonoClass* data = Manager().GetScriptingClass("OffMeshLinkData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(mono_class_value_size(data, nullptr), static_cast<int>(sizeof(OffMeshLinkData)));
    const struct
    {
        const char* field;
        size_t nativeOffset;
    } fields[] = {
        {"m_Valid", offsetof(OffMeshLinkData, valid)},
        {"m_Activated", offsetof(OffMeshLinkData, activated)},
        {"m_InstanceID", offsetof(OffMeshLinkData, instanceID)},
        {"m_LinkType", offsetof(OffMeshLinkData, linkType)},
        {"m_StartPos", offsetof(OffMeshLinkData, startPosition)},
        {"m_EndPos", offsetof(OffMeshLinkData, endPosition)},
    };
    for (const auto& f : fields)
        EXPECT_EQ(FieldOffset(data, f.field), sizeof(MonoObject) + f.nativeOffset) << f.field;
}
} // namespace
