#include "ZEDI/Base/KitTypeRegistry.h"

#include "ZEDI/Base/KitObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ZEDI::Kit::BaseType;
using ZEDI::Kit::Interface;
using ZEDI::Kit::Object;

class SampleNode : public Object {
    KIT_DECLARE_TYPE();
};

class SampleSequence : public SampleNode {
    KIT_DECLARE_TYPE();
};

class SampleAttribute : public BaseType {
    KIT_DECLARE_TYPE();
};

KIT_DEFINE_TYPE(SampleNode, Object)
KIT_DEFINE_TYPE(SampleSequence, SampleNode)
KIT_DEFINE_TYPE(SampleAttribute, BaseType)

// Two classes registered under one name, as the public tracker and the graph
// node share "MarkerTracker".
class SharedNameNode : public SampleNode {
    KIT_DECLARE_TYPE();
};

class SharedNameTracker : public BaseType {
    KIT_DECLARE_TYPE();
};

KIT_DEFINE_NAMED_TYPE(SharedNameNode, SampleNode, "SharedName")
KIT_DEFINE_NAMED_TYPE(SharedNameTracker, BaseType, "SharedName")

TEST(KitTypeRegistryTest, KindTestWalksTheChainToBaseType)
{
    const SampleSequence sequence;
    struct Case {
        KitTypeId type;
        bool expected;
    };
    const Case cases[] = {
        {SampleSequence::GetClassType(), true}, {SampleNode::GetClassType(), true},
        {Object::GetClassType(), true},         {BaseType::GetClassType(), true},
        {Interface::GetClassType(), false},     {SampleAttribute::GetClassType(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sequence.IsKindOf(c.type), c.expected);
    }
}

TEST(KitTypeRegistryTest, IdentityIsTheAddressNotTheCharacters)
{
    const SampleSequence sequence;
    const char sameCharacters[] = "SampleSequence";
    EXPECT_STREQ(sequence.GetTypeName(), sameCharacters);
    EXPECT_FALSE(sequence.IsKindOf(sameCharacters));
    const char baseCharacters[] = "BaseType";
    EXPECT_FALSE(sequence.IsKindOf(baseCharacters));
}

TEST(KitTypeRegistryTest, TypeOperationsAnswerTheMostDerivedClass)
{
    const SampleSequence sequence;
    const BaseType& asBase = sequence;
    EXPECT_EQ(asBase.GetType(), SampleSequence::GetClassType());
    EXPECT_EQ(asBase.GetTypeName(), SampleSequence::GetClassType());
    EXPECT_STREQ(Object::GetClassType(), "Object");
    EXPECT_STREQ(BaseType::GetClassType(), "BaseType");
}

TEST(KitTypeRegistryTest, PlainObjectIsOnlyObjectAndBaseType)
{
    const Object object;
    EXPECT_TRUE(object.IsKindOf(Object::GetClassType()));
    EXPECT_TRUE(object.IsKindOf(BaseType::GetClassType()));
    EXPECT_FALSE(object.IsKindOf(Interface::GetClassType()));
    EXPECT_FALSE(object.IsKindOf(SampleNode::GetClassType()));

    const BaseType root;
    EXPECT_TRUE(root.IsKindOf(BaseType::GetClassType()));
    EXPECT_FALSE(root.IsKindOf(Object::GetClassType()));
}

TEST(KitTypeRegistryTest, AttributeChainDoesNotReachObject)
{
    const SampleAttribute attribute;
    EXPECT_TRUE(attribute.IsKindOf(BaseType::GetClassType()));
    EXPECT_FALSE(attribute.IsKindOf(Object::GetClassType()));
}

TEST(KitTypeRegistryTest, ClassesSharingANameKeepOneIdentityEach)
{
    const SharedNameNode node;
    const SharedNameTracker tracker;
    EXPECT_STREQ(node.GetTypeName(), "SharedName");
    EXPECT_STREQ(tracker.GetTypeName(), "SharedName");
    EXPECT_NE(SharedNameNode::GetClassType(), SharedNameTracker::GetClassType());
    EXPECT_TRUE(node.IsKindOf(SharedNameNode::GetClassType()));
    EXPECT_FALSE(node.IsKindOf(SharedNameTracker::GetClassType()));
    EXPECT_FALSE(tracker.IsKindOf(SharedNameNode::GetClassType()));
    EXPECT_TRUE(node.IsKindOf(SampleNode::GetClassType()));
    EXPECT_FALSE(tracker.IsKindOf(SampleNode::GetClassType()));
}

TEST(KitTypeRegistryTest, NullTypeIsNoKind)
{
    const SampleSequence sequence;
    const SharedNameTracker tracker;
    EXPECT_FALSE(sequence.IsKindOf(nullptr));
    EXPECT_FALSE(tracker.IsKindOf(nullptr));
    EXPECT_FALSE(BaseType().IsKindOf(nullptr));
}

}  // namespace
