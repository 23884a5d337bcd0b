// A text asset read from script: text up to the first zero byte and only
// when valid UTF-8, bytes always whole, and the text as its string form.

#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Bindings/TextAssetBindings.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/TextAsset/TextAsset.h"

namespace
{
// Before main, so the environment's registration of all classes includes it.
const bool s_TextAssetRegistered = [] {
    RegisterClass_TextAsset();
    return true;
}();

struct TextAssetCase
{
    std::string content;
    std::string text;
};

class TextAssetFromScript : public testing::TestWithParam<TextAssetCase>
{
};

TEST_P(TextAssetFromScript, TextStopsAtZeroBytesKeepEverythingAndToStringIsTheText)
{
    auto* asset = static_cast<TextAsset*>(CreateObjectFromClassID(TextAsset::kClassID, 0, kMemDefault, CreateLocked));
    ASSERT_NE(asset, nullptr);
    asset->SetScript(GetParam().content);
    MonoObject* wrapper = ObjectToScriptingObject(asset);
    ASSERT_NE(wrapper, nullptr);

    EXPECT_EQ(ScriptingStringToCpp(TextAsset_Get_Text(wrapper)), GetParam().text);
    MonoArray* bytes = TextAsset_Get_Bytes(wrapper);
    ASSERT_NE(bytes, nullptr);
    ASSERT_EQ(mono_array_length(bytes), GetParam().content.size());
    EXPECT_EQ(std::string(mono_array_addr_with_size(bytes, 1, 0), mono_array_length(bytes)), GetParam().content);
    MonoObject* exception = nullptr;
    MonoString* asString = mono_object_to_string(wrapper, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(ScriptingStringToCpp(asString), GetParam().text);
    Object::Delete(asset);
}

INSTANTIATE_TEST_SUITE_P(Contents, TextAssetFromScript,
                         testing::Values(TextAssetCase{std::string("ab\0cd", 5), "ab"}, TextAssetCase{"", ""},
                                         TextAssetCase{"caf\xc3\xa9", "caf\xc3\xa9"}, TextAssetCase{"bad \xff\xfe", ""}));
}
