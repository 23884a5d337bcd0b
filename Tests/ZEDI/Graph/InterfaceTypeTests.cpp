// The interface types of the tracker side: each is a kind of Interface, never
// of another interface, and shares its owner's count.

#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/Graph/TrackerInterfaces.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

// A data set exposing the four data-set interfaces, as the image-target
// tracker's data sets do.
class FourFacedDataSet : public BaseDataSet {
public:
    FourFacedDataSet() : dataSet(this), imageTargets(this), multiTargets(this), virtualButtons(this)
    {
        AddInterface(IDataSet::GetClassType(), IDataSet::GetClassType(), &dataSet);
        AddInterface(IImageTargetDataSet::GetClassType(), IImageTargetDataSet::GetClassType(), &imageTargets);
        AddInterface(IMultiTargetDataSet::GetClassType(), IMultiTargetDataSet::GetClassType(), &multiTargets);
        AddInterface(IVirtualButtonDataSet::GetClassType(), IVirtualButtonDataSet::GetClassType(),
                     &virtualButtons);
    }

    IDataSet dataSet;
    IImageTargetDataSet imageTargets;
    IMultiTargetDataSet multiTargets;
    IVirtualButtonDataSet virtualButtons;
};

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
