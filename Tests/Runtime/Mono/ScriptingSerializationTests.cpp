#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
// Objects serialize through their virtual entry points.
std::vector<uint8_t> WriteObject(Object& object)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    BinaryWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(writer);
    object.VirtualTransfer(transfer);
    EXPECT_TRUE(transfer.GetCachedWriter().CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

size_t ReadObject(Object& object, const std::vector<uint8_t>& source)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(source.data(), source.data() + source.size());
    MemoryCacheReader reader(bytes);
    BinaryReadTransfer transfer;
    transfer.GetCachedReader().InitRead(reader, 0, bytes.size());
    object.VirtualTransfer(transfer);
    return transfer.GetCachedReader().End();
}

template<class T>
T* NewObject()
{
    return static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemDefault, CreateLocked));
}
}

TEST(MonoManagerSerialization, ScriptsInInstanceIDOrderThenAssemblyNames)
{
    MonoManager* manager = NewObject<MonoManager>();
    MonoScript* first = NewObject<MonoScript>();
    MonoScript* second = NewObject<MonoScript>();
    manager->RegisterMonoScript(second);
    manager->RegisterMonoScript(first);
    manager->GetAssemblyNames() = {"Eng.dll", "A"};
    const int low = std::min(first->GetInstanceID(), second->GetInstanceID());
    const int high = std::max(first->GetInstanceID(), second->GetInstanceID());

    const std::vector<uint8_t> expected = {
        LE32(2),                                  // m_Scripts: size, then the references in instance-ID order,
        LE32(low), LE32(0), LE32(high), LE32(0),  // each two words with the instance ID first outside files
        LE32(2),                                  // m_AssemblyNames: size
        LE32(7), 'E', 'n', 'g', '.', 'd', 'l', 'l', 0, // "Eng.dll", aligned to 4
        LE32(1), 'A', 0, 0, 0,                    // "A", aligned to 4
    };
    EXPECT_EQ(WriteObject(*manager), expected);

    MonoManager* read = NewObject<MonoManager>();
    MonoScript* stale = NewObject<MonoScript>();
    read->RegisterMonoScript(stale);
    EXPECT_EQ(ReadObject(*read, expected), expected.size());
    EXPECT_EQ(read->GetAssemblyNames(), (std::vector<std::string>{"Eng.dll", "A"}));
    ASSERT_EQ(read->GetScripts().size(), 2u) << "reading replaces the set";
    EXPECT_EQ(read->GetScripts().begin()->GetInstanceID(), low);

    for (Object* object : std::initializer_list<Object*>{manager, read, first, second, stale})
        Object::Delete(object);
}

TEST(MonoScriptSerialization, NamesAreAlignedAfterEachString)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetName("S");
    script->SetExecutionOrder(-3);
    script->SetClassNames("Ab", "", "x.dll");

    const std::vector<uint8_t> expected = {
        LE32(1), 'S', 0, 0, 0,              // m_Name
        LE32(0),                            // m_Script
        LE32(0),                            // m_PathName
        LE32(uint32_t(-3)),                 // m_ExecutionOrder
        LE32(0),                            // m_PropertiesHash
        LE32(2), 'A', 'b', 0, 0,            // m_ClassName, aligned
        LE32(0),                            // m_Namespace
        LE32(5), 'x', '.', 'd', 'l', 'l', 0, 0, 0, // m_AssemblyName, aligned
        0,                                  // m_IsEditorScript
    };
    EXPECT_EQ(WriteObject(*script), expected);

    MonoScript* read = NewObject<MonoScript>();
    EXPECT_EQ(ReadObject(*read, expected), expected.size());
    EXPECT_EQ(read->GetExecutionOrder(), -3);
    EXPECT_EQ(read->GetScriptFullClassName(), "Ab");
    EXPECT_EQ(read->GetAssemblyName(), "x.dll");
    Object::Delete(script);
    Object::Delete(read);
}
