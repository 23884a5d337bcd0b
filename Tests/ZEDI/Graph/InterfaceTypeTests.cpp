// The interface types of the tracker side: each is a kind of Interface, never
// of another interface, and shares its owner's count.

#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/Graph/TrackerInterfaces.h"

#include "ZEDI/Base/KitNamedValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>

#include <cstring>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

// A data set exposing the four data-set interfaces, as the image-target
// tracker's data sets do.
class FourFacedDataSet : public BaseDataSet, public DataSetOperations {
public:
    FourFacedDataSet() : dataSet(this, this), imageTargets(this, this), multiTargets(this), virtualButtons(this)
    {
        AddInterface(IDataSet::GetClassType(), IDataSet::GetClassType(), &dataSet);
        AddInterface(IImageTargetDataSet::GetClassType(), IImageTargetDataSet::GetClassType(), &imageTargets);
        AddInterface(IMultiTargetDataSet::GetClassType(), IMultiTargetDataSet::GetClassType(), &multiTargets);
        AddInterface(IVirtualButtonDataSet::GetClassType(), IVirtualButtonDataSet::GetClassType(),
                     &virtualButtons);
    }

    bool LoadGuarded(const KitNamedValue&, KitMemoryStream*) override { return ++loads, refuse == 0; }
    bool ModifyGuarded() override { return ++modifies, refuse == 0; }
    int32_t ImageTargetCount() const override { return int32_t(std::size(handles)); }
    void* ImageTargetHandle(int32_t index) const override { return handles[index]; }

    IDataSet dataSet;
    IImageTargetDataSet imageTargets;
    IMultiTargetDataSet multiTargets;
    IVirtualButtonDataSet virtualButtons;
    int handleA = 0, handleB = 0;
    void* handles[2] = {&handleA, &handleB};
    int loads = 0, modifies = 0, refuse = 0;
};

TEST(InterfaceTypeTest, TheDataSetInterfacesForwardToTheirDataSet)
{
    FourFacedDataSet owner;
    EXPECT_EQ(owner.dataSet.GetDataSet(), &owner);
    const KitNamedValue path;
    EXPECT_TRUE(owner.dataSet.Load(path));
    EXPECT_TRUE(owner.dataSet.Modify());
    owner.refuse = 1;
    EXPECT_FALSE(owner.dataSet.Load(path)) << "the data set's refusal is the answer";
    EXPECT_FALSE(owner.dataSet.Modify());
    EXPECT_EQ(owner.loads, 2);
    EXPECT_EQ(owner.modifies, 2);

    EXPECT_EQ(owner.imageTargets.GetNumTargets(), 2);
    const struct {
        int32_t index;
        void* expected;
    } cases[] = {{-1, nullptr}, {0, &owner.handleA}, {1, &owner.handleB}, {2, nullptr}, {INT32_MIN, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(owner.imageTargets.GetTarget(c.index), c.expected) << c.index;
}

class TrackerNode : public BaseNode {
public:
    TrackerNode() : BaseNode(1, 1, "Tracker"), tracker(this), vision(this)
    {
        AddInterface(ITracker::GetClassType(), ITracker::GetClassType(), &tracker);
        AddInterface(IVisionTracker::GetClassType(), IVisionTracker::GetClassType(), &vision);
    }
    bool Configure(const TiXmlElement*) override { return true; }
    void Process() override {}

    ITracker tracker;
    IVisionTracker vision;
};

TEST(InterfaceTypeTest, EachIsAnInterfaceAndNoOtherInterface)
{
    FourFacedDataSet dataSet;
    auto* node = new TrackerNode();
    node->AddRef();
    const struct {
        const Object* object;
        const char* name;
    } cases[] = {
        {&dataSet.dataSet, "IDataSet"},
        {&dataSet.imageTargets, "IImageTargetDataSet"},
        {&dataSet.multiTargets, "IMultiTargetDataSet"},
        {&dataSet.virtualButtons, "IVirtualButtonDataSet"},
        {&node->tracker, "ITracker"},
        {&node->vision, "IVisionTracker"},
    };
    for (const auto& tested : cases) {
        SCOPED_TRACE(tested.name);
        const KitTypeId own = tested.object->GetType();
        EXPECT_STREQ(own, tested.name);
        EXPECT_EQ(tested.object->GetTypeName(), own);
        EXPECT_TRUE(tested.object->IsKindOf(own));
        EXPECT_TRUE(tested.object->IsKindOf(Interface::GetClassType()));
        EXPECT_TRUE(tested.object->IsKindOf(Object::GetClassType()));
        EXPECT_TRUE(tested.object->IsKindOf(BaseType::GetClassType()));
        EXPECT_FALSE(tested.object->IsKindOf(INode::GetClassType()));
        EXPECT_FALSE(tested.object->IsKindOf(BaseDataSet::GetClassType()));
        char copy[32];
        std::strcpy(copy, tested.name);
        EXPECT_FALSE(tested.object->IsKindOf(copy)) << "the identity is the address, not the characters";
        for (const auto& other : cases) {
            if (other.object != tested.object) {
                EXPECT_FALSE(tested.object->IsKindOf(other.object->GetType())) << other.name;
            }
        }
    }
    KitReleaseObject(node);
}

TEST(InterfaceTypeTest, InterfacesCountOnTheirOwnerAndReachItsTable)
{
    FourFacedDataSet dataSet;
    dataSet.AddRef();
    dataSet.imageTargets.AddRef();
    dataSet.virtualButtons.AddRef();
    EXPECT_EQ(dataSet.GetRefCount(), 3u);
    EXPECT_EQ(dataSet.dataSet.GetRefCount(), 3u);
    EXPECT_EQ(dataSet.multiTargets.GetOwner(), &dataSet);

    Object* found = nullptr;
    ASSERT_TRUE(dataSet.dataSet.QueryInterface(IVirtualButtonDataSet::GetClassType(), &found));
    EXPECT_EQ(found, &dataSet.virtualButtons);
    EXPECT_EQ(dataSet.imageTargets.GetInterfaceCount(), 4u);
    EXPECT_EQ(dataSet.imageTargets.GetInterfaceName(1), IImageTargetDataSet::GetClassType());
    EXPECT_FALSE(dataSet.imageTargets.QueryInterface(ITracker::GetClassType(), &found));

    auto* node = new TrackerNode();
    node->tracker.AddRef();
    node->vision.AddRef();
    EXPECT_EQ(node->GetRefCount(), 2u);
    EXPECT_EQ(QueryInterfaceAs<IVisionTracker>(node->GetNodeInterface()), &node->vision);
    KitReleaseObject(&node->vision);
    KitReleaseObject(&node->tracker);
}

}  // namespace
