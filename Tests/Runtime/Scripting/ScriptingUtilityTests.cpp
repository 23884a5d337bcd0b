#include <latch>
#include <thread>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadSlots.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
MonoObject* BoxInt(int value)
{
    return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
}

MonoObject* BoxFloat(float value)
{
    return mono_value_box(mono_domain_get(), mono_get_single_class(), &value);
}

std::string TakeLastCall()
{
    return CallStaticForString("Invocations", "Reset", nullptr);
}

MonoString* Utf16String(const std::u16string& text)
{
    return mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text.data()),
                                 static_cast<int32_t>(text.size()));
}
}

TEST(ScriptingStrings, ManagedToNativeKeepsTheTextOnBothPaths)
{
    const std::string ascii256(256, 'a');
    const std::string ascii257(257, 'b');
    EXPECT_EQ(ScriptingStringToCpp(CppStringToScripting(ascii256.c_str())), ascii256);
    EXPECT_EQ(ScriptingStringToCpp(CppStringToScripting(ascii257.c_str())), ascii257);
    EXPECT_EQ(ScriptingStringToCpp(Utf16String(u"gr\u00fc\u00df \u20ac")), "gr\xc3\xbc\xc3\x9f \xe2\x82\xac");
    EXPECT_EQ(ScriptingStringToCpp(nullptr), "");
}

// D10: a NUL is a character like any other, on the short ASCII path, the long
// one and the non-ASCII one, and on the way back.
TEST(ScriptingStrings, ANulInsideTheTextKeepsWhatFollows)
{
    using namespace std::string_literals;
    const std::string texts[] = {"\0\x01</string>"s, std::string(300, 'a') + "\0tail"s,
                                 "gr\xc3\xbc\0\xc3\x9f\0"s, "\0"s};
    for (const std::string& text : texts)
    {
        MonoString* managed = StdStringToScripting(text);
        EXPECT_EQ(ScriptingStringToCpp(managed), text) << text.size();
    }
    EXPECT_EQ(mono_string_length(StdStringToScripting("\0\x01x"s)), 3);
    EXPECT_EQ(ScriptingStringToCpp(Utf16String(u"\u00e9\0\u00e9"s)), "\xc3\xa9\0\xc3\xa9"s);
}

TEST(ScriptingStrings, FastPathStopsAtTheFirstNonAsciiUnit)
{
    const mono_unichar2 units[] = {'a', 'b', 0xe9, 'c'};
    char output[5] = {};
    EXPECT_FALSE(TryConvertUTF16ToASCII(units, 4, output));
    EXPECT_TRUE(TryConvertUTF16ToASCII(units, 2, output));
    EXPECT_STREQ(output, "ab");
}

TEST(ScriptingStrings, NativeToManagedIsNeverNull)
{
    for (const char* text : {static_cast<const char*>(nullptr), "\xff\xfe broken"})
    {
        MonoString* converted = CppStringToScripting(text);
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(mono_string_length(converted), 0);
    }
    EXPECT_EQ(ScriptingStringToCpp(CppStringWithLengthToScripting("abcdef", 3)), "abc");
    MonoArray* array = StringVectorToScriptingArray({"x", "", "z"});
    ASSERT_EQ(GetScriptingArrayLength(array), 3);
    EXPECT_EQ(ScriptingStringToCpp(mono_array_get(array, MonoString*, 2)), "z");
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);
}

TEST(ScriptingValues, OnlyABoxedTrueBooleanIsTrue)
{
    MonoBoolean yes = 1;
    MonoBoolean no = 0;
    EXPECT_TRUE(ScriptingBooleanToBool(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(ScriptingBooleanToBool(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &no)));
    EXPECT_FALSE(ScriptingBooleanToBool(BoxInt(1)));
    EXPECT_FALSE(ScriptingBooleanToBool(nullptr));
}

TEST(ScriptingArrays, MultiDimensionalArraysHaveTheirRank)
{
    MonoArray* array = CreateScripting3DArray(2, 3, 4, mono_get_int32_class());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(mono_class_get_rank(mono_object_get_class(reinterpret_cast<MonoObject*>(array))), 3);
    EXPECT_EQ(GetScriptingArrayLength(array), 24);
}

TEST(CommonScriptingClasses, EntriesAreFoundByTheirLookup)
{
    const CommonScriptingClasses& classes = Manager().GetCommonClasses();
    EXPECT_EQ(classes.GetClass(kCommonMonoBehaviour), Manager().GetScriptingClass("MonoBehaviour"));
    EXPECT_EQ(classes.GetClass(kCommonIEnumerator), GetCorlibScriptingClass("System.Collections", "IEnumerator"));
    EXPECT_EQ(classes.GetClass(kCommonSystemEnum), mono_get_enum_class());
    EXPECT_EQ(classes.GetClass(kCommonSingleArray), mono_array_class_get(mono_get_single_class(), 1));
    EXPECT_NE(classes.GetMethod(kCommonInvokeMember), nullptr);
    EXPECT_NE(classes.GetMethod(kCommonPostprocessStacktrace), nullptr);
    EXPECT_EQ(classes.GetEntry(kCommonUnused36), nullptr);
    EXPECT_EQ(classes.GetClass(kCommonRaycastHit), Manager().GetScriptingClass("RaycastHit"));
    EXPECT_NE(classes.GetClass(kCommonRaycastHit), nullptr);
    EXPECT_EQ(classes.GetClass(kCommonHostData), Manager().GetScriptingClass("HostData"));
    EXPECT_NE(classes.GetClass(kCommonHostData), nullptr);
}

TEST(CommonScriptingClasses, TheEngineAssemblyAsItIsFillsWithoutAnError)
{
    CommonScriptingClasses table;
    LogRecorder log;
    FillCommonScriptingClasses(GetMonoManager(), table);
    for (const RecordedLog& entry : log.Logs())
        ADD_FAILURE() << entry.message;
    EXPECT_EQ(table.GetClass(kCommonResolution), GetMonoManager().GetScriptingClass("Resolution"));
    EXPECT_EQ(table.GetEntry(kCommonGUIEvent), table.GetEntry(kCommonEvent));
}

TEST(ScriptingInvocation, ArgumentsMatchingTheParameterAreCalledDirectly)
{
    MonoClass* invocations = TestClass("Invocations");
    InvokeScriptingMethod(invocations, nullptr, TestMethod("Invocations", "TakesInt"), BoxInt(41), nullptr);
    EXPECT_EQ(TakeLastCall(), "TakesInt 41");
}

TEST(ScriptingInvocation, MismatchedArgumentsGoThroughTheReflectiveInvoker)
{
    // Only the reflective invoker widens an int to the long parameter.
    MonoClass* invocations = TestClass("Invocations");
    InvokeScriptingMethod(invocations, nullptr, TestMethod("Invocations", "TakesLong"), BoxInt(7), nullptr);
    EXPECT_EQ(TakeLastCall(), "TakesLong 7");

    LogRecorder log;
    InvokeScriptingMethod(invocations, nullptr, TestMethod("Invocations", "TakesInt"), BoxFloat(1.5f), nullptr);
    EXPECT_EQ(TakeLastCall(), "");
    ASSERT_EQ(log.Logs().size(), 1u) << "the reflective call's failure is logged";
    EXPECT_EQ(log.Logs()[0].mode, kLogFlagScriptException);
}

TEST(ScriptingInvocation, InstanceMethodsNeedAnInstanceAndTheRightParameterCount)
{
    MonoObject* instance = mono_object_new(mono_domain_get(), TestClass("Invocations"));
    mono_runtime_object_init(instance);
    InvokeScriptingMethodByName(instance, "Named", reinterpret_cast<MonoObject*>(CppStringToScripting("x")), nullptr);
    EXPECT_EQ(TakeLastCall(), "Named x");
    InvokeScriptingMethodByName(instance, "NoArguments", BoxInt(3), nullptr);
    EXPECT_EQ(TakeLastCall(), "NoArguments") << "an argument to a parameterless method is ignored";

    LogRecorder log;
    InvokeScriptingMethodByName(nullptr, "Named", nullptr, nullptr);
    InvokeScriptingMethod(nullptr, nullptr, TestMethod("Invocations", "Named"), nullptr, nullptr);
    InvokeScriptingMethod(nullptr, nullptr, TestMethod("Invocations", "TakesInt"), nullptr, nullptr);
    InvokeScriptingMethod(TestClass("Invocations"), nullptr, TestMethod("Invocations", "TakesTwo"), BoxInt(1), nullptr);
    InvokeScriptingMethodByName(instance, "NoSuchMethod", nullptr, nullptr);
    ASSERT_EQ(log.Logs().size(), 5u);
    EXPECT_EQ(log.Logs()[0].message, "Failed to call function Named because the instance was null");
    EXPECT_EQ(log.Logs()[1].message, "Failed to call function Named because the instance was null");
    EXPECT_EQ(log.Logs()[2].message, "Failed to call function TakesInt because the class was null");
    EXPECT_EQ(log.Logs()[3].message, "Failed to call function TakesTwo of class Invocations\n"
                                        "Calling function TakesTwo with 1 parameter but the function requires 2.");
    EXPECT_EQ(log.Logs()[4].message, "Failed to call function because it was null");
    EXPECT_EQ(TakeLastCall(), "");
}

TEST(ScriptingInvocation, StaticCallsByNameReportMissingMethods)
{
    LogRecorder log;
    MonoObject* exception = nullptr;
    EXPECT_EQ(InvokeStaticScriptingMethodByName(TestClass("Invocations"), "Nope", nullptr, &exception), nullptr);
    EXPECT_EQ(InvokeStaticScriptingMethodByClassName("Thrower", "Throw", nullptr, &exception), nullptr)
        << "ZorvoTests is not an engine namespace";
    ASSERT_EQ(log.Logs().size(), 2u);
    EXPECT_EQ(log.Logs()[0].message, "Couldn't call method Nope in class Invocations because it wasn't found.");
    EXPECT_EQ(log.Logs()[1].message, "Couldn't call method Throw because the method Throw couldn't be found.");
}

TEST(LogException, AThrownExceptionIsLoggedWithItsStackTraceAndTheCallerGoesOn)
{
    LogRecorder log;
    MonoObject* exception = nullptr;
    EXPECT_EQ(InvokeStaticScriptingMethodByName(TestClass("Thrower"), "Throw", nullptr, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    ASSERT_EQ(log.Logs().size(), 1u);
    const RecordedLog entry = log.Logs()[0];
    EXPECT_EQ(entry.mode, kLogFlagScriptException);
    EXPECT_EQ(LogTypeFromMode(entry.mode), LogType_Exception);
    EXPECT_EQ(entry.message.rfind("InvalidOperationException: thrown on purpose\n", 0), 0u) << entry.message;
    EXPECT_NE(entry.message.find("ZorvoTests.Thrower.Throw () (at "), std::string::npos) << entry.message;
    EXPECT_EQ(LastPathComponent(entry.file), "Thrower.cs");
    EXPECT_EQ(entry.line, 12);

    // Later calls still work.
    InvokeScriptingMethod(TestClass("Invocations"), nullptr, TestMethod("Invocations", "TakesInt"), BoxInt(2), nullptr);
    EXPECT_EQ(TakeLastCall(), "TakesInt 2");
}

TEST(LogException, InnerExceptionsComeFirstInMessageAndTrace)
{
    LogRecorder log;
    MonoObject* exception = nullptr;
    InvokeStaticScriptingMethodByName(TestClass("Thrower"), "ThrowWrapped", nullptr, &exception);
    ASSERT_EQ(log.Logs().size(), 1u);
    const std::string text = log.Logs()[0].message;
    EXPECT_EQ(text.rfind("InvalidOperationException: thrown on purpose\n", 0), 0u) << text;
    const size_t announcement = text.find("Rethrow as ArgumentException: wrapped");
    ASSERT_NE(announcement, std::string::npos) << text;
    EXPECT_LT(text.find("Thrower.Throw ()"), announcement);
    EXPECT_NE(text.find("Thrower.ThrowWrapped ()", announcement), std::string::npos) << "the outer frames follow";
    EXPECT_EQ(log.Logs()[0].line, 12) << "the innermost frame";
}

TEST(LogException, AFailureWhileExtractingIsReportedInstead)
{
    LogRecorder log;
    // Not an exception: the managed extraction throws ArgumentException.
    LogException(reinterpret_cast<MonoObject*>(CppStringToScripting("no exception")), 0, "");
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].message, "Couldn't extract exception string from exception (another exception of "
                                        "class 'ArgumentException' was thrown while processing the stack trace)");
    EXPECT_EQ(LogTypeFromMode(log.Logs()[0].mode), LogType_Error);
}

TEST(LogException, PrefixAndContextTravelWithTheEntry)
{
    MonoObject* exception = nullptr;
    InvokeStaticScriptingMethodByName(TestClass("Thrower"), "Throw", nullptr, &exception);
    LogRecorder log;
    LogException(exception, 1234, "Prefix: ");
    ASSERT_EQ(log.Logs().size(), 1u);
    EXPECT_EQ(log.Logs()[0].message.rfind("Prefix: InvalidOperationException", 0), 0u);
    EXPECT_EQ(log.Logs()[0].instanceID, 1234);
}

struct StackTraceLocationCase
{
    const char* trace;
    const char* file;
    int line;
};

class StackTraceLocation : public ::testing::TestWithParam<StackTraceLocationCase>
{
};

TEST_P(StackTraceLocation, TakesTheFirstProjectRelativeEntry)
{
    const std::string savedBase = GetBaseFolder();
    SetBaseFolder("/project");
    int line = 0;
    std::string file = "unchanged";
    ExtractStackTraceLocation(GetParam().trace, line, file);
    SetBaseFolder(savedBase);
    EXPECT_EQ(file, GetParam().file);
    EXPECT_EQ(line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Traces, StackTraceLocation,
    ::testing::Values(
        StackTraceLocationCase{"A:B() (at Assets/a.cs:12)\n", "Assets/a.cs", 12},
        StackTraceLocationCase{"A:B() (at /elsewhere/e.cs:3)\nC:D() (at Assets\\c.cs:40)\n", "Assets/c.cs", 40},
        StackTraceLocationCase{"A:B() (at /elsewhere/e.cs:3)\nC:D() (at /other/o.cs:5)\n", "/elsewhere/e.cs", 3},
        StackTraceLocationCase{"A:B() (at /project/p.cs:8)\nC:D() (at Assets/c.cs:40)\n", "/project/p.cs", 8},
        StackTraceLocationCase{"A:B()\nC:D()\n", "", -1},
        StackTraceLocationCase{"A:B() (at no colon", "", -1}));

TEST(ScriptingWrappers, OneWrapperPerEngineObjectHeldThroughAHandle)
{
    Object* object = CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked);
    MonoObject* wrapper = ObjectToScriptingObject(object);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(mono_object_get_class(wrapper), Manager().GetScriptingClass("TextAsset"))
        << "MonoScript maps to its nearest ancestor with a managed class";
    EXPECT_EQ(ObjectToScriptingObject(object), wrapper);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectWrapper*>(wrapper)->instanceID, object->GetInstanceID());
    EXPECT_NE(object->GetScriptingHandle(), 0u);
    EXPECT_EQ(ScriptingObjectToNative<MonoScript>(wrapper), object);
    EXPECT_EQ(InstanceIDToScriptingObject(object->GetInstanceID(), false), wrapper);
    EXPECT_EQ(InstanceIDToScriptingObject(0, false), nullptr);
    EXPECT_EQ(ObjectToScriptingObject(nullptr), nullptr);

    MonoObject* other = NewScriptingObjectForClassID(MonoScript::kClassID);
    EXPECT_EQ(CreateScriptingObjectForObject(other, object), wrapper) << "the first link wins";

    Object::Delete(object);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectWrapper*>(wrapper)->cachedPtr, nullptr);
    EXPECT_EQ(ScriptingObjectToObject(wrapper), nullptr);
}

TEST(ScriptingWrappers, NativeRecordsKeepOneManagedObject)
{
    int record = 0;
    uint32_t handle = 0;
    MonoClass* holderClass = TestClass("Invocations");
    MonoObject* first = NativeRecordToScriptingObject(&record, &handle, holderClass);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(NativeRecordToScriptingObject(&record, &handle, holderClass), first);
    EXPECT_EQ(reinterpret_cast<ScriptingNativeRecordHolder*>(first)->nativePointer, &record);
    mono_gchandle_free(handle);
}

TEST(ScriptingThreadSlots, AFifthConcurrentThreadIsRefused)
{
    constexpr int kThreads = kScriptingThreadSlotCount + 1;
    MonoThread* results[kThreads] = {};
    bool released[kThreads] = {};
    bool reentered[kThreads] = {};
    std::latch acquired(kThreads);
    std::latch checked(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back([&, i] {
            results[i] = AcquireScriptingThreadSlot(mono_get_root_domain());
            acquired.count_down();
            acquired.wait();
            if (results[i] != nullptr)
                reentered[i] = AcquireScriptingThreadSlot(mono_get_root_domain()) == results[i];
            checked.count_down();
            checked.wait();
            if (results[i] != nullptr)
                released[i] = ReleaseScriptingThreadSlot() && ReleaseScriptingThreadSlot();
            else
                released[i] = !ReleaseScriptingThreadSlot();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    int attached = 0;
    for (int i = 0; i < kThreads; ++i)
    {
        if (results[i] != nullptr)
        {
            ++attached;
            EXPECT_TRUE(reentered[i]) << "a second acquire counts up on the same slot";
        }
        EXPECT_TRUE(released[i]);
    }
    EXPECT_EQ(attached, kScriptingThreadSlotCount);
    EXPECT_FALSE(ReleaseScriptingThreadSlot()) << "the main thread holds no slot";
}
