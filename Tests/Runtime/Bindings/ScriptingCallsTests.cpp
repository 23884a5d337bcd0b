#include <cstdarg>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/row-indexes.h>
#include <mono/metadata/tokentype.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

using namespace ScriptingTest;

namespace
{
enum RaiseKind
{
    kRaiseNothing,
    kRaiseNull,
    kRaiseNullWithMessage,
    kRaiseArgument,
    kRaiseOutOfRange,
    kRaiseSecurity,
    kRaiseZorvo,
    kRaiseSystem
};

void RaiseSystemWithArguments(const char* className, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseSystemException(className, format, arguments);
    va_end(arguments);
}

int NativeRaise(int kind, MonoString* managedMessage)
{
    const std::string message = ScriptingStringToCpp(managedMessage);
    switch (kind)
    {
    case kRaiseNull:
        RaiseNullException();
        break;
    case kRaiseNullWithMessage:
        RaiseNullExceptionWithMessage("%s", message.c_str());
        break;
    case kRaiseArgument:
        RaiseArgumentException("%s", message.c_str());
        break;
    case kRaiseOutOfRange:
        RaiseOutOfRangeException("%s", message.c_str());
        break;
    case kRaiseSecurity:
        RaiseSecurityException("%s", message.c_str());
        break;
    case kRaiseZorvo:
        RaiseZorvoException("%s", message.c_str());
        break;
    case kRaiseSystem:
        RaiseSystemWithArguments("InvalidOperationException", "%s", message.c_str());
        break;
    default:
        return 5;
    }
    return -1;
}

std::string CallRaise(int kind, const std::string& message)
{
    static const bool registered = [] {
        mono_add_internal_call("ZorvoTests.NativeCalls::Raise", reinterpret_cast<const void*>(&NativeRaise));
        return true;
    }();
    EXPECT_TRUE(registered);
    void* arguments[] = {&kind, CppStringToScripting(message.c_str())};
    return CallStaticForString("NativeCalls", "CallRaise", arguments);
}

std::string InternalCallName(MonoMethod* method)
{
    MonoClass* klass = mono_method_get_class(method);
    std::string name = mono_class_get_namespace(klass);
    if (!name.empty())
        name += '.';
    return name + mono_class_get_name(klass) + "::" + mono_method_get_name(method);
}

bool CallManagedPredicate(const char* method, MonoObject* a, MonoObject* b)
{
    void* arguments[] = {a, b};
    MonoObject* result = CallStatic("NativeCalls", method, arguments);
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}
}

TEST(ScriptingCalls, EveryDeclaredInternalCallOfTheEngineHasARegisteredBody)
{
    std::set<std::string> registered;
    for (const ScriptingCallEntry& entry : GetAllScriptingCalls())
    {
        EXPECT_TRUE(registered.insert(entry.name).second) << "registered twice: " << entry.name;
        EXPECT_NE(entry.body, nullptr) << entry.name;
    }

    MonoImage* engine = Manager().GetEngineImage();
    ASSERT_NE(engine, nullptr);
    std::set<std::string> declared;
    const int methodCount = mono_image_get_table_rows(engine, MONO_TABLE_METHOD);
    for (int row = 1; row <= methodCount; ++row)
    {
        MonoMethod* method = mono_get_method(engine, MONO_TOKEN_METHOD_DEF | static_cast<uint32_t>(row), nullptr);
        ASSERT_NE(method, nullptr);
        uint32_t implementationFlags = 0;
        mono_method_get_flags(method, &implementationFlags);
        if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) == 0)
            continue;
        const std::string name = InternalCallName(method);
        declared.insert(name);
        EXPECT_TRUE(registered.count(name) == 1) << "no native body registered for " << name;
        EXPECT_NE(mono_lookup_internal_call(method), nullptr) << name;
    }
    EXPECT_FALSE(declared.empty()) << "the walk found no internal calls at all";
    for (const std::string& name : registered)
        EXPECT_TRUE(declared.count(name) == 1) << "registered but not declared by ZorvoEngine.dll: " << name;
}

// Members that share their native bodies with another class still bind by
// their own class's name, so that a tidy-up cannot fold them into forwarding.
TEST(ScriptingCalls, MembersThatShareBodiesKeepInternalCallsOfTheirOwnClass)
{
    const struct
    {
        const char* className;
        std::vector<const char*> members;
    } owners[] = {
        {"Component",
         {"get_rigidbody", "get_camera", "get_light", "get_animation", "get_constantForce", "get_renderer",
          "get_audio", "get_guiText", "get_networkView", "get_guiElement", "get_guiTexture", "get_collider",
          "get_hingeJoint", "get_particleEmitter", "get_tag", "set_tag", "SendMessage", "SendMessageUpwards",
          "BroadcastMessage"}},
        {"iPhoneKeyboard",
         {"iPhoneKeyboard_InternalConstructorHelper", "Destroy", "get_text", "set_text", "get_active", "set_active",
          "get_done", "get_visible", "get_area", "get_hideInput", "set_hideInput", "get_autorotateToPortrait",
          "set_autorotateToPortrait", "get_autorotateToPortraitUpsideDown", "set_autorotateToPortraitUpsideDown",
          "get_autorotateToLandscapeLeft", "set_autorotateToLandscapeLeft", "get_autorotateToLandscapeRight",
          "set_autorotateToLandscapeRight"}},
    };
    std::set<std::string> registered;
    for (const ScriptingCallEntry& entry : GetAllScriptingCalls())
        registered.insert(entry.name);
    MonoImage* engine = Manager().GetEngineImage();
    ASSERT_NE(engine, nullptr);
    for (const auto& owner : owners)
    {
        MonoClass* klass = mono_class_from_name(engine, "ZorvoEngine", owner.className);
        ASSERT_NE(klass, nullptr) << owner.className;
        std::set<std::string> declared;
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            uint32_t implementationFlags = 0;
            mono_method_get_flags(method, &implementationFlags);
            if ((implementationFlags & MONO_METHOD_IMPL_ATTR_INTERNAL_CALL) != 0)
                declared.insert(mono_method_get_name(method));
        }
        for (const char* member : owner.members)
        {
            const std::string name = std::string("ZorvoEngine.") + owner.className + "::" + member;
            EXPECT_EQ(declared.count(member), 1u) << name << " is not an internal call";
            EXPECT_EQ(registered.count(name), 1u) << name << " has no registered body";
        }
    }
}

struct PendingExceptionCase
{
    int kind;
    const char* expected;
};

class PendingException : public ::testing::TestWithParam<PendingExceptionCase>
{
};

TEST_P(PendingException, RaisedInNativeCodeIsThrownInTheManagedCaller)
{
    EXPECT_EQ(CallRaise(GetParam().kind, "the message"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PendingException,
    ::testing::Values(PendingExceptionCase{kRaiseNothing, "returned 5"},
                      PendingExceptionCase{kRaiseNullWithMessage, "System.NullReferenceException|the message"},
                      PendingExceptionCase{kRaiseArgument, "System.ArgumentException|the message"},
                      PendingExceptionCase{kRaiseOutOfRange, "System.IndexOutOfRangeException|the message"},
                      PendingExceptionCase{kRaiseSecurity, "System.Security.SecurityException|the message"},
                      PendingExceptionCase{kRaiseZorvo, "ZorvoEngine.ZorvoException|the message"},
                      PendingExceptionCase{kRaiseSystem, "System.InvalidOperationException|the message"}));

TEST(PendingException, NullReferenceWithoutMessageKeepsTheRuntimeDefaultText)
{
    const std::string result = CallRaise(kRaiseNull, "");
    EXPECT_EQ(result.rfind("System.NullReferenceException|", 0), 0u) << result;
}

TEST(PendingException, LongMessagesAreCutToTheBuffer)
{
    const std::string longMessage(kScriptingExceptionMessageSize + 100, 'm');
    const std::string result = CallRaise(kRaiseArgument, longMessage);
    EXPECT_EQ(result, "System.ArgumentException|" + std::string(kScriptingExceptionMessageSize - 1, 'm'));
}

TEST(ScriptingCalls, WrapperLayoutMatchesTheManagedFields)
{
    MonoClass* object = Manager().GetScriptingClass("Object");
    MonoClassField* instanceID = mono_class_get_field_from_name(object, "m_InstanceID");
    MonoClassField* nativePtr = mono_class_get_field_from_name(object, "m_NativePtr");
    ASSERT_NE(instanceID, nullptr);
    ASSERT_NE(nativePtr, nullptr);
    EXPECT_EQ(mono_field_get_offset(instanceID), offsetof(ScriptingObjectWrapper, instanceID));
    EXPECT_EQ(mono_field_get_offset(nativePtr), offsetof(ScriptingObjectWrapper, cachedPtr));
}

TEST(ScriptingCalls, ObjectsCompareByResolutionAndInstanceID)
{
    Object* object = CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked);
    MonoObject* wrapper = ObjectToScriptingObject(object);
    // A second handle naming the same object through its instance ID only.
    MonoObject* byID = NewScriptingObjectForClassID(MonoScript::kClassID);
    reinterpret_cast<ScriptingObjectWrapper*>(byID)->instanceID = object->GetInstanceID();

    EXPECT_TRUE(CallManagedPredicate("IsAlive", wrapper, nullptr));
    EXPECT_TRUE(CallManagedPredicate("IsAlive", byID, nullptr));
    EXPECT_TRUE(CallManagedPredicate("AreEqual", wrapper, byID));
    EXPECT_FALSE(CallManagedPredicate("AreEqual", wrapper, nullptr));
    EXPECT_TRUE(CallManagedPredicate("AreEqual", nullptr, nullptr));

    Object::Delete(object);
    EXPECT_FALSE(CallManagedPredicate("IsAlive", wrapper, nullptr)) << "a destroyed object counts as null";
    EXPECT_FALSE(CallManagedPredicate("IsAlive", byID, nullptr));
    EXPECT_TRUE(CallManagedPredicate("AreEqual", wrapper, nullptr));
}

TEST(ScriptingCalls, ResolutionChecksTheClassOfObjectsFoundByInstanceID)
{
    Object* script = CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked);
    MonoObject* byID = NewScriptingObjectForClassID(MonoScript::kClassID);
    reinterpret_cast<ScriptingObjectWrapper*>(byID)->instanceID = script->GetInstanceID();
    EXPECT_EQ(ScriptingObjectToNative<MonoScript>(byID), script);
    EXPECT_EQ(ScriptingObjectToNative<MonoManager>(byID), nullptr) << "an object of another class resolves to null";
    EXPECT_EQ(ScriptingObjectToNative<MonoScript>(nullptr), nullptr);
    Object::Delete(script);
}
