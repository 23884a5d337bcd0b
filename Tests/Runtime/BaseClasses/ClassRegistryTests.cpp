#include "Runtime/BaseClasses/ClassRegistry.h"

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Support/LogRecorder.h"

// A class with code of its own, taking over its listed ID.
class TextAsset : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49, false)
public:
    explicit TextAsset(MemoryLabel label) : NamedObject(label) {}
};
ZORVO_IMPLEMENT_OBJECT_CLASS(TextAsset, "Tests/Runtime/BaseClasses/ClassRegistryTests")

namespace
{
int s_InitCalls = 0;
int s_CleanupCalls = 0;
void CountInit() { ++s_InitCalls; }
void CountCleanup() { ++s_CleanupCalls; }

using ClassRegistryTests = ObjectSystemFixture;

TEST_F(ClassRegistryTests, EveryListedClassIsRegisteredWithItsNameBaseAndAbstractFlag)
{
    size_t count = 0;
    const ClassListEntry* list = GetClassList(count);
    ASSERT_EQ(count, 129u);
    for (size_t i = 0; i < count; ++i)
    {
        const ClassInfo* info = Object::GetClassInfo(list[i].classID);
        ASSERT_NE(info, nullptr) << list[i].name;
        EXPECT_EQ(info->className, list[i].name);
        EXPECT_EQ(info->isAbstract, list[i].isAbstract) << list[i].name;
        EXPECT_EQ(info->base != nullptr ? info->base->classID : -1, list[i].baseClassID) << list[i].name;
        EXPECT_EQ(Object::StringToClassID(list[i].name), list[i].classID);
        EXPECT_TRUE(Object::IsDerivedFromClassID(list[i].classID, list[i].classID));
        EXPECT_TRUE(Object::IsDerivedFromClassID(list[i].classID, 0)) << list[i].name;
    }
    EXPECT_EQ(GetMaximumClassID(), 221u);
}

struct DerivationCase
{
    int derived;
    int base;
    bool expected;
};

TEST_F(ClassRegistryTests, DerivationFollowsBaseChains)
{
    const DerivationCase cases[] = {
        {28, 130, true},  // Texture2D is a NamedObject
        {130, 28, false}, // but not the other way round
        {89, 27, true},   // Cubemap -> Texture2D -> Texture
        {185, 21, true},  // ProceduralMaterial -> Material
        {4, 2, true},     // Transform -> Component
        {4, 18, true},    // Transform -> EditorExtension
        {4, 9, false},    // Transform is no manager
        {78, 6, true},    // TagManager -> GlobalGameManager
        {29, 3, true},    // Scene -> LevelGameManager
        {29, 6, false},   // Scene is no global manager
        {7, 0, false},    // 7 is no class
        {0, 7, false},
    };
    for (const DerivationCase& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST_F(ClassRegistryTests, ClassIDsOutsideTheMatrixDeriveFromNothing)
{
    // Class IDs read from files can be anything a 16-bit field holds.
    const int outside[] = {221, 300, 65535, -1, -2147483647 - 1};
    for (int classID : outside)
    {
        EXPECT_FALSE(Object::IsDerivedFromClassID(classID, 0)) << classID;
        EXPECT_FALSE(Object::IsDerivedFromClassID(0, classID)) << classID;
        EXPECT_FALSE(Object::IsDerivedFromClassID(classID, classID)) << classID;
    }
}

TEST_F(ClassRegistryTests, FindAllDerivedClassesListsInAscendingOrder)
{
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(56, concrete, true);
    EXPECT_EQ(concrete, (std::vector<int>{64, 65, 135, 136, 140, 143, 146, 154}));

    std::vector<int> all;
    Object::FindAllDerivedClasses(56, all, false);
    EXPECT_EQ(all, (std::vector<int>{56, 64, 65, 135, 136, 140, 143, 146, 154}));
}

TEST_F(ClassRegistryTests, NameAndBaseQueries)
{
    EXPECT_EQ(Object::StringToClassID("Scene"), 29);
    EXPECT_EQ(Object::StringToClassID(std::string("Scene")), 29);
    EXPECT_EQ(Object::StringToClassID("Zorvo::Scene"), -1);
    EXPECT_EQ(Object::StringToClassID("scene"), -1);
    EXPECT_EQ(Object::ClassIDToString(7), "");
    EXPECT_EQ(Object::ClassIDToString(185), "ProceduralMaterial");
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    EXPECT_EQ(Object::GetSuperClassID(185), 21);
    EXPECT_EQ(Object::GetSuperClassID(7), 0);
    EXPECT_EQ(Object::GetClassInfo(7), nullptr);
}

TEST_F(ClassRegistryTests, AbstractAndCodelessClassesProduceNothingAndTakeNoID)
{
    EXPECT_EQ(CreateObjectFromClassID(9, 0, kMemBaseObject, CreateLocked), nullptr);   // GameManager, abstract
    EXPECT_EQ(CreateObjectFromClassID(28, 0, kMemBaseObject, CreateLocked), nullptr);  // Texture2D, no code here
    EXPECT_EQ(CreateObjectFromClassID(7, 0, kMemBaseObject, CreateLocked), nullptr);   // no such class
    EXPECT_EQ(CreateObjectFromClassID(-5, 0, kMemBaseObject, CreateLocked), nullptr);

    Object* object = CreateObjectFromClassID(18, 0, kMemBaseObject, CreateLocked);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetInstanceID(), -12) << "the failed creations must not have used IDs";
    Object::Delete(object);
}

TEST_F(ClassRegistryTests, OwnRegistrationReplacesTheListedStandInWithoutError)
{
    for (const bool ownFirst : {true, false})
    {
        SCOPED_TRACE(ownFirst ? "own registration first" : "own registration last");
        ResetAll();
        LogRecorder logs;
        if (ownFirst)
            RegisterClass_TextAsset();
        RegisterAllClasses();
        if (!ownFirst)
            RegisterClass_TextAsset();
        InitializeAllClasses();
        EXPECT_TRUE(logs.Logs().empty());

        Object* asset = CreateObjectFromClassID(49, 0, kMemBaseObject, CreateLocked);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->GetClassID(), 49);
        EXPECT_EQ(Object::GetClassName(*asset), "TextAsset");
        EXPECT_EQ(Object::GetClassInfo(49)->size, static_cast<int>(sizeof(TextAsset)));
        EXPECT_TRUE(Object::IsDerivedFrom(*asset, 130));
        EXPECT_FALSE(Object::IsDerivedFrom(*asset, 9));
        Object::Delete(asset);
    }
}

TEST_F(ClassRegistryTests, SecondCallbackSetReportsAndWins)
{
    ResetAll();
    LogRecorder logs;
    s_InitCalls = 0;
    s_CleanupCalls = 0;
    Object::RegisterClassCallbacks(18, &EditorExtension::RegisterClass, nullptr, nullptr);
    Object::RegisterClassCallbacks(18, &EditorExtension::RegisterClass, CountInit, CountCleanup);
    const std::vector<RecordedLog> errors =
        logs.WithMessage("ClassID: 18 is already registered. ClassID's have to be unique");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mode, 0x8011);
    EXPECT_EQ(errors[0].file, "Runtime/BaseClasses/BaseObject");

    InitializeAllClasses();
    Object::CallClassInitFunctions();
    EXPECT_EQ(s_InitCalls, 1);
    Object::CallClassCleanupFunctions();
    EXPECT_EQ(s_CleanupCalls, 1);
}

TEST_F(ClassRegistryTests, ClassIDAboveTheCeilingReportsTooLowMaximum)
{
    ResetAll();
    LogRecorder logs;
    RegisterAllClasses();
    Object::RegisterClassCallbacks(300, CountInit, nullptr, nullptr);
    Object::RegisterClassCallbacks(301, []() { Object::RegisterClassInfo(300, 18, "Beyond", 8, nullptr, false); },
                                   nullptr, nullptr);
    InitializeAllClasses();
    const std::vector<RecordedLog> errors = logs.WithMessage(
        "Predefined maximum classID is too low. Please change RegisterMaximumClassID in RegisterAllClasses to the "
        "highest possible classID used in a player + 1.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].mode, 0x8011);
    // The matrix keeps the set ceiling; the class beyond it is outside.
    EXPECT_EQ(GetMaximumClassID(), 221u);
    EXPECT_FALSE(Object::IsDerivedFromClassID(300, 18));
    EXPECT_TRUE(Object::IsDerivedFromClassID(28, 130));
}

TEST_F(ClassRegistryTests, UnsetCeilingIsHighestClassPlusOne)
{
    ResetAll();
    Object::RegisterClassCallbacks(18, &EditorExtension::RegisterClass, nullptr, nullptr);
    InitializeAllClasses();
    EXPECT_EQ(GetMaximumClassID(), 19u);
    EXPECT_TRUE(Object::IsDerivedFromClassID(18, 0));
    EXPECT_FALSE(Object::IsDerivedFromClassID(18, 9));
}
}
