// The global shader state and property blocks driven from script: property
// IDs, global values, keywords, texture environments and block records.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Bindings/MaterialPropertyBlockBindings.h"
#include "Runtime/Bindings/ShaderPropertyNames.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

using namespace ScriptingTest;

namespace
{
int ScriptPropertyID(MonoString* name)
{
    void* arguments[] = {name};
    MonoObject* result = CallStatic("ShaderScenarios", "PropertyID", arguments);
    return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -2;
}

int ScriptPropertyID(const std::string& name)
{
    return ScriptPropertyID(CppStringToScripting(name.c_str()));
}

FastPropertyName Name(const char* text)
{
    return FastPropertyName(text);
}

void SetKeyword(const char* keyword, bool enable)
{
    MonoBoolean flag = enable ? 1 : 0;
    void* arguments[] = {CppStringToScripting(keyword), &flag};
    CallStatic("ShaderScenarios", "SetKeyword", arguments);
}

TEST(ShaderPropertyIDs, ScriptIDsAreTheShaderSystemsNames)
{
    EXPECT_EQ(ScriptPropertyID(nullptr), -1) << "null names no property";
    const int first = ScriptPropertyID("_ScriptOnlyName");
    EXPECT_NE(first, -1);
    EXPECT_EQ(ScriptPropertyID("_ScriptOnlyName"), first) << "the same name keeps its ID";
    EXPECT_EQ(first, Name("_ScriptOnlyName").index);
    EXPECT_NE(ScriptPropertyID("_ScriptOtherName"), first);
    EXPECT_STREQ(Name("_ScriptOnlyName").GetName(), "_ScriptOnlyName");

    // Past the fast path: non-ASCII text and names of 256 characters or more.
    const std::string accented = "_Teint\xc3\xa9";
    EXPECT_EQ(ScriptPropertyID(accented), Name(accented.c_str()).index);
    const std::string longName(300, 'p');
    EXPECT_EQ(ScriptPropertyID(longName), Name(longName.c_str()).index);
}

// Scripts pass the same names every frame: once a name has its ID, turning
// it into the ID again must not touch the heap, whatever the kind of name.
TEST(ShaderPropertyIDs, AKnownNameReachesItsIDWithoutHeapAllocations)
{
    const char* const names[] = {
        "_Short",                                   // fits a string's own storage
        "_ScriptNameLongerThanAnyInlineString",     // would need a heap block as a string
        "_Time",                                    // built-in vector
        "_Projector",                               // built-in matrix
    };
    for (const char* text : names)
    {
        MonoString* name = CppStringToScripting(text);
        const int id = ScriptingStringToPropertyID(name);
        const uint64_t before = GetMemoryManager().GetHeapAllocationTotal();
        int again = 0;
        for (int call = 0; call < 8; ++call)
            again = ScriptingStringToPropertyID(name);
        EXPECT_EQ(GetMemoryManager().GetHeapAllocationTotal(), before) << text;
        EXPECT_EQ(again, id) << text;
        EXPECT_EQ(id, Name(text).index) << text;
    }
}

TEST(ShaderPropertyIDs, BuiltinNamesKeepTheirTags)
{
    const int time = ScriptPropertyID("_Time");
    EXPECT_EQ(static_cast<unsigned>(time) & kBuiltinPropertyTagMask, kBuiltinPropertyVectorTag);
    EXPECT_EQ(time, Name("_Time").index);
    const int projector = ScriptPropertyID("_Projector");
    EXPECT_EQ(static_cast<unsigned>(projector) & kBuiltinPropertyTagMask, kBuiltinPropertyMatrixTag);
}

TEST(ShaderGlobals, ScriptValuesLandInTheGlobalSheet)
{
    float value = 3.5f;
    void* arguments[] = {CppStringToScripting("_ScriptGlobal"), &value};
    CallStatic("ShaderScenarios", "SetGlobals", arguments);

    const Vantrel::PropertySheet& global = Vantrel::GetGlobalProperties();
    EXPECT_EQ(global.GetFloat(Name("_ScriptGlobal")), 3.5f);
    const Vector4f color = global.GetVector(Name("_ScriptGlobalColor"));
    EXPECT_EQ(std::vector<float>({color.x, color.y, color.z, color.w}), std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}))
        << "colours go in unchanged";
    const Vector4f vector = global.GetVector(Name("_ScriptGlobalVector"));
    EXPECT_EQ(std::vector<float>({vector.x, vector.y, vector.z, vector.w}), std::vector<float>({1, 2, 3, 4}));
    const Matrix4x4f* matrix = global.GetMatrix(Name("_ScriptGlobalMatrix"));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->Get(0, 3), 3.5f) << "row 0, column 3 as the script wrote it";
    EXPECT_EQ(matrix->Get(3, 0), 0.0f);
}

TEST(ShaderGlobals, TextureEnvironmentsChangeOnlyWhenTheGlobalSheetHasThem)
{
    Vantrel::PropertySheet& global = Vantrel::GetGlobalProperties();
    global.GetOrCreateTextureProperty(Name("_ScriptCube"));
    Matrix4x4f scroll;
    scroll.SetIdentity();
    scroll.Get(0, 3) = 0.5f;
    global.SetMatrix(Name("_ScriptScroll"), scroll);

    int mode = kTexGenCubeReflect;
    void* texGen[] = {CppStringToScripting("_ScriptCube"), &mode};
    CallStatic("ShaderScenarios", "SetTexGen", texGen);
    EXPECT_EQ(global.GetTexEnv(Name("_ScriptCube"))->GetTexGen(), kTexGenCubeReflect);

    void* matrixName[] = {CppStringToScripting("_ScriptCube"), CppStringToScripting("_ScriptScroll")};
    CallStatic("ShaderScenarios", "SetTextureMatrixName", matrixName);
    Matrix4x4f drawn;
    bool identity = true;
    global.GetTexEnv(Name("_ScriptCube"))->GetMatrix(nullptr, drawn, identity);
    EXPECT_FALSE(identity);
    EXPECT_EQ(drawn.Get(0, 3), 0.5f) << "the texture is placed by the named global matrix";

    void* absent[] = {CppStringToScripting("_ScriptNoTexture"), &mode};
    CallStatic("ShaderScenarios", "SetTexGen", absent);
    void* absentMatrix[] = {CppStringToScripting("_ScriptNoTexture"), CppStringToScripting("_ScriptScroll")};
    CallStatic("ShaderScenarios", "SetTextureMatrixName", absentMatrix);
    EXPECT_EQ(global.GetTexEnv(Name("_ScriptNoTexture")), nullptr) << "no environment is made for an unknown name";
}

TEST(ShaderKeywordsFromScript, BitsFollowTheKeywordIndex)
{
    // Fill the registry up to index 40 so the script's keyword gets it.
    int index = GetOrCreateShaderKeyword("SCRIPT_FILL");
    for (int i = 0; index < 39; ++i)
        index = GetOrCreateShaderKeyword(("SCRIPT_FILL_" + std::to_string(i)).c_str());
    ASSERT_EQ(index, 39);
    SetEnabledShaderKeywords(0);
    SetKeyword("SCRIPT_FORTY", true);
    ASSERT_EQ(GetOrCreateShaderKeyword("SCRIPT_FORTY"), 40);
    EXPECT_EQ(GetEnabledShaderKeywords(), ShaderKeywordMask(1) << 40) << "bit 8 of the second word";
    SetKeyword("SCRIPT_FORTY", false);
    EXPECT_EQ(GetEnabledShaderKeywords(), 0u);
}

TEST(ShaderKeywordsFromScript, TheSixtyFifthKeywordChangesNothing)
{
    for (int i = 0; GetOrCreateShaderKeyword(("SCRIPT_FULL_" + std::to_string(i)).c_str()) < kMaxShaderKeywords; ++i)
    {
    }
    SetEnabledShaderKeywords(0x5);
    SetKeyword("SCRIPT_ONE_TOO_MANY", true);
    EXPECT_EQ(GetEnabledShaderKeywords(), 0x5u);
    SetKeyword("SCRIPT_ONE_TOO_MANY", false);
    EXPECT_EQ(GetEnabledShaderKeywords(), 0x5u);
    SetEnabledShaderKeywords(0);
}

struct BlockRecord
{
    int name;
    int rows;
    int columns;
    int offset;
    bool operator==(const BlockRecord&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BlockRecord& record)
{
    return out << "{" << record.name << ", " << record.rows << "x" << record.columns << " at " << record.offset << "}";
}

TEST(ScriptPropertyBlock, RecordsInCallOrderWithTheirValues)
{
    MonoObject* managed = CallStatic("ShaderScenarios", "FilledBlock", nullptr);
    ASSERT_NE(managed, nullptr);
    const MaterialPropertyBlock* block = ScriptingObjectToPropertyBlock(managed);
    ASSERT_NE(block, nullptr);

    std::vector<BlockRecord> records;
    for (const MaterialPropertyBlock::Property& property : block->GetProperties())
    {
        EXPECT_EQ(property.arraySize, 1);
        records.push_back({property.name.index, property.rows, property.columns, property.offset});
    }
    const std::vector<BlockRecord> expected = {{Name("_Glow").index, 1, 1, 0},
                                               {Name("_Glow").index, 1, 1, 1},
                                               {Name("_Wind").index, 1, 4, 2},
                                               {Name("_Tint").index, 1, 4, 6},
                                               {Name("_Frame").index, 4, 4, 10}};
    EXPECT_EQ(records, expected) << "a repeated name appends a second record";

    const float* values = block->GetBufferBegin();
    EXPECT_EQ(std::vector<float>(values, values + 10), std::vector<float>({1, 2, 1, 2, 3, 4, 0.5f, 0.25f, 0.125f, 1}))
        << "the colour unchanged";
    Matrix4x4f frame;
    std::copy(values + 10, values + 26, frame.m_Data);
    EXPECT_EQ(frame.Get(1, 3), 7.0f) << "the matrix column-major";
    EXPECT_EQ(frame.Get(3, 1), 0.0f);

    void* arguments[] = {managed};
    CallStatic("ShaderScenarios", "ClearBlock", arguments);
    EXPECT_TRUE(block->GetProperties().empty());
    EXPECT_EQ(std::string(CallStaticForString("ShaderScenarios", "AddToBlock", arguments)), "added");
    EXPECT_EQ(block->GetProperties().size(), 1u) << "a cleared block takes new records";
}

TEST(ScriptPropertyBlock, AReleasedBlockRaisesInsteadOfReachingFreedMemory)
{
    MonoObject* managed = CallStatic("ShaderScenarios", "FilledBlock", nullptr);
    ASSERT_NE(managed, nullptr);
    MaterialPropertyBlock_DestroyBlock(managed);
    EXPECT_EQ(ScriptingObjectToPropertyBlock(managed), nullptr);
    void* arguments[] = {managed};
    EXPECT_EQ(CallStaticForString("ShaderScenarios", "AddToBlock", arguments).rfind("System.NullReferenceException|", 0),
              0u);
    MaterialPropertyBlock_DestroyBlock(managed);  // the finalizer's later release finds nothing to free
    EXPECT_EQ(ScriptingObjectToPropertyBlock(managed), nullptr);
}
}
