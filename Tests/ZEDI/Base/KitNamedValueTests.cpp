#include "ZEDI/Base/KitNamedValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KitNamedValueTest, TagZeroMatchesAnyTagButTextsMustMatchExactly)
{
    struct Case {
        const char* firstText;
        int32_t firstTag;
        const char* secondText;
        int32_t secondTag;
        bool equal;
    };
    const Case cases[] = {
        {"config.xml", 0, "config.xml", 3, true},
        {"config.xml", 3, "config.xml", 0, true},
        {"config.xml", 2, "config.xml", 3, false},
        {"config.xml", 2, "config.xml", 2, true},
        {"config.xml", 0, "Config.xml", 0, false},
        {"config.xml", 0, "config.xm", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstText << ":" << c.firstTag << " vs " << c.secondText << ":"
                                        << c.secondTag);
        KitNamedValue* first = KitNamedValue::Create(c.firstText, c.firstTag);
        KitNamedValue* second = KitNamedValue::Create(c.secondText, c.secondTag);
        EXPECT_EQ(first->Equals(*second), c.equal);
        KitNamedValue::Destroy(first);
        KitNamedValue::Destroy(second);
    }
}

TEST(KitNamedValueTest, TextsWithEmbeddedNulCompareByLengthFirst)
{
    const KitNamedValue first(KitString("ab\0c", 4), 0);
    const KitNamedValue second(KitString("ab\0d", 4), 0);
    const KitNamedValue shorter(KitString("ab"), 0);
    EXPECT_TRUE(first.Equals(second));  // the comparison stops at the NUL
    EXPECT_FALSE(first.Equals(shorter));
}

TEST(KitNamedValueTest, CreateCopyJoinAndSet)
{
    KitNamedValue* empty = KitNamedValue::CreateEmpty();
    EXPECT_EQ(empty->Tag(), 0);
    EXPECT_EQ(empty->Text().Length(), 0u);

    KitNamedValue* name = KitNamedValue::CreateFromString(KitString("data/set"), 2);
    KitNamedValue* retagged = KitNamedValue::CreateWithTag(*name, 4);
    EXPECT_EQ(std::string(retagged->Text().CStr()), "data/set");
    EXPECT_EQ(retagged->Tag(), 4);

    KitNamedValue* joined = KitNamedValue::Join(*name, KitString(".xml"));
    EXPECT_EQ(std::string(joined->Text().CStr()), "data/set.xml");
    EXPECT_EQ(joined->Tag(), 2);
    EXPECT_EQ(std::string(name->Text().CStr()), "data/set");

    KitNamedValue* copy = KitNamedValue::Copy(*joined);
    EXPECT_TRUE(copy->Equals(*joined));
    copy->Set("other", 1);
    EXPECT_EQ(std::string(copy->Text().CStr()), "other");
    EXPECT_EQ(copy->Tag(), 1);
    copy->SetTag(3);
    EXPECT_EQ(copy->Tag(), 3);

    empty->Assign(*joined);
    EXPECT_EQ(std::string(empty->Text().CStr()), "data/set.xml");
    EXPECT_EQ(empty->Tag(), 2);
    empty->Assign(*empty);
    EXPECT_EQ(std::string(empty->Text().CStr()), "data/set.xml");

    for (KitNamedValue* value : {empty, name, retagged, joined, copy}) {
        KitNamedValue::Destroy(value);
    }
    KitNamedValue::Destroy(nullptr);
}

}  // namespace
