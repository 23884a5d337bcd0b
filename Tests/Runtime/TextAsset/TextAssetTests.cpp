#include "Runtime/TextAsset/TextAsset.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Serialize/LoadingTestFixture.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
class TextAssetTest : public LoadingTest
{
protected:
    TextAsset& Create()
    {
        Object* object = CreateObjectFromClassID(TextAsset::kClassID, 0, kMemTextAsset, CreateLocked);
        EXPECT_NE(object, nullptr);
        return *static_cast<TextAsset*>(object);
    }
};

TEST_F(TextAssetTest, CheckedTextKeepsValidUTF8AndDropsHighBytesOtherwise)
{
    TextAsset& asset = Create();
    const struct
    {
        std::string text;
        bool keepAll;
        std::string stored;
    } cases[] = {
        {"a\xE9" "b", false, "ab"},
        {"a\xE9" "b", true, "a\xE9" "b"},
        {"caf\xC3\xA9", false, "caf\xC3\xA9"},
        {"\xF0\x9F\x99\x82!", false, "\xF0\x9F\x99\x82!"},
        {"\xC0\xAF", false, ""},         // overlong '/'
        {"x\xED\xA0\x80y", false, "xy"}, // surrogate
        {"\x7F~", false, "\x7F~"},       // valid UTF-8 is kept whole
        {"\xFF\x7F~", false, "~"},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(asset.SetScriptChecked(c.text, c.keepAll));
        EXPECT_EQ(asset.GetScript(), c.stored);
    }
    EXPECT_TRUE(asset.SetScriptFromText("a\xE9"));
    EXPECT_EQ(asset.GetScript(), "a");
    EXPECT_EQ(asset.GetDeclaredName(), "");
}

TEST_F(TextAssetTest, BinaryLayoutAndTypeTree)
{
    TextAsset& asset = Create();
    asset.SetName("n");
    asset.SetScript("hello");
    asset.SetPathName("p/q");
    const std::vector<uint8_t> expected = {
        LE32(1), 'n', 0, 0, 0,                   // m_Name, aligned
        LE32(5), 'h', 'e', 'l', 'l', 'o', 0, 0, 0, // m_Script, aligned
        LE32(3), 'p', '/', 'q', 0,               // m_PathName, aligned
    };
    EXPECT_EQ(WriteToBytes(asset), expected);

    TextAsset& copy = Create();
    EXPECT_EQ(ReadFromBytes(copy, expected), expected.size());
    EXPECT_EQ(copy.GetName(), "n");
    EXPECT_EQ(copy.GetScript(), "hello");
    EXPECT_EQ(copy.GetPathName(), "p/q");

    TypeTree tree = BuildTypeTree(asset);
    EXPECT_EQ(tree.m_Type, "TextAsset");
    ASSERT_EQ(tree.m_Children.size(), 3u);
    const TypeTree* script = TypeTree::FindChild(tree, "m_Script");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->m_Type, "string");
    EXPECT_EQ(script->m_MetaFlag & kTransferPPtrSubfield, uint32_t(kTransferPPtrSubfield));
    const TypeTree* pathName = TypeTree::FindChild(tree, "m_PathName");
    ASSERT_NE(pathName, nullptr);
    EXPECT_EQ(pathName->m_Type, "string");
}

TEST_F(TextAssetTest, LoadsFromABuiltFile)
{
    BuildBundle(R"({"files": [{"path": "sharedassets1.assets", "objects": [
        {"id": 4, "class": "TextAsset", "name": "notes", "script": "line one\nline two", "pathName": "Assets/notes.txt"}]}]})");
    auto* asset = Load<TextAsset>("sharedassets1.assets", 4);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetName(), "notes");
    EXPECT_EQ(asset->GetScript(), "line one\nline two");
    EXPECT_EQ(asset->GetPathName(), "Assets/notes.txt");
}
} // namespace
