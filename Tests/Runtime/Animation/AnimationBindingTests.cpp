// Curve binding: the key hash, the attribute grammar of transforms and
// materials, dropping keys that find no target, and the animated transforms.

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationBinding.h"
#include "Tests/Runtime/Animation/AnimationTestFixture.h"

namespace
{
constexpr int kTransformClassID = 4;
constexpr int kMaterialClassID = 21;

TEST(CurveBindingHashTest, XorsTheElfHashesAndTheClassAndAvoidsZeroAndOne)
{
    // ELF hashes: "a" is 97, "b" 98; "ab" is (97 << 4) + 98.
    EXPECT_EQ(ComputeCurveBindingHash("a", "b", 0), 97u ^ 98u);
    EXPECT_EQ(ComputeCurveBindingHash("ab", "", 4), ((97u << 4) + 98u) ^ 4u);
    EXPECT_EQ(ComputeCurveBindingHash("", "", 0), 2u);
    EXPECT_EQ(ComputeCurveBindingHash("", "", 1), 2u);
    // Long names fold their high bits back in.
    const uint32_t longName = ComputeCurveBindingHash("abcdefghijklmnop", "", 0);
    EXPECT_EQ(longName & 0xF0000000u, 0u);
}

struct AttributeCase
{
    const char* attribute;
    bool binds;
    int kind;
    int component;
    int slot;
};

class CurveBindingTest : public AnimationTest
{
};

TEST_F(CurveBindingTest, MaterialAttributesNameAPropertyAComponentAndASlot)
{
    const AttributeCase cases[] = {
        {"_Shininess", true, kBindMaterialFloat, 0, 0},
        {"_Color.a", true, kBindMaterialColorComponent, 3, 0},
        {"_Color.g", true, kBindMaterialColorComponent, 1, 0},
        {"_Color.r", true, kBindMaterialColorComponent, 0, 0},
        {"_MainTex.rotation", true, kBindMaterialTextureRotation, 0, 0},
        {"_MainTex.scale.y", true, kBindMaterialScaleOffsetComponent, 1, 0},
        {"_MainTex.offset.x", true, kBindMaterialScaleOffsetComponent, 2, 0},
        {"[1]._Shininess", true, kBindMaterialFloat, 0, 1},
        {"[1_Color", false, 0, 0, 0},
        {"[-1]._Color", false, 0, 0, 0},
        {"_Color.q", false, 0, 0, 0},
    };
    Transform& transform = MakeTransform("renderer stand-in");
    for (const AttributeCase& c : cases)
    {
        BoundCurve bound;
        EXPECT_EQ(BindAttribute(kMaterialClassID, transform, c.attribute, bound), c.binds) << c.attribute;
        if (!c.binds)
            continue;
        EXPECT_EQ(bound.GetKind(), c.kind) << c.attribute;
        EXPECT_EQ(bound.GetComponentIndex(), c.component) << c.attribute;
        EXPECT_EQ(reinterpret_cast<intptr_t>(bound.target), c.slot) << c.attribute;
    }
}

TEST_F(CurveBindingTest, TransformAttributesBindOnlyAsWholeVectors)
{
    Transform& transform = MakeTransform("moved");
    BoundCurve bound;
    EXPECT_FALSE(BindAttribute(kTransformClassID, transform, "m_LocalPosition.x", bound));
    ASSERT_TRUE(BindAttribute(kTransformClassID, transform, "m_LocalPosition", bound));
    EXPECT_EQ(bound.GetKind(), kBindTransformPosition);
    EXPECT_EQ(bound.target, &transform.GetLocalPosition());
    ASSERT_TRUE(BindAttribute(kTransformClassID, transform, "m_LocalRotation", bound));
    EXPECT_EQ(bound.GetKind(), kBindTransformRotation);
}

TEST_F(CurveBindingTest, KeysWithoutATargetAreDroppedAndTheSlotsRenumbered)
{
    Transform& root = MakeTransform("root");
    Transform& arm = MakeTransform("arm", &root);
    Transform& hand = MakeTransform("hand", &arm);
    CurveBindingKeySet keys;
    for (const char* path : {"missing", "arm", "arm/hand", "arm/nothing"})
    {
        CurveBindingKey key;
        key.path = path;
        key.classID = kTransformClassID;
        key.attribute = "m_LocalPosition";
        key.hash = ComputeCurveBindingHash(key.path, key.attribute, key.classID);
        keys.Insert(key);
    }
    std::vector<BoundCurve> bound;
    std::vector<MaterialReference> materials;
    std::vector<Transform*> animated;
    int channels = 0;
    BindCurves(keys, root, bound, materials, animated, channels);
    ASSERT_EQ(bound.size(), 2u);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys.GetKeys()[0].path, "arm");
    EXPECT_EQ(keys.GetKeys()[0].slot, 0);
    EXPECT_EQ(keys.GetKeys()[1].slot, 1);
    EXPECT_EQ(bound[1].target, &hand.GetLocalPosition());
    EXPECT_EQ(channels, kTransformChannelPosition);
    // The parent is listed, not its animated child.
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0], &arm);
    CurveBindingKey lookup = keys.GetKeys()[1];
    lookup.slot = -1;
    EXPECT_EQ(keys.Find(lookup), 1);
}
} // namespace
