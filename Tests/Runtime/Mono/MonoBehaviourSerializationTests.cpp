#include "Runtime/Mono/MonoBehaviourSerialization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/SerializedBytes.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{

void AppendWord(Bytes& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
}

void Append(Bytes& bytes, std::initializer_list<uint8_t> more)
{
    bytes.insert(bytes.end(), more);
}

class ScriptFieldSerialization : public ScriptingTest::ScriptComponentFixture
{
protected:
    MonoBehaviour& Make(const char* className)
    {
        return AddScript(MakeGameObject(className), className);
    }

    static Bytes Write(MonoBehaviour& behaviour)
    {
        dynamic_array<uint8_t> bytes(kMemSerialization);
        EXPECT_TRUE(WriteObjectToBytes(behaviour, bytes, 0));
        return ToBytes(bytes);
    }

    static bool Read(MonoBehaviour& behaviour, const Bytes& bytes)
    {
        return ReadObjectFromBytes(behaviour, ToArray(bytes), 0);
    }

    // m_GameObject, m_Enabled with its alignment, m_Script and an empty m_Name, as written outside a file.
    static Bytes EngineFields(MonoBehaviour& behaviour)
    {
        Bytes bytes;
        AppendWord(bytes, static_cast<uint32_t>(behaviour.GetGameObjectInstanceID())); // m_GameObject.m_FileID
        AppendWord(bytes, 0);                                                            // m_GameObject.m_PathID
        Append(bytes, {0x01, 0x00, 0x00, 0x00});                                         // m_Enabled, aligned
        AppendWord(bytes, static_cast<uint32_t>(behaviour.GetScript().GetInstanceID()));  // m_Script.m_FileID
        AppendWord(bytes, 0);                                                            // m_Script.m_PathID
        AppendWord(bytes, 0);                                                            // m_Name: empty
        return bytes;
    }

    static MonoClassField* Field(MonoObject* object, const char* name)
    {
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    template<class T>
    static T Get(MonoObject* object, const char* name)
    {
        T value{};
        mono_field_get_value(object, Field(object, name), &value);
        return value;
    }

    template<class T>
    static void Set(MonoObject* object, const char* name, T value)
    {
        mono_field_set_value(object, Field(object, name), &value);
    }

    static void SetObject(MonoObject* object, const char* name, void* value)
    {
        mono_field_set_value(object, Field(object, name), value);
    }
};

const Bytes kSerializedFieldsScriptBytes = {
    0x05, 0x00, 0x00, 0x00, // a = 5
    0x01, 0x00, 0x00, 0x00, // b = true, then three alignment bytes
    0x03, 0x00, 0x00, 0x00, // s: 3 bytes
    'a',  'b',  'c',  0x00, // "abc" and one alignment byte
    0x01, 0x00, 0x00, 0x00, // f: 1 element
    0x00, 0x00, 0xC0, 0x3F, // 1.5f; the private p is not stored
};

TEST_F(ScriptFieldSerialization, WritesPublicFieldsAfterTheEngineFields)
{
    MonoBehaviour& behaviour = Make("SerializedFields");
    Bytes expected = EngineFields(behaviour);
    expected.insert(expected.end(), kSerializedFieldsScriptBytes.begin(), kSerializedFieldsScriptBytes.end());
    EXPECT_EQ(Write(behaviour), expected);
}

TEST_F(ScriptFieldSerialization, ReadsStoredValuesIntoTheInstance)
{
    MonoBehaviour& behaviour = Make("SerializedFields");
    Bytes stored = EngineFields(behaviour);
    stored.insert(stored.end(), kSerializedFieldsScriptBytes.begin(), kSerializedFieldsScriptBytes.end());
    MonoObject* instance = behaviour.GetInstance();
    Set<int32_t>(instance, "a", 1);
    Set<MonoBoolean>(instance, "b", 0);
    SetObject(instance, "s", CppStringToScripting("changed"));
    SetObject(instance, "f", nullptr);
    Set<int32_t>(instance, "p", 42);

    ASSERT_TRUE(Read(behaviour, stored));
    ASSERT_EQ(behaviour.GetInstance(), instance) << "the same script keeps its instance";
    EXPECT_EQ(Get<int32_t>(instance, "a"), 5);
    EXPECT_EQ(Get<MonoBoolean>(instance, "b"), 1);
    EXPECT_EQ(ScriptingStringToCpp(Get<MonoString*>(instance, "s")), "abc");
    MonoArray* floats = Get<MonoArray*>(instance, "f");
    ASSERT_NE(floats, nullptr);
    ASSERT_EQ(mono_array_length(floats), 1u);
    EXPECT_EQ(mono_array_get(floats, float, 0), 1.5f);
    EXPECT_EQ(Get<int32_t>(instance, "p"), 42) << "not stored, so not read";
}

TEST_F(ScriptFieldSerialization, BaseClassFieldsComeFirst)
{
    MonoBehaviour& behaviour = Make("DerivedFields");
    Bytes expected = EngineFields(behaviour);
    expected.insert(expected.end(), kSerializedFieldsScriptBytes.begin(), kSerializedFieldsScriptBytes.end());
    AppendWord(expected, 6); // own
    EXPECT_EQ(Write(behaviour), expected);
}

TEST_F(ScriptFieldSerialization, NonPublicFieldsAreStoredWhenMarked)
{
    struct Case
    {
        const char* className;
        std::vector<uint32_t> storedWords;
    };
    const Case cases[] = {
        {"MarkedPrivateFields", {3, 5}},
        {"AllPrivateFields", {7, 8}},
    };
    for (const Case& c : cases)
    {
        MonoBehaviour& behaviour = Make(c.className);
        Bytes expected = EngineFields(behaviour);
        for (uint32_t word : c.storedWords)
            AppendWord(expected, word);
        EXPECT_EQ(Write(behaviour), expected) << c.className;
    }
}

TEST_F(ScriptFieldSerialization, BuiltInValueTypesUseTheEngineLayout)
{
    MonoBehaviour& behaviour = Make("ValueFields");
    Bytes expected = EngineFields(behaviour);
    Append(expected, {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40}); // position 1, 2, 3
    AppendWord(expected, 1);                                                                     // tints: 1 element
    Append(expected, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F});
    // A Bounds array and a short field are not stored.
    const Bytes written = Write(behaviour);
    EXPECT_EQ(written, expected);

    MonoObject* instance = behaviour.GetInstance();
    const float moved[3] = {7.0f, 8.0f, 9.0f};
    mono_field_set_value(instance, Field(instance, "position"), const_cast<float*>(moved));
    ASSERT_TRUE(Read(behaviour, written));
    float position[3] = {};
    mono_field_get_value(instance, Field(instance, "position"), position);
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[2], 3.0f);
}

// A layer mask is stored as the engine's 32-bit bit field, alone and in arrays.
TEST_F(ScriptFieldSerialization, LayerMasksAreStoredAsBitFields)
{
    MonoBehaviour& behaviour = Make("LayerFields");
    Bytes expected = EngineFields(behaviour);
    AppendWord(expected, 0x30);       // mask
    AppendWord(expected, 2);          // masks: 2 elements
    AppendWord(expected, 1);
    AppendWord(expected, 0xFFFFFFFF);
    const Bytes written = Write(behaviour);
    EXPECT_EQ(written, expected);

    MonoObject* instance = behaviour.GetInstance();
    Set<int32_t>(instance, "mask", 7);
    ASSERT_TRUE(Read(behaviour, written));
    EXPECT_EQ(Get<int32_t>(instance, "mask"), 0x30);
}

using FieldCurve = AnimationCurve<float>;

MonoObject* CurveObject(MonoObject* owner, const char* name)
{
    MonoObject* curve = nullptr;
    mono_field_get_value(owner, mono_class_get_field_from_name(mono_object_get_class(owner), name), &curve);
    return curve;
}

FieldCurve* NativeCurve(MonoObject* managedCurve)
{
    return managedCurve != nullptr
               ? static_cast<FieldCurve*>(reinterpret_cast<ScriptingNativeRecordHolder*>(managedCurve)->nativePointer)
               : nullptr;
}

void AppendFloat(Bytes& bytes, float value)
{
    uint32_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    AppendWord(bytes, word);
}

// m_Curve (count, then time, value, inSlope, outSlope per key), m_PreInfinity, m_PostInfinity.
void AppendCurve(Bytes& bytes, std::initializer_list<Keyframe<float>> keys, int32_t preCode, int32_t postCode)
{
    AppendWord(bytes, static_cast<uint32_t>(keys.size()));
    for (const Keyframe<float>& key : keys)
    {
        AppendFloat(bytes, key.time);
        AppendFloat(bytes, key.value);
        AppendFloat(bytes, key.inSlope);
        AppendFloat(bytes, key.outSlope);
    }
    AppendWord(bytes, static_cast<uint32_t>(preCode));
    AppendWord(bytes, static_cast<uint32_t>(postCode));
}

// A curve field stores its native curve; a null one is created first, arrays of curves are not stored.
TEST_F(ScriptFieldSerialization, CurveFieldsStoreTheirNativeCurve)
{
    MonoBehaviour& behaviour = Make("CurveFields");
    MonoObject* instance = behaviour.GetInstance();
    ASSERT_EQ(CurveObject(instance, "missing"), nullptr);
    Bytes expected = EngineFields(behaviour);
    AppendCurve(expected, {{0.0f, 1.0f, 0.0f, 2.0f}, {2.0f, 5.0f, 2.0f, 0.0f}}, kCurveInfinityClamp,
                kCurveInfinityClamp);                                  // ramp
    AppendCurve(expected, {}, kCurveInfinityClamp, kCurveInfinityClamp); // missing, created empty
    AppendCurve(expected, {}, kCurveInfinityClamp, kCurveInfinityClamp); // holder.curve, both created
    AppendWord(expected, 9);                                             // after
    EXPECT_EQ(Write(behaviour), expected);

    FieldCurve* created = NativeCurve(CurveObject(instance, "missing"));
    ASSERT_NE(created, nullptr) << "writing fills a null curve field";
    EXPECT_EQ(created->GetKeyCount(), 0);
    EXPECT_NE(NativeCurve(CurveObject(Get<MonoObject*>(instance, "holder"), "curve")), nullptr);
}

TEST_F(ScriptFieldSerialization, ReadCurvesEvaluateTheStoredKeysAndWrapModes)
{
    MonoBehaviour& behaviour = Make("CurveFields");
    MonoObject* instance = behaviour.GetInstance();
    Bytes stored = EngineFields(behaviour);
    AppendCurve(stored, {{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}, kCurveInfinityRepeat,
                kCurveInfinityPingPong);                                                // ramp
    AppendCurve(stored, {{0.0f, 4.0f, 0.0f, 0.0f}}, kCurveInfinityClamp, kCurveInfinityClamp); // missing
    AppendCurve(stored, {}, kCurveInfinityClamp, kCurveInfinityClamp);                        // holder.curve
    AppendWord(stored, 3);                                                                     // after
    MonoObject* ramp = CurveObject(instance, "ramp");
    NativeCurve(ramp)->Evaluate(1.0f); // a cached segment of the old keys must not survive the read
    SetObject(instance, "missing", nullptr);

    ASSERT_TRUE(Read(behaviour, stored));
    EXPECT_EQ(CurveObject(instance, "ramp"), ramp) << "a curve object stays in the instance";
    FieldCurve& read = *NativeCurve(ramp);
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetPreInfinityCode(), kCurveInfinityRepeat);
    EXPECT_EQ(read.GetPostInfinityCode(), kCurveInfinityPingPong);
    struct Sample
    {
        float time;
        float value;
    };
    const Sample samples[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {-0.25f, 0.75f}, {1.25f, 0.75f}};
    for (const Sample& sample : samples)
        EXPECT_FLOAT_EQ(read.Evaluate(sample.time), sample.value) << "at " << sample.time;
    FieldCurve* filled = NativeCurve(CurveObject(instance, "missing"));
    ASSERT_NE(filled, nullptr) << "reading creates the curve of a null field";
    EXPECT_FLOAT_EQ(filled->Evaluate(3.0f), 4.0f);
    EXPECT_EQ(Get<int32_t>(instance, "after"), 3) << "the fields after the curves line up";
}

// At the deepest level a curve field is still stored; the nested field after it ends the level.
TEST_F(ScriptFieldSerialization, CurveFieldsAreStoredAtTheNestingLimit)
{
    MonoBehaviour& behaviour = Make("CurveChain");
    Bytes expected = EngineFields(behaviour);
    constexpr int kDeepestLevel = 8;
    for (int depth = 1; depth <= kDeepestLevel; ++depth)
    {
        AppendWord(expected, 1); // marker
        AppendCurve(expected, {}, kCurveInfinityClamp, kCurveInfinityClamp);
    }
    for (int depth = 1; depth < kDeepestLevel; ++depth)
        AppendWord(expected, 2); // tail, written as the levels above the deepest close
    EXPECT_EQ(Write(behaviour), expected);
}

// The remap and type-tree passes also put a curve into a null field.
TEST_F(ScriptFieldSerialization, EveryPassFillsANullCurveField)
{
    struct Pass
    {
        const char* name;
        void (*run)(MonoBehaviour&);
    };
    const Pass passes[] = {
        {"remap", [](MonoBehaviour& behaviour) {
             PPtrRemapTransfer remap(0, false);
             behaviour.VirtualTransfer(remap);
         }},
        {"type tree", [](MonoBehaviour& behaviour) {
             TypeTree tree;
             GenerateTypeTree(behaviour, tree, 0);
         }},
    };
    for (const Pass& pass : passes)
    {
        MonoBehaviour& behaviour = Make("CurveFields");
        MonoObject* instance = behaviour.GetInstance();
        pass.run(behaviour);
        EXPECT_NE(NativeCurve(CurveObject(instance, "missing")), nullptr) << pass.name;
    }
}

TEST_F(ScriptFieldSerialization, TypeTreeDescribesCurveFields)
{
    MonoBehaviour& behaviour = Make("CurveFields");
    TypeTree tree;
    GenerateTypeTree(behaviour, tree, 0);
    std::vector<std::string> names;
    const TypeTree* ramp = nullptr;
    const TypeTree* holder = nullptr;
    for (const TypeTree& child : tree.m_Children)
    {
        names.push_back(child.m_Name);
        if (child.m_Name == "ramp")
            ramp = &child;
        if (child.m_Name == "holder")
            holder = &child;
    }
    const std::vector<std::string> expectedNames = {"m_GameObject", "m_Enabled", "m_Script", "m_Name",
                                                    "ramp",         "missing",   "holder",   "after"};
    EXPECT_EQ(names, expectedNames) << "an array of curves is not described";
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->m_Type, "AnimationCurve");
    EXPECT_EQ(ramp->m_MetaFlag & 0x900, 0x800u);
    std::vector<std::string> curveFields;
    for (const TypeTree& child : ramp->m_Children)
        curveFields.push_back(child.m_Name);
    EXPECT_EQ(curveFields, (std::vector<std::string>{"m_Curve", "m_PreInfinity", "m_PostInfinity"}));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->m_Type, "CurveHolder");
    ASSERT_EQ(holder->m_Children.size(), 1u);
    EXPECT_EQ(holder->m_Children.front().m_Type, "AnimationCurve");
}

TEST_F(ScriptFieldSerialization, TypeTreeDescribesTheScriptFields)
{
    MonoBehaviour& behaviour = Make("SerializedFields");
    TypeTree tree;
    GenerateTypeTree(behaviour, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoBehaviour");
    std::vector<const TypeTree*> children;
    for (const TypeTree& child : tree.m_Children)
        children.push_back(&child);
    ASSERT_EQ(children.size(), 8u);
    const char* const engineNames[] = {"m_GameObject", "m_Enabled", "m_Script", "m_Name"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(children[static_cast<size_t>(i)]->m_Name, engineNames[i]);

    struct Expected
    {
        const char* name;
        const char* type;
        uint32_t flags;
    };
    const Expected fields[] = {{"a", "int", 0x800}, {"b", "UInt8", 0x900 | kAlignBytesFlag}, {"s", "string", 0x800},
                               {"f", "vector", 0x800}};
    for (int i = 0; i < 4; ++i)
    {
        const TypeTree& node = *children[static_cast<size_t>(4 + i)];
        EXPECT_EQ(node.m_Name, fields[i].name);
        EXPECT_EQ(node.m_Type, fields[i].type) << fields[i].name;
        EXPECT_EQ(node.m_MetaFlag & (0x900 | kAlignBytesFlag), fields[i].flags) << fields[i].name;
    }
    const TypeTree& array = children[7]->m_Children.front();
    EXPECT_EQ(array.m_Name, "Array");
    ASSERT_EQ(array.m_Children.size(), 2u);
    EXPECT_EQ(array.m_Children.front().m_Name, "size");
    EXPECT_EQ(array.m_Children.back().m_Name, "data");
    EXPECT_EQ(array.m_Children.back().m_Type, "float");
}

TEST_F(ScriptFieldSerialization, RichFieldsFollowTheirTypeRules)
{
    MonoBehaviour& behaviour = Make("RichFields");
    LogRecorder log;
    Bytes expected = EngineFields(behaviour);
    Append(expected, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x40}); // d = 2.5, 8 bytes
    AppendWord(expected, 0);                                             // nullString stored as ""
    Append(expected, {0x02, 0x00, 0x00, 0x00});                          // e = Third, byte enum, aligned
    AppendWord(expected, 0);                                             // list: null becomes an empty list
    AppendWord(expected, 0);                                             // nullArray: no elements
    AppendWord(expected, 0);                                             // other.m_FileID: null
    AppendWord(expected, 0);                                             // other.m_PathID
    AppendWord(expected, 1);                                             // nested.x; nested.child is its own class
    AppendWord(expected, 2);                                             // nestedArray: 2 elements
    AppendWord(expected, 1);                                             //   [0].x, created for the null slot
    AppendWord(expected, 1);                                             //   [1].x
    AppendWord(expected, 2);                                             // names: 2 elements
    AppendWord(expected, 1);                                             //   "x"
    Append(expected, {'x', 0x00, 0x00, 0x00});
    AppendWord(expected, 0);                                             //   null as ""
    AppendWord(expected, 2);                                             // flags: 2 elements
    Append(expected, {0x01, 0x00, 0x00, 0x00});                          //   true, false, aligned
    AppendWord(expected, 0);                                             // others: null reference array
    EXPECT_EQ(Write(behaviour), expected);
    EXPECT_EQ(log.Containing("Unsupported enum type: wide").size(), 1u);

    MonoObject* instance = behaviour.GetInstance();
    EXPECT_NE(Get<MonoObject*>(instance, "list"), nullptr) << "a null list is an empty list after writing";
    EXPECT_EQ(Get<MonoArray*>(instance, "nullArray"), nullptr) << "a null array stays null after writing";
    MonoArray* nested = Get<MonoArray*>(instance, "nestedArray");
    EXPECT_NE(mono_array_get(nested, MonoObject*, 1), nullptr) << "null slots are filled by writing";

    ASSERT_TRUE(Read(behaviour, expected));
    MonoArray* readArray = Get<MonoArray*>(instance, "nullArray");
    ASSERT_NE(readArray, nullptr) << "a read array is never null";
    EXPECT_EQ(mono_array_length(readArray), 0u);
    EXPECT_EQ(ScriptingStringToCpp(Get<MonoString*>(instance, "nullString")), "");
    EXPECT_EQ(Get<MonoArray*>(instance, "nestedArray"), nested) << "a nested array of the same length is kept";
}

TEST_F(ScriptFieldSerialization, ReferencesRoundTripAndWrongClassesReadAsNull)
{
    MonoBehaviour& behaviour = Make("RichFields");
    MonoBehaviour& target = Make("LifecycleRecorder");
    MonoBehaviour& stranger = Make("InvokeRecorder");
    MonoObject* instance = behaviour.GetInstance();
    SetObject(instance, "other", target.GetInstance());
    const Bytes stored = Write(behaviour);

    SetObject(instance, "other", nullptr);
    ASSERT_TRUE(Read(behaviour, stored));
    EXPECT_EQ(Get<MonoObject*>(instance, "other"), target.GetInstance());

    // The same bytes naming a script of another class.
    Bytes foreign = stored;
    const size_t referenceOffset = EngineFields(behaviour).size() + 8 + 4 + 4 + 4 + 4;
    uint32_t targetID = 0;
    std::memcpy(&targetID, &foreign[referenceOffset], sizeof(targetID));
    ASSERT_EQ(static_cast<int>(targetID), target.GetInstanceID());
    const uint32_t strangerID = static_cast<uint32_t>(stranger.GetInstanceID());
    std::memcpy(&foreign[referenceOffset], &strangerID, sizeof(strangerID));
    ASSERT_TRUE(Read(behaviour, foreign));
    EXPECT_EQ(Get<MonoObject*>(instance, "other"), nullptr);
}

// Sends one instance ID to another and records what it was asked.
class ReplacingFunctor : public GenerateIDFunctor
{
public:
    ReplacingFunctor(int from, int to) : m_From(from), m_To(to) {}
    int GenerateInstanceID(int oldInstanceID, uint32_t metaFlags) override
    {
        seen.push_back({oldInstanceID, metaFlags});
        return oldInstanceID == m_From ? m_To : oldInstanceID;
    }
    std::vector<std::pair<int, uint32_t>> seen;

private:
    int m_From;
    int m_To;
};

TEST_F(ScriptFieldSerialization, RemapPassReplacesReferencesWhenItWritesBack)
{
    MonoBehaviour& behaviour = Make("RichFields");
    MonoBehaviour& first = Make("LifecycleRecorder");
    MonoBehaviour& second = Make("LifecycleRecorder");
    MonoObject* instance = behaviour.GetInstance();
    SetObject(instance, "other", first.GetInstance());

    ReplacingFunctor functor(first.GetInstanceID(), second.GetInstanceID());
    PPtrRemapTransfer dryRun(0, false);
    dryRun.SetGenerateIDFunctor(&functor);
    behaviour.VirtualTransfer(dryRun);
    EXPECT_EQ(Get<MonoObject*>(instance, "other"), first.GetInstance());
    const std::pair<int, uint32_t> scriptReference{first.GetInstanceID(), kScriptFieldMetaFlags};
    EXPECT_EQ(std::count(functor.seen.begin(), functor.seen.end(), scriptReference), 1);

    PPtrRemapTransfer writeBack(0, true);
    writeBack.SetGenerateIDFunctor(&functor);
    behaviour.VirtualTransfer(writeBack);
    EXPECT_EQ(Get<MonoObject*>(instance, "other"), second.GetInstance());
    MonoArray* others = Get<MonoArray*>(instance, "others");
    ASSERT_NE(others, nullptr) << "a null reference array is written back as an empty one";
    EXPECT_EQ(mono_array_length(others), 0u);
}

TEST_F(ScriptFieldSerialization, CorruptNestedArrayCountIsNotAllocated)
{
    MonoBehaviour& behaviour = Make("RichFields");
    Bytes stored = Write(behaviour);
    const size_t countOffset = EngineFields(behaviour).size() + 8 + 4 + 4 + 4 + 4 + 8 + 4;
    uint32_t count = 0;
    std::memcpy(&count, &stored[countOffset], sizeof(count));
    ASSERT_EQ(count, 2u);
    const uint32_t huge = 0x7FFFFFFF;
    std::memcpy(&stored[countOffset], &huge, sizeof(huge));
    EXPECT_FALSE(Read(behaviour, stored));
}

TEST_F(ScriptFieldSerialization, BehaviourWithoutInstanceStoresItsEngineFieldsOnly)
{
    MonoBehaviour& behaviour = AddScriptAsLoaded(MakeGameObject("broken"), "NotAScript");
    ASSERT_EQ(behaviour.GetInstance(), nullptr);
    EXPECT_EQ(Write(behaviour), EngineFields(behaviour));
}

TEST(ScriptingClassToClassID, ScriptsMapToTheScriptComponentAndOthersToNothing)
{
    EXPECT_EQ(ScriptingClassToClassID(ScriptingTest::TestClass("LifecycleRecorder")), MonoBehaviour::kClassID);
    EXPECT_EQ(ScriptingClassToClassID(ScriptingTest::TestClass("ScriptableThing")), MonoBehaviour::kClassID);
    EXPECT_EQ(ScriptingClassToClassID(ScriptingTest::TestClass("Inner")), -1);
    EXPECT_EQ(ScriptingClassToClassID(mono_get_string_class()), -1);
}
}
