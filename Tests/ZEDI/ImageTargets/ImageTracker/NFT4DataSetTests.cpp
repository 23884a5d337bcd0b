// The image tracker's data set over a data set the builder made from
// generated pictures: its trackables, their sizes, ids and virtual buttons,
// and the changes it refuses.

#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/BuiltinTypes.h"
#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerResults.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableIdSource.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandles.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <functional>
#include <string>

using ZEDI::Kit::ImageTarget;
using ZEDI::Kit::ImageTargetImpl;
using ZEDI::Kit::MultiTargetImpl;
using ZEDI::Kit::NFT4DataSet;
using ZEDI::Kit::Rectangle;
using ZEDI::Kit::VirtualButtonImpl;

namespace {

// cover (203 x 150 picture, 0.2 wide) with the button play, and back
// (160 x 160, 0.1 wide), built into set.xml and set.dat.
class NFT4DataSetTest : public ArchiveDirectory {
protected:
    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        path_ = BuildCoverAndBack();
        auto* detector = new DetectorNFT4_DataSet;
        auto* tracker = new TrackerNFT4_DataSet;
        detector_ = detector;
        tracker_ = tracker;
        dataSet_ = std::make_unique<NFT4DataSet>(ZEDI::Kit::QueryInterfaceAs<IDetectorNFT4_DataSet>(detector),
                                                 ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(tracker), &ids_);
    }

    void TearDown() override
    {
        dataSet_.reset();
        ArchiveDirectory::TearDown();
    }

    ImageTargetImpl* Loaded(int32_t index)
    {
        EXPECT_TRUE(dataSet_->Load(path_.c_str(), 2));
        return static_cast<ImageTargetImpl*>(dataSet_->GetTrackable(index));
    }

    // The data set with the multi target box of the part cover, placed 0.05 along z.
    void LoadWithBox()
    {
        ASSERT_TRUE(BuildWithBox(directory_));
        ASSERT_TRUE(dataSet_->Load(path_.c_str(), 2));
    }
    bool BuildWithBox(const std::string& folder) const
    {
        return DataSetBuilder::BuildDataSet({"set",
                                             {{"cover", directory_ + "cover.pgm", 0.2f, {}},
                                              {"back", directory_ + "back.pgm", 0.1f, {}}},
                                             {{"box", {{"cover", {0, 0, 0.05f}, {0, 1, 0, 90}}}}},
                                             folder},
                                            nullptr);
    }
    std::unique_ptr<NFT4DataSet> Another()
    {
        return std::make_unique<NFT4DataSet>(
            ZEDI::Kit::QueryInterfaceAs<IDetectorNFT4_DataSet>(new DetectorNFT4_DataSet),
            ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(new TrackerNFT4_DataSet), &ids_);
    }

    const TrackerImageTarget& TrackerCover() const { return *tracker_->Targets()->imageTargets[0]; }
    const TargetDescription& DetectorCover() const { return *detector_->Targets()->descriptions[0]; }

    std::string path_;
    ZEDI::Kit::TrackableIdSource ids_;
    // Owned by the data set through its references.
    DetectorNFT4_DataSet* detector_ = nullptr;
    TrackerNFT4_DataSet* tracker_ = nullptr;
    std::unique_ptr<NFT4DataSet> dataSet_;
};

const float kCoverHeight = 0.2f * 150 / 203;

// A data set half that counts the loads, changes and target handles asked of
// it through its interfaces.
template <typename Half>
class CountedCalls : public Half {
public:
    bool LoadGuarded(const KitNamedValue& path, KitMemoryStream* checkedArchive) override
    {
        ++loads;
        return Half::LoadGuarded(path, checkedArchive);
    }
    bool ModifyGuarded() override
    {
        ++modifies;
        return Half::ModifyGuarded();
    }
    void* ImageTargetHandle(int32_t index) const override
    {
        ++handles;
        return Half::ImageTargetHandle(index);
    }
    int loads = 0;
    int modifies = 0;
    mutable int handles = 0;
};

} // namespace

// Both halves load through their data-set interfaces; the trackables are
// made from what their image-target interfaces list, once each half has
// been brought up to date through its data-set interface, so that every
// target has its handle.
TEST_F(NFT4DataSetTest, BothHalvesLoadAndListTheirTargetsThroughTheirInterfaces)
{
    auto* detector = new CountedCalls<DetectorNFT4_DataSet>;
    auto* tracker = new CountedCalls<TrackerNFT4_DataSet>;
    NFT4DataSet dataSet(ZEDI::Kit::QueryInterfaceAs<IDetectorNFT4_DataSet>(detector),
                        ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(tracker), &ids_);
    ASSERT_TRUE(dataSet.Load(path_.c_str(), 2));
    EXPECT_EQ(detector->loads, 1);
    EXPECT_EQ(tracker->loads, 1);
    EXPECT_EQ(detector->modifies, 1);
    EXPECT_EQ(tracker->modifies, 1);
    EXPECT_EQ(tracker->handles, 2) << "cover and back, once each";
    EXPECT_GE(detector->handles, 2) << "each tracker target's detector target is looked up among them";
    ASSERT_EQ(dataSet.GetNumTrackables(), 2);
    EXPECT_STREQ(dataSet.GetTrackable(0)->GetName().CStr(), "cover");
    EXPECT_STREQ(dataSet.GetTrackable(1)->GetName().CStr(), "back");
}

TEST_F(NFT4DataSetTest, LoadMakesAnImageTargetPerTargetWithItsButtons)
{
    CapturedLog log;
    ASSERT_TRUE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(log.Take(), "");
    ASSERT_EQ(dataSet_->GetNumTrackables(), 2);
    EXPECT_EQ(dataSet_->GetTrackable(-1), nullptr);
    EXPECT_EQ(dataSet_->GetTrackable(2), nullptr);
    auto* cover = static_cast<ImageTargetImpl*>(dataSet_->GetTrackable(0));
    auto* back = static_cast<ImageTargetImpl*>(dataSet_->GetTrackable(1));
    EXPECT_TRUE(cover->IsKindOf(ImageTarget::GetClassType()));
    EXPECT_TRUE(cover->IsKindOf(ZEDI::Kit::Trackable::GetClassType()));
    EXPECT_STREQ(cover->GetTypeName(), "ImageTargetImpl");
    EXPECT_FALSE(cover->IsKindOf(Rectangle::GetClassType()));
    EXPECT_STREQ(cover->GetName().CStr(), "cover");
    EXPECT_STREQ(back->GetName().CStr(), "back");
    EXPECT_FLOAT_EQ(cover->GetSize()[0], 0.2f);
    EXPECT_NEAR(cover->GetSize()[1], kCoverHeight, 1e-5f);
    EXPECT_FLOAT_EQ(back->GetSize()[1], 0.1f);
    EXPECT_EQ(std::string(cover->GetTargetIdentifier().CStr()).rfind("cover-", 0), 0u);

    // Ids in load order: a target, then its buttons, then the next target.
    EXPECT_EQ(cover->GetId(), 0);
    EXPECT_EQ(back->GetId(), 2);
    EXPECT_EQ(dataSet_->FindTrackableById(2), back);
    EXPECT_EQ(dataSet_->FindTrackableById(1), nullptr);
    EXPECT_EQ(dataSet_->FindOwnedById(0), cover);
    EXPECT_EQ(dataSet_->FindOwnedByName("back"), back);
    EXPECT_EQ(dataSet_->FindOwnedByName("bac"), nullptr);
    EXPECT_EQ(dataSet_->FindOwnedByName(nullptr), nullptr);

    ASSERT_EQ(cover->GetNumVirtualButtons(), 1);
    EXPECT_EQ(back->GetNumVirtualButtons(), 0);
    const VirtualButtonImpl* play = cover->GetVirtualButton(0);
    EXPECT_EQ(play->GetId(), 1);
    EXPECT_STREQ(play->GetName().CStr(), "play");
    EXPECT_FLOAT_EQ(play->GetArea().GetLeft(), -0.02f);
    EXPECT_FLOAT_EQ(play->GetArea().GetTop(), 0.02f);
    EXPECT_FLOAT_EQ(play->GetArea().GetRight(), 0.03f);
    EXPECT_FLOAT_EQ(play->GetArea().GetBottom(), -0.01f);
    EXPECT_EQ(cover->GetVirtualButton(-1), nullptr);
    EXPECT_EQ(cover->GetVirtualButton(1), nullptr);
    EXPECT_EQ(std::as_const(*cover).FindVirtualButton(KitString("play")), play);
    EXPECT_EQ(cover->FindVirtualButton(KitString("pla")), nullptr);
}

TEST_F(NFT4DataSetTest, LoadsOnceAndAFailedLoadLeavesItEmpty)
{
    struct Case
    {
        const char* what;
        std::string path;
        int32_t storageType;
        std::string message;
    };
    const Case cases[] = {
        {"invalid storage type", path_, 3, "Failed to load data set '" + path_ + "' - invalid storage type."},
        {"negative storage type", path_, -1, "invalid storage type"},
        {"no configuration", directory_ + "none.xml", 2, "Dataset file " + directory_ + "none.xml not found"},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_FALSE(dataSet_->Load(c.path.c_str(), c.storageType)) << c.what;
        EXPECT_NE(log.Take().find(c.message), std::string::npos) << c.what;
        EXPECT_EQ(dataSet_->GetNumTrackables(), 0) << c.what;
    }
    std::filesystem::remove(directory_ + "set.dat");
    EXPECT_FALSE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(detector_->Targets(), nullptr);
    EXPECT_EQ(tracker_->Targets(), nullptr);
    EXPECT_FALSE(tracker_->Guard().IsModifying());
    ASSERT_TRUE(DataSetBuilder::BuildDataSet({"set",
                                              {{"cover", directory_ + "cover.pgm", 0.2f, {}},
                                               {"back", directory_ + "back.pgm", 0.1f, {}}},
                                              {},
                                              directory_},
                                             nullptr));
    EXPECT_TRUE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(dataSet_->GetNumTrackables(), 2);
    EXPECT_FALSE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(dataSet_->GetNumTrackables(), 2);
}

TEST_F(NFT4DataSetTest, WithoutBothHalvesNothingLoads)
{
    auto* tracker = new TrackerNFT4_DataSet;
    NFT4DataSet half(nullptr, ZEDI::Kit::QueryInterfaceAs<ITrackerNFT4_DataSet>(tracker), &ids_);
    EXPECT_FALSE(half.Load(path_.c_str(), 2));
    EXPECT_EQ(tracker->Targets(), nullptr);
}

TEST_F(NFT4DataSetTest, NothingChangesWhileATrackerHasItActive)
{
    ImageTargetImpl* cover = Loaded(0);
    ASSERT_TRUE(dataSet_->AcquireActive());
    ASSERT_TRUE(dataSet_->AcquireActive());
    dataSet_->ReleaseActive();
    CapturedLog log;
    const float size[2] = {0.4f, 2 * kCoverHeight};
    EXPECT_FALSE(cover->SetSize(size));
    EXPECT_EQ(cover->CreateVirtualButton("stop", Rectangle(-0.01f, 0.01f, 0.01f, -0.01f)), nullptr);
    EXPECT_FALSE(cover->DestroyVirtualButton(cover->GetVirtualButton(0)));
    EXPECT_FALSE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(log.Take(), "");
    EXPECT_FLOAT_EQ(cover->GetSize()[0], 0.2f);
    EXPECT_EQ(cover->GetNumVirtualButtons(), 1);
    dataSet_->ReleaseActive();
    EXPECT_TRUE(cover->SetSize(size));
    // A data set being changed cannot be made active.
    EXPECT_TRUE(dataSet_->Modify([&] { return !dataSet_->AcquireActive(); }, false));
}

TEST_F(NFT4DataSetTest, SizeChangesBothHalvesOrNeither)
{
    ImageTargetImpl* cover = Loaded(0);
    const float doubled[2] = {0.4f, 2 * kCoverHeight};
    ASSERT_TRUE(cover->SetSize(doubled));
    EXPECT_FLOAT_EQ(TrackerCover().size[0], 0.4f);
    EXPECT_FLOAT_EQ(DetectorCover().size[0], 0.4f);

    // The detector half, locked by its detector, refuses: the tracker's size goes back.
    ASSERT_TRUE(detector_->Lock());
    const float wide[2] = {0.8f, 2 * kCoverHeight};
    {
        CapturedLog log;
        EXPECT_FALSE(cover->SetSize(wide));
        EXPECT_NE(log.Take().find("DetectorNFT4_DataSet::beginModify(): Dataset is locked, cannot start modifying"),
                  std::string::npos);
    }
    EXPECT_FLOAT_EQ(TrackerCover().size[0], 0.4f);
    EXPECT_FLOAT_EQ(DetectorCover().size[0], 0.4f);
    detector_->Unlock();

    // The tracker half, locked by its tracker, refuses silently.
    ASSERT_TRUE(tracker_->Lock());
    EXPECT_FALSE(cover->SetSize(wide));
    EXPECT_FLOAT_EQ(DetectorCover().size[0], 0.4f);
    tracker_->Unlock();

    CapturedLog log;
    EXPECT_TRUE(cover->SetSize(wide));
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "The new size [%f %f] changes the target's aspect ratio (old was [%f %f])", wide[0], wide[1],
                  doubled[0], doubled[1]);
    EXPECT_NE(log.Take().find(expected), std::string::npos) << expected;
    EXPECT_FLOAT_EQ(TrackerCover().size[0], 0.8f);
    EXPECT_FLOAT_EQ(DetectorCover().size[0], 0.8f);
}

TEST_F(NFT4DataSetTest, ButtonsAreCreatedAndDestroyedInBothLayers)
{
    ImageTargetImpl* cover = Loaded(0);
    auto* back = static_cast<ImageTargetImpl*>(dataSet_->GetTrackable(1));
    VirtualButtonImpl* stop = cover->CreateVirtualButton("stop", Rectangle(-0.05f, 0.03f, -0.02f, 0.0f));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->GetId(), 3);
    EXPECT_STREQ(stop->GetName().CStr(), "stop");
    EXPECT_EQ(cover->GetNumVirtualButtons(), 2);
    ASSERT_EQ(TrackerCover().virtualButtons.size(), 2u);
    EXPECT_EQ(TrackerCover().virtualButtons[1]->samples.size(), 16u);
    EXPECT_EQ(cover->FindVirtualButton(KitString("stop")), stop);

    // Not a rectangle, or not inside the target: nothing is made.
    EXPECT_EQ(cover->CreateVirtualButton("plain", ZEDI::Kit::Area()), nullptr);
    EXPECT_EQ(cover->CreateVirtualButton("out", Rectangle(-0.2f, 0.01f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(cover->GetNumVirtualButtons(), 2);
    EXPECT_EQ(TrackerCover().virtualButtons.size(), 2u);
    EXPECT_FALSE(tracker_->Guard().IsModifying());

    EXPECT_FALSE(back->DestroyVirtualButton(stop));
    EXPECT_FALSE(cover->DestroyVirtualButton(nullptr));
    EXPECT_TRUE(cover->DestroyVirtualButton(cover->GetVirtualButton(0)));
    ASSERT_EQ(cover->GetNumVirtualButtons(), 1);
    EXPECT_EQ(cover->GetVirtualButton(0), stop);
    ASSERT_EQ(TrackerCover().virtualButtons.size(), 1u);
    EXPECT_STREQ(TrackerCover().virtualButtons[0]->name.CStr(), "stop");
    EXPECT_EQ(tracker_->Targets()->buttons.size(), 1u);
    EXPECT_EQ(back->CreateVirtualButton("next", Rectangle(0.0f, 0.01f, 0.01f, 0.0f))->GetId(), 4);
}

TEST_F(NFT4DataSetTest, ButtonChangesReachTheTrackersDefinition)
{
    VirtualButtonImpl* play = Loaded(0)->GetVirtualButton(0);
    const VirtualButton& definition = *TrackerCover().virtualButtons[0];
    EXPECT_TRUE(play->SetArea(Rectangle(0.0f, 0.03f, 0.05f, 0.0f)));
    EXPECT_FLOAT_EQ(play->GetArea().GetRight(), 0.05f);
    EXPECT_FLOAT_EQ(definition.rectangle[2], 0.05f);
    // Refused areas leave the old one in both layers.
    EXPECT_FALSE(play->SetArea(Rectangle(0.0f, 0.03f, 0.5f, 0.0f)));
    EXPECT_FALSE(play->SetArea(ZEDI::Kit::Area()));
    EXPECT_FLOAT_EQ(play->GetArea().GetRight(), 0.05f);
    EXPECT_FLOAT_EQ(definition.rectangle[2], 0.05f);

    struct Level
    {
        int32_t level;
        bool accepted;
        int32_t required;
    };
    for (const Level& c : {Level{2, true, 6}, Level{3, false, 6}, Level{-1, false, 6}, Level{0, true, 3}}) {
        EXPECT_EQ(play->SetSensitivity(c.level), c.accepted) << c.level;
        EXPECT_EQ(definition.required, c.required) << c.level;
    }
    EXPECT_TRUE(play->SetEnabled(false));
    EXPECT_FALSE(play->IsEnabled());
    EXPECT_FALSE(definition.enabled);
    EXPECT_TRUE(play->SetEnabled(true));
    EXPECT_TRUE(definition.enabled);
    // Only the flag's low byte is stored.
    EXPECT_TRUE(play->Definition()->SetEnabled(256));
    EXPECT_FALSE(play->IsEnabled());
}

TEST_F(NFT4DataSetTest, TrackerHandlesOfTheTargets)
{
    ASSERT_TRUE(dataSet_->Load(path_.c_str(), 2));
    EXPECT_EQ(tracker_->ImageTargetCount(), 2);
    EXPECT_EQ(tracker_->ImageTargetHandles(-1), nullptr);
    EXPECT_EQ(tracker_->ImageTargetHandles(2), nullptr);
    TrackerImageTargetHandles& cover = *tracker_->ImageTargetHandles(0);
    TrackerImageTargetHandles& back = *tracker_->ImageTargetHandles(1);
    EXPECT_FALSE(cover.target.IsPartOfMultiTarget());
    EXPECT_EQ(cover.buttons.GetAt(-1), nullptr);
    EXPECT_EQ(cover.buttons.GetAt(1), nullptr);
    const float area[4] = {0.0f, 0.01f, 0.01f, 0.0f};
    // A definition of another target is not destroyed.
    EXPECT_FALSE(back.buttons.Destroy(cover.buttons.GetAt(0)));
    EXPECT_EQ(cover.buttons.GetCount(), 1);
    EXPECT_EQ(back.buttons.Create(nullptr, area), nullptr);
    ASSERT_TRUE(tracker_->Lock());
    EXPECT_EQ(back.buttons.Create("next", area), nullptr);
    EXPECT_FALSE(cover.buttons.Destroy(cover.buttons.GetAt(0)));
    tracker_->Unlock();
    // A target without an area takes no button.
    tracker_->Targets()->imageTargets[1]->size[0] = 0.0f;
    EXPECT_EQ(back.buttons.Create("next", area), nullptr);
    EXPECT_EQ(back.buttons.GetCount(), 0);
    EXPECT_FALSE(tracker_->Guard().IsModifying());
}

TEST_F(NFT4DataSetTest, MultiTargetsFollowTheImageTargetsAndHideTheirParts)
{
    DataSetBuilder::DataSetRequest request{"set",
                                           {{"cover", directory_ + "cover.pgm", 0.2f, {}},
                                            {"back", directory_ + "back.pgm", 0.1f, {}}},
                                           {{"box", {{"cover", {0, 0, 0.05f}, {0, 1, 0, 90}}}}, {"lid", {}}},
                                           directory_};
    ASSERT_TRUE(DataSetBuilder::BuildDataSet(request, nullptr));
    ASSERT_TRUE(dataSet_->Load(path_.c_str(), 2));
    ASSERT_EQ(dataSet_->GetNumTrackables(), 3);
    EXPECT_STREQ(dataSet_->GetTrackable(0)->GetName().CStr(), "back");
    auto* box = static_cast<MultiTargetImpl*>(dataSet_->GetTrackable(1));
    ASSERT_TRUE(box->IsKindOf(ZEDI::Kit::MultiTarget::GetClassType()));
    EXPECT_FALSE(box->IsKindOf(ImageTarget::GetClassType()));
    EXPECT_STREQ(box->GetName().CStr(), "box");
    EXPECT_EQ(box->GetId(), 2);
    EXPECT_EQ(dataSet_->GetTrackable(2)->GetId(), 3);
    EXPECT_EQ(static_cast<MultiTargetImpl*>(dataSet_->GetTrackable(2))->GetNumParts(), 0);

    // The part is no trackable of its own, but still the data set's.
    ZEDI::Kit::Trackable* cover = dataSet_->FindOwnedByName("cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(dataSet_->FindTrackableById(cover->GetId()), nullptr);
    ASSERT_EQ(box->GetNumParts(), 1);
    EXPECT_EQ(box->GetPart(0), cover);
    EXPECT_EQ(box->GetPart(1), nullptr);
    EXPECT_EQ(std::as_const(*box).FindPart("cover"), cover);
    EXPECT_EQ(box->FindPart("back"), nullptr);
    float offset[12];
    ASSERT_TRUE(box->GetPartOffset(0, offset));
    // About y by 90 degrees: x turns to -z; then the translation by rows.
    EXPECT_NEAR(offset[8], -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(offset[11], 0.05f);
    EXPECT_FALSE(box->GetPartOffset(1, offset));
}

TEST_F(NFT4DataSetTest, PartsMoveBetweenTheTrackablesAndTheMultiTarget)
{
    LoadWithBox();
    auto* box = static_cast<MultiTargetImpl*>(dataSet_->GetTrackable(1));
    ZEDI::Kit::Trackable* back = dataSet_->GetTrackable(0);
    ZEDI::Kit::Trackable* cover = dataSet_->FindOwnedByName("cover");
    EXPECT_EQ(box->AddPart(back), 1);
    EXPECT_EQ(dataSet_->GetNumTrackables(), 1);
    EXPECT_EQ(box->GetPart(1), back);
    const TrackerMultiTarget& tracked = *tracker_->Targets()->multiTargets[0];
    ASSERT_EQ(tracked.parts.size(), 2u);
    EXPECT_EQ(tracker_->Targets()->imageTargets[1]->multiTarget, &tracked);

    // A part, the multi target itself and a target of another data set are refused.
    std::filesystem::create_directories(directory_ + "other");
    ASSERT_TRUE(BuildWithBox(directory_ + "other/"));
    std::unique_ptr<NFT4DataSet> other = Another();
    ASSERT_TRUE(other->Load((directory_ + "other/set.xml").c_str(), 2));
    for (ZEDI::Kit::Trackable* refused : {back, static_cast<ZEDI::Kit::Trackable*>(box), other->GetTrackable(0),
                                          static_cast<ZEDI::Kit::Trackable*>(nullptr)}) {
        EXPECT_EQ(box->AddPart(refused), -1);
    }
    EXPECT_EQ(box->GetNumParts(), 2);

    EXPECT_FALSE(box->RemovePart(2));
    EXPECT_FALSE(box->RemovePart(-1));
    EXPECT_TRUE(box->RemovePart(0));
    EXPECT_EQ(box->GetPart(0), back);
    ASSERT_EQ(dataSet_->GetNumTrackables(), 2);
    EXPECT_EQ(dataSet_->GetTrackable(1), cover);
    EXPECT_EQ(tracker_->Targets()->imageTargets[0]->multiTarget, nullptr);
    EXPECT_EQ(box->AddPart(cover), 1);

    ASSERT_TRUE(dataSet_->AcquireActive());
    EXPECT_FALSE(box->RemovePart(0));
    dataSet_->ReleaseActive();
    // The tracker half, locked by its tracker, refuses too.
    ASSERT_TRUE(tracker_->Lock());
    EXPECT_FALSE(box->RemovePart(0));
    EXPECT_EQ(box->AddPart(dataSet_->GetTrackable(0)), -1);
    tracker_->Unlock();
    EXPECT_EQ(box->GetNumParts(), 2);
    EXPECT_FALSE(tracker_->Guard().IsModifying());
}

TEST_F(NFT4DataSetTest, PartOffsetsHaveOrthonormalRotations)
{
    LoadWithBox();
    auto* box = static_cast<MultiTargetImpl*>(dataSet_->GetTrackable(1));
    struct Case
    {
        const char* what;
        float pose[12];
        float rotation[9];
    };
    const Case cases[] = {
        {"rows scaled by two", {0, 2, 0, 1, -2, 0, 0, 2, 0, 0, 2, 3}, {0, 1, 0, -1, 0, 0, 0, 0, 1}},
        {"a skewed row", {1, 0, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(box->SetPartOffset(0, c.pose)) << c.what;
        float offset[12];
        ASSERT_TRUE(box->GetPartOffset(0, offset));
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_NEAR(offset[4 * row + column], c.rotation[3 * row + column], 1e-6f) << c.what;
            }
            EXPECT_EQ(offset[4 * row + 3], float(row + 1)) << c.what;
        }
    }
    EXPECT_FALSE(box->SetPartOffset(1, cases[0].pose));

    ASSERT_TRUE(dataSet_->AcquireActive());
    CapturedLog log;
    EXPECT_FALSE(box->SetPartOffset(0, cases[0].pose));
    EXPECT_NE(log.Take().find("Failed to set Part offset because the dataset is  currently active."),
              std::string::npos);
    float offset[12];
    ASSERT_TRUE(box->GetPartOffset(0, offset));
    EXPECT_EQ(offset[1], 0.0f);
}

TEST_F(NFT4DataSetTest, MultiTargetsAreCreatedAndDestroyed)
{
    LoadWithBox();
    auto* box = static_cast<MultiTargetImpl*>(dataSet_->GetTrackable(1));
    ZEDI::Kit::Trackable* stack = dataSet_->CreateMultiTarget("stack");
    ASSERT_NE(stack, nullptr);
    EXPECT_STREQ(stack->GetName().CStr(), "stack");
    EXPECT_EQ(stack->GetId(), 3);
    EXPECT_EQ(dataSet_->GetTrackable(2), stack);
    EXPECT_EQ(tracker_->Targets()->multiTargets.size(), 2u);
    EXPECT_EQ(dataSet_->CreateMultiTarget("box"), nullptr);
    EXPECT_EQ(dataSet_->CreateMultiTarget(nullptr), nullptr);
    ASSERT_TRUE(dataSet_->AcquireActive());
    EXPECT_EQ(dataSet_->CreateMultiTarget("lid"), nullptr);
    EXPECT_FALSE(dataSet_->DestroyMultiTarget(stack));
    dataSet_->ReleaseActive();

    // Image targets and multi targets of another data set are not destroyed.
    std::unique_ptr<NFT4DataSet> other = Another();
    ASSERT_TRUE(other->Load(path_.c_str(), 2));
    EXPECT_FALSE(dataSet_->DestroyMultiTarget(other->GetTrackable(1)));
    EXPECT_FALSE(dataSet_->DestroyMultiTarget(dataSet_->GetTrackable(0)));
    EXPECT_FALSE(dataSet_->DestroyMultiTarget(nullptr));
    EXPECT_EQ(tracker_->Targets()->multiTargets.size(), 2u);

    // A destroyed multi target gives its parts back.
    ASSERT_TRUE(dataSet_->DestroyMultiTarget(box));
    ASSERT_EQ(dataSet_->GetNumTrackables(), 3);
    EXPECT_STREQ(dataSet_->GetTrackable(2)->GetName().CStr(), "cover");
    EXPECT_EQ(tracker_->Targets()->imageTargets[0]->multiTarget, nullptr);
    ASSERT_EQ(tracker_->Targets()->multiTargets.size(), 1u);
    EXPECT_STREQ(tracker_->Targets()->multiTargets[0]->name.CStr(), "stack");
    EXPECT_TRUE(dataSet_->DestroyMultiTarget(stack));
    EXPECT_EQ(dataSet_->GetNumTrackables(), 2);
}

TEST_F(NFT4DataSetTest, TrackerMultiTargetHandles)
{
    LoadWithBox();
    EXPECT_EQ(tracker_->MultiTargetCount(), 1);
    EXPECT_EQ(tracker_->MultiTargetHandle(1), nullptr);
    EXPECT_EQ(tracker_->MultiTargetHandle(-1), nullptr);
    TrackerMultiTargetHandle& box = *tracker_->MultiTargetHandle(0);
    EXPECT_STREQ(box.GetPartName(0), "cover");
    EXPECT_EQ(box.GetPartName(1), nullptr);
    EXPECT_EQ(box.AddPart("cover"), -1);
    EXPECT_EQ(box.AddPart("spine"), -1);
    EXPECT_EQ(box.AddPart(nullptr), -1);
    EXPECT_TRUE(box.SetEnabled(256));
    EXPECT_FALSE(box.IsEnabled());
    EXPECT_TRUE(box.SetEnabled(1));
    ASSERT_TRUE(tracker_->Lock());
    EXPECT_FALSE(box.SetEnabled(0));
    EXPECT_EQ(tracker_->CreateMultiTarget("stack"), nullptr);
    EXPECT_FALSE(tracker_->DestroyMultiTarget(&box));
    tracker_->Unlock();
    EXPECT_TRUE(box.IsEnabled());
    EXPECT_FALSE(tracker_->DestroyMultiTarget(nullptr));
    EXPECT_FALSE(tracker_->Guard().IsModifying());
}

// Each renaming and value change of a handle: the guarded ones are refused
// without a message or a change while a tracker holds the data set; a
// button's name is not guarded.
TEST_F(NFT4DataSetTest, HandleNamesAndValuesChangeOnlyWhenTheGuardAllows)
{
    LoadWithBox();
    TrackerImageTargetHandles& cover = *tracker_->ImageTargetHandles(0);
    TrackerMultiTargetHandle& box = *tracker_->MultiTargetHandle(0);
    const float area[4] = {0.0f, 0.01f, 0.01f, 0.0f};
    ButtonDefinitionHandle* created = cover.buttons.Create("play", area);
    ASSERT_NE(created, nullptr);
    ButtonDefinitionHandle& play = *created;
    struct Case
    {
        const char* what;
        bool guarded;
        std::function<bool()> change;
        std::function<std::string()> read;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"target name", true, [&] { return cover.target.SetName(KitString("front")); },
         [&] { return std::string(cover.target.GetName().CStr()); }, "cover", "front"},
        {"target value", true, [&] { return cover.target.SetValue(-7); },
         [&] { return std::to_string(cover.target.GetValue()); }, "0", "-7"},
        {"multi target name", true, [&] { return box.SetName(KitString("crate")); },
         [&] { return std::string(box.GetName().CStr()); }, "box", "crate"},
        {"button name", false, [&] { return play.SetName(KitString("pause")); },
         [&] { return std::string(play.GetName().CStr()); }, "play", "pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), c.before);
        ASSERT_TRUE(tracker_->Lock());
        {
            CapturedLog log;
            EXPECT_EQ(c.change(), !c.guarded);
            EXPECT_EQ(log.Take(), "");
        }
        EXPECT_EQ(c.read(), c.guarded ? c.before : c.after);
        tracker_->Unlock();
        EXPECT_TRUE(c.change());
        EXPECT_EQ(c.read(), c.after);
        EXPECT_FALSE(tracker_->Guard().IsModifying());
    }
    // The renamed multi target still finds its part by the part's new name.
    EXPECT_STREQ(box.GetPartName(0), "front");
}

namespace {

// Results on a graph's store as the tracker node and its button test leave them.
class TrackerResultsTest : public NFT4DataSetTest {
protected:
    void SetUp() override
    {
        NFT4DataSetTest::SetUp();
        ZEDI::Kit::RegisterBuiltinAttributeTypes(&pool_);
    }
    void TearDown() override
    {
        for (uint32_t i = 0; i < results_.Count(); ++i) {
            collector_.ReturnResult(results_[i]);
        }
        store_.Clear();
        NFT4DataSetTest::TearDown();
    }

    void PublishPose(const char* name, uint32_t flags, const char* source, double time, float first)
    {
        auto* pose = pool_.Acquire<ZEDI::Kit::AttributePose>();
        pose->SetName(name);
        pose->SetSource(source);
        pose->SetDataTime(time);
        pose->SetFlags(flags);
        float value[12];
        for (int i = 0; i < 12; ++i) {
            value[i] = first + float(i);
        }
        pose->SetPose(value);
        store_.Push(pose);
    }
    void PublishPressed(const char* name, const char* source, double time)
    {
        auto* state = pool_.Acquire<ZEDI::Kit::AttributeBoolean>();
        state->SetName(name);
        state->SetSource(source);
        state->SetDataTime(time);
        state->SetValue(true);
        store_.Push(state);
    }
    void Collect(double frameTime)
    {
        for (uint32_t i = 0; i < results_.Count(); ++i) {
            collector_.ReturnResult(results_[i]);
        }
        results_.Clear();
        collector_.CollectResults(dataSet_.get(), &store_, &results_, frameTime);
    }
    const ZEDI::Kit::ImageTargetResult& ImageResult(uint32_t index) const
    {
        return static_cast<const ZEDI::Kit::ImageTargetResult&>(*results_[index]);
    }

    ZEDI::Kit::AttributePool pool_;
    ZEDI::Kit::AttributeStore store_;
    ZEDI::Kit::NFT4TrackerResults collector_;
    ZEDI::Kit::ResultList results_;
};

class OtherResult : public ZEDI::Kit::Result {
};

} // namespace

TEST_F(TrackerResultsTest, OneResultPerTrackedTargetOfTheFrame)
{
    ASSERT_TRUE(dataSet_->Load(path_.c_str(), 2));
    // A target's result carries its detected pose (flags 4), the smoothed
    // one, not its tracked pose (flags 1); the first detected pose wins.
    PublishPose("cover", 1, "TrackerNFT4", 2.0, 100);
    PublishPose("cover", 4, "TrackerNFT4", 2.0, 1);
    PublishPose("cover", 4, "TrackerNFT4", 2.0, 50);
    PublishPose("back", 4, "DetectorNFT4", 2.0, 100);
    PublishPose("back", 4, "TrackerNFT4", 1.0, 100);
    PublishPose("back", 0, "TrackerNFT4", 2.0, 100);
    PublishPose("back", 1, "TrackerNFT4", 2.0, 100);
    PublishPose("spine", 4, "TrackerNFT4", 2.0, 100);
    PublishPressed("play", "VirtualButtonTracker", 2.0);
    Collect(2.0);
    ASSERT_EQ(results_.Count(), 1u);
    const ZEDI::Kit::ImageTargetResult& cover = ImageResult(0);
    EXPECT_TRUE(cover.IsKindOf(ZEDI::Kit::ImageTargetResultImpl::GetClassType()));
    EXPECT_EQ(cover.GetTrackableId(), 0);
    float pose[12];
    cover.GetPose(pose);
    const float expected[12] = {1, 2, 3, 10, 4, 5, 6, 11, 7, 8, 9, 12};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(pose[i], expected[i]) << i;
    }
    ASSERT_EQ(cover.GetNumVirtualButtonResults(), 1);
    EXPECT_EQ(cover.GetVirtualButtonResult(0)->buttonId, 1);
    EXPECT_TRUE(cover.GetVirtualButtonResult(0)->pressed);
    EXPECT_EQ(cover.GetVirtualButtonResult(1), nullptr);

    // Button states of another source or time leave the button unpressed;
    // results come in ascending id.
    store_.Clear();
    PublishPose("back", 4, "TrackerNFT4", 3.0, 1);
    PublishPose("cover", 4, "TrackerNFT4", 3.0, 1);
    PublishPressed("play", "Somebody", 3.0);
    PublishPressed("play", "VirtualButtonTracker", 2.0);
    Collect(3.0);
    ASSERT_EQ(results_.Count(), 2u);
    EXPECT_EQ(ImageResult(0).GetTrackableId(), 0);
    EXPECT_FALSE(ImageResult(0).GetVirtualButtonResult(0)->pressed);
    EXPECT_EQ(ImageResult(1).GetTrackableId(), 2);
    EXPECT_EQ(ImageResult(1).GetNumVirtualButtonResults(), 0);
    // The first collection's result came back through the pool.
    EXPECT_EQ(collector_.PooledImageTargetResults(), 0u);

    ZEDI::Kit::ResultList none;
    collector_.CollectResults(nullptr, &store_, &none, 3.0);
    EXPECT_EQ(none.Count(), 0u);
}

TEST_F(TrackerResultsTest, AMultiTargetGivesItsDetectedPoseAndEachPartItsOwnPose)
{
    LoadWithBox();
    PublishPose("box", 1, "TrackerNFT4", 2.0, 1);
    PublishPose("box", 4, "TrackerNFT4", 2.0, 100);
    PublishPose("cover", 9, "TrackerNFT4", 2.0, 200);
    Collect(2.0);
    ASSERT_EQ(results_.Count(), 2u);
    const ZEDI::Kit::ImageTargetResult& part = ImageResult(0);
    ASSERT_TRUE(part.IsKindOf(ZEDI::Kit::ImageTargetResultImpl::GetClassType()));
    EXPECT_EQ(part.GetTrackableId(), 0);
    float pose[12];
    part.GetPose(pose);
    EXPECT_EQ(pose[3], 209.0f);
    ASSERT_TRUE(results_[1]->IsKindOf(ZEDI::Kit::MultiTargetResultImpl::GetClassType()));
    const auto& box = static_cast<const ZEDI::Kit::MultiTargetResult&>(*results_[1]);
    EXPECT_EQ(box.GetTrackableId(), 2);
    box.GetPose(pose);
    EXPECT_EQ(pose[3], 109.0f);
}

TEST_F(TrackerResultsTest, ReturnedResultsAreReusedAndOthersRefused)
{
    std::unique_ptr<ZEDI::Kit::ImageTargetResultImpl> image = collector_.TakeImageTargetResult();
    EXPECT_EQ(image->GetTrackableId(), -1);
    image->SetTrackableId(7);
    image->AddVirtualButtonResult()->pressed = true;
    ZEDI::Kit::ImageTargetResultImpl* kept = image.get();
    EXPECT_TRUE(collector_.ReturnResult(image.release()));
    std::unique_ptr<ZEDI::Kit::MultiTargetResultImpl> multi = collector_.TakeMultiTargetResult();
    multi->SetTrackableId(3);
    EXPECT_TRUE(collector_.ReturnResult(multi.release()));
    OtherResult other;
    EXPECT_FALSE(collector_.ReturnResult(&other));
    EXPECT_FALSE(collector_.ReturnResult(nullptr));
    EXPECT_EQ(collector_.PooledImageTargetResults(), 1u);
    EXPECT_EQ(collector_.PooledMultiTargetResults(), 1u);

    std::unique_ptr<ZEDI::Kit::ImageTargetResultImpl> again = collector_.TakeImageTargetResult();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->GetTrackableId(), -1);
    EXPECT_EQ(again->GetNumVirtualButtonResults(), 0);
    EXPECT_EQ(collector_.TakeMultiTargetResult()->GetTrackableId(), -1);
    EXPECT_EQ(collector_.PooledImageTargetResults(), 0u);
}

TEST(TrackableIdSource, OneCounterForTrackablesAndButtons)
{
    ZEDI::Kit::TrackableIdSource ids;
    EXPECT_EQ(ids.NextTrackableId(), 0);
    EXPECT_EQ(ids.NextVirtualButtonId(), 1);
    EXPECT_EQ(ids.NextTrackableId(), 2);
    ids.ResetIds();
    EXPECT_EQ(ids.NextVirtualButtonId(), 0);
}

TEST(Areas, RectanglesAreAreas)
{
    const Rectangle rectangle(1, 2, 3, 4);
    EXPECT_TRUE(rectangle.IsKindOf(ZEDI::Kit::Area::GetClassType()));
    EXPECT_TRUE(rectangle.IsKindOf(ZEDI::Kit::BaseType::GetClassType()));
    EXPECT_FALSE(ZEDI::Kit::Area().IsKindOf(Rectangle::GetClassType()));
    EXPECT_STREQ(rectangle.GetTypeName(), "Rectangle");
    const Rectangle copy(rectangle);
    EXPECT_EQ(copy.GetBottom(), 4.0f);
}
