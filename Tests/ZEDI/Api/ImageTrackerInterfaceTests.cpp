// The public image tracker, its data sets, image targets, virtual buttons
// and multi targets, and their exports, over the tracker registry with the
// image tracker's nodes stood in for and a data set of cover (with the
// button play) and back, signed with the publisher's key.

#include "Tests/Support/TestSigningKeys.h"
#include "Tests/ZEDI/Api/PluginApiFixture.h"
#include "Tests/ZEDI/ImageTargets/FakeNFT4Nodes.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"
#include "Tests/ZEDI/Analytics/AnalyticsEventLog.h"
#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Api/ImageTrackerFront.h"
#include "ZEDI/Api/PluginFrameUpdate.h"
#include "ZEDI/Api/MultiTargetFront.h"
#include "ZEDI/Api/PluginExports.h"
#include "ZEDI/Api/PluginRecords.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4Tracker.h"
#include "ZEDI/Include/MultiTarget.h"
#include "ZEDI/Include/State.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Include/ZEDI.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace ZEDI {
namespace {

class ImageTrackerInterfaceTest : public PluginApiTest {
protected:
    void SetUp() override
    {
        PluginApiTest::SetUp();
        GetKitStorageManager()->AddStorage(&zip_);
        char pattern[] = "/tmp/zedi-image-tracker-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = std::string(pattern) + "/";
        WriteFile("cover.pgm", PgmFile(BlobPicture(203, 150, 17), 203, 150));
        WriteFile("back.pgm", PgmFile(BlobPicture(160, 160, 18), 160, 160));
        DataSetBuilder::DataSetRequest request{
            "set",
            {{"cover", directory_ + "cover.pgm", 0.2f, {{"play", {-0.02f, 0.02f, 0.03f, -0.01f}, "high"}}},
             {"back", directory_ + "back.pgm", 0.1f, {}}},
            {},
            directory_};
        std::string error;
        ASSERT_TRUE(DataSetBuilder::BuildDataSet(request, &error, TestPublisherKeys().privateKey)) << error;
        path_ = directory_ + "set.xml";
        ASSERT_EQ(KitSetPublisherKeyFile(TestPublisherKeys().publicKey.c_str()), 0);
    }

    // The image tracker over stand-ins of its nodes.
    bool RegisterTrackerFactories() override
    {
        auto* factory = new Kit::NFT4TrackerFactory([this](uint32_t index) -> Kit::NodeFactory* {
            return new FakeNFT4NodeFactory(index == 0 ? "DetectorNFT4" : "TrackerNFT4", &log_);
        });
        return core->registerTrackerFactory(factory);
    }

    void TearDown() override
    {
        KitSetPublisherKey(nullptr);
        PluginApiTest::TearDown();
        GetKitStorageManager()->RemoveStorage(&zip_);
        std::filesystem::remove_all(directory_);
    }

    std::vector<uint8_t> ReadFile(const std::string& name) const
    {
        std::ifstream file(directory_ + name, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        FILE* file = std::fopen((directory_ + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    // The image tracker, made on first use.
    static ImageTrackerFront& Images()
    {
        TrackerManager& manager = TrackerManager::getInstance();
        Tracker* made = manager.getTracker(kTrackerImage);
        auto* tracker = static_cast<ImageTrackerFront*>(made != nullptr ? made : manager.initTracker(kTrackerImage));
        EXPECT_NE(tracker, nullptr);
        return *tracker;
    }

    DataSet* LoadedDataSet()
    {
        DataSet* dataSet = Images().createDataSet();
        EXPECT_NE(dataSet, nullptr);
        EXPECT_TRUE(dataSet->load(path_.c_str(), kStorageAbsolute));
        return dataSet;
    }

    // The stand-in of the detector (0) or tracker (1) node of the image tracker.
    static FakeNFT4Node& Node(int32_t index)
    {
        auto* tracker = static_cast<ImageTrackerFront*>(TrackerManager::getInstance().getTracker(kTrackerImage));
        Kit::CameraContext* context =
            Kit::GetTrackingCore()->findOrCreateContext(Kit::GetCameraDeviceRegistry()->getCamera(-1));
        const auto* implementation =
            static_cast<const Kit::NFT4TrackerImpl*>(context->findImplementation(tracker->getInternalTracker()));
        Kit::INode* node = index == 0 ? implementation->GetDetectorNode() : implementation->GetTrackerNode();
        return static_cast<FakeNFT4Node&>(*node->GetNode());
    }

    static ImageTarget& Cover(DataSet* dataSet) { return static_cast<ImageTarget&>(*dataSet->getTrackable(0)); }

    // What the library logged while calling.
    template <typename Call>
    static std::string Logged(Call call)
    {
        ::CapturedLog log;
        call();
        return log.Take();
    }

    static bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

    KitZipStorage zip_;
    std::string directory_;
    std::string path_;
    NodeCallLog log_;
};

TEST_F(ImageTrackerInterfaceTest, TheImageTrackerIsTrackerTypeZeroAndMadeOnce)
{
    TrackerManager& manager = TrackerManager::getInstance();
    Tracker* tracker = manager.initTracker(kTrackerImage);
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->getType(), kTrackerImage);
    EXPECT_NE(static_cast<ImageTrackerFront*>(tracker)->getInternalTracker(), nullptr);
    EXPECT_EQ(manager.initTracker(kTrackerImage), nullptr);
    EXPECT_EQ(manager.getTracker(kTrackerImage), tracker);
    EXPECT_TRUE(tracker->start());
    tracker->stop();

    // A data set left behind goes with the tracker.
    ASSERT_NE(LoadedDataSet(), nullptr);
    EXPECT_TRUE(manager.deinitTracker(kTrackerImage));
    EXPECT_EQ(manager.getTracker(kTrackerImage), nullptr);
    EXPECT_FALSE(manager.deinitTracker(kTrackerImage));
    EXPECT_NE(manager.initTracker(kTrackerImage), nullptr) << "made again after deinit";
}

// While the camera is initialised the tracker may not go: the refusal must
// leave its data sets, loaded and active, as they were.
TEST_F(ImageTrackerInterfaceTest, F2_ARefusedDeinitKeepsTheTrackerAndEveryDataSet)
{
    TrackerManager& manager = TrackerManager::getInstance();
    DataSet* loaded = LoadedDataSet();
    DataSet* active = LoadedDataSet();
    ASSERT_TRUE(Images().activateDataSet(active));
    Kit::CameraDeviceImpl* current = Kit::GetCameraDeviceRegistry()->getCamera(-1);
    ASSERT_TRUE(current->init());

    EXPECT_FALSE(manager.deinitTracker(kTrackerImage));
    ASSERT_NE(manager.getTracker(kTrackerImage), nullptr);
    // The exports check the handles, so they are asked before the pointers are used.
    ASSERT_EQ(dataSetGetNumTrackables(loaded), 2);
    ASSERT_EQ(dataSetGetNumTrackables(active), 2);
    EXPECT_EQ(Images().getActiveDataSet(), active);
    EXPECT_EQ(loaded->getTrackable(0)->getType(), kTrackableImageTarget);

    ASSERT_TRUE(current->deinit());
    EXPECT_TRUE(manager.deinitTracker(kTrackerImage));
}

TEST_F(ImageTrackerInterfaceTest, ALoadedDataSetFrontsItsTargetsAndButtonsWithFreshIds)
{
    DataSet* dataSet = Images().createDataSet();
    ASSERT_NE(dataSet, nullptr);
    const int32_t setId = static_cast<DataSetImpl*>(dataSet)->getId();
    EXPECT_EQ(dataSet->getNumTrackables(), 0);
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(dataSet->load(path_.c_str(), 3)); }), "invalid storage type."));
    EXPECT_TRUE(
        Has(Logged([&] { EXPECT_FALSE(dataSet->load(nullptr, kStorageAbsolute)); }), "Failed to load data set - invalid path."));
    ASSERT_TRUE(dataSet->load(path_.c_str(), kStorageAbsolute));
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(dataSet->load(path_.c_str(), kStorageAbsolute)); }),
                    "Failed to load the dataset because the dataset has already been loaded."));

    ASSERT_EQ(dataSet->getNumTrackables(), 2);
    EXPECT_EQ(dataSet->getTrackable(-1), nullptr);
    EXPECT_EQ(dataSet->getTrackable(2), nullptr);
    ImageTarget& cover = Cover(dataSet);
    EXPECT_EQ(cover.getType(), kTrackableImageTarget);
    EXPECT_TRUE(cover.isOfType(kTypeImageTargetFront));
    EXPECT_FALSE(cover.isOfType(kTypeMultiTargetFront));
    EXPECT_STREQ(cover.getName(), "cover");
    EXPECT_FLOAT_EQ(cover.getSize().data[0], 0.2f);
    EXPECT_EQ(cover.getStatus(), kStatusUnknown);
    // Ids in creation order: cover, its button, back.
    EXPECT_EQ(cover.getId(), setId + 1);
    ASSERT_EQ(cover.getNumVirtualButtons(), 1);
    VirtualButton* play = cover.getVirtualButton("play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(cover.getVirtualButton(0), play);
    EXPECT_EQ(cover.getVirtualButton(1), nullptr);
    EXPECT_EQ(cover.getVirtualButton("stop"), nullptr);
    EXPECT_EQ(play->getId(), setId + 2);
    EXPECT_EQ(dataSet->getTrackable(1)->getId(), setId + 3);
    EXPECT_FLOAT_EQ(static_cast<const Rectangle&>(play->getArea()).getLeftTopX(), -0.02f);

    EXPECT_TRUE(cover.setSize(Vec2F{{0.4f, 0.4f * 150 / 203}}));
    EXPECT_FLOAT_EQ(cover.getSize().data[0], 0.4f);
    EXPECT_FALSE(play->setSensitivity(3));
    EXPECT_FALSE(play->setSensitivity(-1));
    EXPECT_TRUE(play->setSensitivity(kSensitivityLow));
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(play->setArea(Rectangle(0.5f, 0.02f, 0.6f, -0.01f))); }),
                    "VirtualButton::setArea(): Failed to set area."));
    EXPECT_FLOAT_EQ(static_cast<const Rectangle&>(play->getArea()).getLeftTopX(), -0.02f);
    EXPECT_TRUE(play->setArea(Rectangle(-0.03f, 0.02f, 0.03f, -0.02f)));
    EXPECT_FLOAT_EQ(static_cast<const Rectangle&>(play->getArea()).getLeftTopX(), -0.03f);

    VirtualButton* made = nullptr;
    EXPECT_TRUE(Has(Logged([&] { made = cover.createVirtualButton("next", Rectangle(0.0f, 0.03f, 0.05f, 0.0f)); }),
                    "Successfully created VirtualButton"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cover.getNumVirtualButtons(), 2);
    EXPECT_TRUE(Has(Logged([&] { EXPECT_EQ(cover.createVirtualButton(nullptr, Rectangle()), nullptr); }),
                    "ImageTarget::createVirtualButton(): Invalid name"));
    EXPECT_FALSE(static_cast<ImageTarget*>(dataSet->getTrackable(1))->destroyVirtualButton(made))
        << "a button of another target";
    EXPECT_TRUE(cover.destroyVirtualButton(made));
    EXPECT_EQ(cover.getNumVirtualButtons(), 1);
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(cover.destroyVirtualButton(nullptr)); }), "Invalid button"));
    EXPECT_TRUE(DataSet::exists(path_.c_str(), kStorageAbsolute));
    EXPECT_FALSE(DataSet::exists((directory_ + "none.xml").c_str(), kStorageAbsolute));
    EXPECT_FALSE(DataSet::exists(path_.c_str(), 3));
}

TEST_F(ImageTrackerInterfaceTest, AnActiveDataSetChangesOnlyItsButtonsAndIsNotDestroyed)
{
    DataSet* dataSet = LoadedDataSet();
    DataSet* other = LoadedDataSet();
    ImageTrackerFront& tracker = Images();
    EXPECT_TRUE(tracker.activateDataSet(dataSet));
    EXPECT_EQ(tracker.getActiveDataSet(), dataSet);
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(tracker.activateDataSet(other)); }),
                    "ImageTracker: Failed to activate data set because a data set is already active."));
    EXPECT_EQ(tracker.getActiveDataSet(), dataSet);

    ImageTarget& cover = Cover(dataSet);
    EXPECT_FALSE(cover.setSize(Vec2F{{0.4f, 0.3f}}));
    EXPECT_TRUE(Has(Logged([&] { EXPECT_EQ(cover.createVirtualButton("next", Rectangle()), nullptr); }),
                    "Failed to create VirtualButton because the dataset is currently active."));
    EXPECT_FALSE(dataSet->load(path_.c_str(), kStorageAbsolute));
    EXPECT_EQ(dataSet->createMultiTarget("box"), nullptr);
    EXPECT_EQ(Logged([&] { EXPECT_FALSE(tracker.destroyDataSet(dataSet)); }), "");

    // Button settings still change, with the tracker node paused around them.
    log_.clear();
    EXPECT_TRUE(cover.getVirtualButton(0)->setEnabled(false));
    EXPECT_FALSE(cover.getVirtualButton(0)->isEnabled());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "TrackerNFT4:LockGate"), log_.end());

    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(tracker.deactivateDataSet(other)); }),
                    "ImageTracker: Failed to deactivate data set because the data set is not active."));
    EXPECT_TRUE(tracker.deactivateDataSet(dataSet));
    EXPECT_TRUE(cover.setSize(Vec2F{{0.4f, 0.4f * 150 / 203}}));
    EXPECT_TRUE(tracker.destroyDataSet(dataSet));
    EXPECT_FALSE(tracker.destroyDataSet(dataSet)) << "already destroyed";
    EXPECT_FALSE(tracker.activateDataSet(dataSet));
}

TEST_F(ImageTrackerInterfaceTest, MultiTargetsTakeImageTargetsOfTheirDataSetAsParts)
{
    DataSet* dataSet = LoadedDataSet();
    DataSet* other = LoadedDataSet();
    EXPECT_TRUE(Has(Logged([&] { EXPECT_EQ(dataSet->createMultiTarget(nullptr), nullptr); }),
                    "Failed to create MultiTarget because the name is invalid."));
    MultiTarget* box = dataSet->createMultiTarget("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getType(), kTrackableMultiTarget);
    EXPECT_STREQ(box->getName(), "box");
    EXPECT_EQ(dataSet->getNumTrackables(), 3);
    Trackable* back = dataSet->getTrackable(1);
    for (Trackable* refused : {static_cast<Trackable*>(box), other->getTrackable(0), static_cast<Trackable*>(nullptr)}) {
        EXPECT_TRUE(Has(Logged([&] { EXPECT_EQ(box->addPart(refused), -1); }),
                        "Failed to add Part because the trackable is invalid."));
    }
    EXPECT_EQ(box->addPart(back), 0);
    EXPECT_EQ(box->getPart(0), back);
    EXPECT_EQ(box->getPart("back"), back);
    EXPECT_EQ(box->getPart(1), nullptr);
    EXPECT_EQ(dataSet->getNumTrackables(), 2) << "a part is no trackable of its own";
    Matrix34F offset;
    offset.data[0] = offset.data[5] = offset.data[10] = 1.0f;
    offset.data[11] = 0.05f;
    EXPECT_TRUE(box->setPartOffset(0, offset));
    Matrix34F read;
    ASSERT_TRUE(box->getPartOffset(0, read));
    EXPECT_FLOAT_EQ(read.data[11], 0.05f);

    ASSERT_TRUE(Images().activateDataSet(dataSet));
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(box->setPartOffset(0, offset)); }),
                    "Failed to set Part offset because the dataset is  currently active."));
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(dataSet->destroy(box)); }),
                    "Failed to destory the MultiTarget because the dataset is  currently active."));
    ASSERT_TRUE(Images().deactivateDataSet(dataSet));

    EXPECT_FALSE(box->removePart(1));
    EXPECT_TRUE(box->removePart(0));
    EXPECT_EQ(box->getNumParts(), 0);
    EXPECT_EQ(dataSet->getNumTrackables(), 3);
    EXPECT_TRUE(Has(Logged([&] { EXPECT_FALSE(other->destroy(box)); }),
                    "Failed to destory MultiTarget because the target is invalid."));
    EXPECT_TRUE(dataSet->destroy(box));
    EXPECT_EQ(dataSet->getNumTrackables(), 2);
}

TEST_F(ImageTrackerInterfaceTest, HintsReachTheDetectorAndTrackerNodesConverted)
{
    EXPECT_TRUE(Has(Logged([] { EXPECT_FALSE(setHint(kHintMaxSimultaneousImageTargets, 4)); }),
                    "Failed to set hint 'HINT_MAX_SIMULTANEOUS_IMAGE_TARGETS' because the ImageTracker has not been "
                    "initialized."));
    Images();
    struct Case {
        uint32_t hint;
        int32_t value;
        std::function<int32_t()> given;
        int32_t expected;
    };
    const Case cases[] = {
        {kHintMaxSimultaneousImageTargets, 25, [] { return Node(0).maxTargets; }, 10},
        {kHintMaxSimultaneousImageTargets, -3, [] { return Node(1).maxTargets; }, 1},
        {kHintImageTargetMillisecondsPerMultiFrame, -5, [] { return Node(0).budget; }, 0},
        {kHintImageTargetMillisecondsPerMultiFrame, 12, [] { return Node(0).budget; }, 12},
        {kHintImageTargetMultiFrameEnabled, 7, [] { return int32_t(Node(0).budgeted); }, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(setHint(c.hint, c.value)) << c.hint << " " << c.value;
        EXPECT_EQ(c.given(), c.expected) << c.hint << " " << c.value;
    }
    Node(0).refuseSettings = true;
    EXPECT_TRUE(Has(Logged([] { EXPECT_FALSE(setHint(kHintImageTargetMultiFrameEnabled, 0)); }),
                    "Failed to set hint 'HINT_IMAGE_TARGET_MULTI_FRAME_ENABLED'."));
}

TEST_F(ImageTrackerInterfaceTest, ExportsWithoutATrackerOrWithABadDataSetAnswerTheirErrors)
{
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        int32_t expected;
        const char* message;
    };
    int stranger = 0;
    void* bad = &stranger;
    const RectangleData area = {-0.01f, 0.01f, 0.01f, -0.01f};
    const float size[2] = {0.1f, 0.1f};
    char name[16];
    ImageTargetData targets[2];
    VirtualButtonData buttons[2];
    RectangleData areas[2];
    const Case withoutTracker[] = {
        {"start", [] { return imageTrackerStart(); }, 0, "Error: Image Tracker does not exist.\n"},
        {"stop", [] { imageTrackerStop(); return 0; }, 0, "Error: Image Tracker could not be stopped.\n"},
        {"create", [] { return imageTrackerCreateDataSet() == nullptr ? 0 : 1; }, 0,
         "Error: Image Tracker not ready. Could not create data set.\n"},
        {"destroy", [bad] { return imageTrackerDestroyDataSet(bad); }, 0,
         "Error: Image Tracker not ready. Could not destroy data set.\n"},
        {"activate", [bad] { return imageTrackerActivateDataSet(bad); }, 0,
         "Error: Image Tracker not ready. Could not activate data set.\n"},
        {"deactivate", [bad] { return imageTrackerDeactivateDataSet(bad); }, 0,
         "Error: Image Tracker not ready. Could not deactivate data set.\n"},
    };
    for (const Case& c : withoutTracker) {
        int32_t result = -2;
        EXPECT_EQ(Printed([&] { result = c.call(); }), c.message) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
    }

    // A null handle, a handle the tracker never made and one it destroyed.
    ASSERT_EQ(trackerManagerInitTracker(kTrackerImage), 1);
    void* destroyed = imageTrackerCreateDataSet();
    ASSERT_EQ(imageTrackerDestroyDataSet(destroyed), 1);
    for (void* handle : {static_cast<void*>(nullptr), bad, destroyed}) {
        const Case cases[] = {
            {"load", [&] { return dataSetLoad(path_.c_str(), kStorageAbsolute, handle); }, 0,
             "Error: Data set does not exist.\n"},
            {"trackables", [&] { return dataSetGetNumTrackables(handle); }, -1, "Error: Data set does not exist.\n"},
            {"of type", [&] { return dataSetGetNumTrackableType(1, handle); }, -1, "Error: Data set does not exist.\n"},
            {"records", [&] { return dataSetGetTrackablesOfType(1, targets, 2, handle); }, 0,
             "Error: Data set does not exist.\n"},
            {"name", [&] { return dataSetGetTrackableName(handle, 0, name, 16); }, 0, "Error: Data set does not exist.\n"},
            {"id", [&] { return trackableGetId("cover", handle); }, -1, "Error: Data set does not exist\n"},
            {"size", [&] { return imageTargetSetSize(handle, "cover", size); }, 0, "Error: Data set does not exist\n"},
            {"create button", [&] { return imageTargetCreateVirtualButton(handle, "cover", "b", &area); }, 0,
             "Error: Data set does not exist\n"},
            {"destroy button", [&] { return imageTargetDestroyVirtualButton(handle, "cover", "play"); }, 0,
             "Error: Data set does not exist\n"},
            {"button count", [&] { return imageTargetGetNumVirtualButtons(handle, "cover"); }, 0,
             "Error: Data set does not exist\n"},
            {"buttons", [&] { return imageTargetGetVirtualButtons(buttons, areas, 2, handle, "cover"); }, 0,
             "Error: Data set does not exist\n"},
            {"button name", [&] { return imageTargetGetVirtualButtonName(handle, "cover", 0, name, 16); }, 0,
             "Error: Data set does not exist\n"},
            {"button id", [&] { return virtualButtonGetId(handle, "cover", "play"); }, -1,
             "Error: Data set does not exist\n"},
            {"enable", [&] { return virtualButtonSetEnabled(handle, "cover", "play", 1); }, 0,
             "Error: Data set does not exist\n"},
            {"enabled", [&] { return virtualButtonIsEnabled(handle, "cover", "play"); }, 0,
             "Error: Data set does not exist\n"},
            {"sensitivity", [&] { return virtualButtonSetSensitivity(handle, "cover", "play", 1); }, 0,
             "Error: Data set does not exist\n"},
            {"area", [&] { return virtualButtonSetAreaRectangle(handle, "cover", "play", &area); }, 0,
             "Error: Data set does not exist\n"},
            {"all buttons", [&] { return dataSetGetNumVirtualButtons(handle); }, 0, "Error: Data set does not exist\n"},
            {"destroy", [&] { return imageTrackerDestroyDataSet(handle); }, 0, "Error: Data set does not exist\n"},
            {"activate", [&] { return imageTrackerActivateDataSet(handle); }, 0, "Error: Data set does not exist\n"},
            {"deactivate", [&] { return imageTrackerDeactivateDataSet(handle); }, 0, "Error: Data set does not exist\n"},
        };
        for (const Case& c : cases) {
            int32_t result = -2;
            EXPECT_EQ(Printed([&] { result = c.call(); }), c.message) << c.name;
            EXPECT_EQ(result, c.expected) << c.name;
        }
    }
}

TEST_F(ImageTrackerInterfaceTest, ExportsFindTargetsAndButtonsByName)
{
    ASSERT_EQ(trackerManagerInitTracker(kTrackerImage), 1);
    EXPECT_EQ(Printed([] { EXPECT_EQ(trackerManagerInitTracker(kTrackerImage), 0); }),
              "Error: Image Tracker could not be initialized.\n");
    void* dataSet = nullptr;
    EXPECT_EQ(Printed([&] { dataSet = imageTrackerCreateDataSet(); }), "Successfully created data set.\n");
    ASSERT_NE(dataSet, nullptr);
    EXPECT_EQ(dataSetExists(path_.c_str(), kStorageAbsolute), 1);
    EXPECT_EQ(dataSetGetNumTrackables(dataSet), 0) << "not loaded yet";
    EXPECT_EQ(imageTrackerActivateDataSet(dataSet), 1) << "an empty data set activates";
    EXPECT_EQ(dataSetLoad(path_.c_str(), kStorageAbsolute, dataSet), 0) << "but does not load while active";
    ASSERT_EQ(imageTrackerDeactivateDataSet(dataSet), 1);
    ASSERT_EQ(dataSetLoad(path_.c_str(), kStorageAbsolute, dataSet), 1);

    EXPECT_EQ(dataSetGetNumTrackables(dataSet), 2);
    EXPECT_EQ(dataSetGetNumTrackableType(kTrackableImageTarget, dataSet), 2);
    EXPECT_EQ(dataSetGetNumTrackableType(kTrackableMultiTarget, dataSet), 0);
    EXPECT_EQ(dataSetGetNumVirtualButtons(dataSet), 1);
    ImageTargetData targets[2] = {};
    ASSERT_EQ(dataSetGetTrackablesOfType(kTrackableImageTarget, targets, 1, dataSet), 1);
    const int32_t coverId = trackableGetId("cover", dataSet);
    EXPECT_EQ(targets[0].id, coverId);
    EXPECT_FLOAT_EQ(targets[0].size[0], 0.2f);
    EXPECT_EQ(targets[1].id, 0) << "past the capacity";
    EXPECT_EQ(Printed([&] { EXPECT_EQ(dataSetGetTrackablesOfType(3, targets, 2, dataSet), 0); }),
              "Error: Unsupported type\n");
    EXPECT_EQ(trackableGetId("nobody", dataSet), -1);

    char name[6];
    EXPECT_EQ(dataSetGetTrackableName(dataSet, coverId, name, 5), 0) << "no room for the NUL";
    EXPECT_EQ(dataSetGetTrackableName(dataSet, coverId, name, 6), 1);
    EXPECT_STREQ(name, "cover");
    EXPECT_EQ(dataSetGetTrackableName(dataSet, 9999, name, 6), 0);

    const float size[2] = {0.4f, 0.4f * 150 / 203};
    EXPECT_EQ(imageTargetSetSize(dataSet, "cover", size), 1);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetSetSize(dataSet, "nobody", size), 0); }),
              "Image Target not found when trying to set size.\n");
    const RectangleData area = {0.0f, 0.05f, 0.05f, 0.0f};
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetCreateVirtualButton(dataSet, "cover", "next", &area), 1); }),
              "Virtual Button successfully created.\n");
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetCreateVirtualButton(dataSet, "nobody", "next", &area), 0); }),
              "Image Target not found when trying to create Virtual Button.\n");
    EXPECT_EQ(imageTargetGetNumVirtualButtons(dataSet, "cover"), 2);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetGetNumVirtualButtons(dataSet, "back.pgm"), 0); }),
              "Image Target not found when trying to get number of Virtual Buttons.\n");

    VirtualButtonData buttons[2] = {};
    RectangleData areas[2] = {};
    ASSERT_EQ(imageTargetGetVirtualButtons(buttons, areas, 2, dataSet, "cover"), 1);
    EXPECT_EQ(buttons[0].id, virtualButtonGetId(dataSet, "cover", "play"));
    EXPECT_EQ(buttons[1].id, virtualButtonGetId(dataSet, "cover", "next"));
    EXPECT_FLOAT_EQ(areas[1].leftTopY, 0.05f);
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetGetVirtualButtons(buttons, areas, 2, dataSet, "x"), 0); }),
              "Error: Image Target could not be found.\n");
    EXPECT_EQ(imageTargetGetVirtualButtonName(dataSet, "cover", 1, name, 6), 1);
    EXPECT_STREQ(name, "next");
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetGetVirtualButtonName(dataSet, "cover", 2, name, 6), 0); }),
              "Error: Invalid virtual button index.\n");
    EXPECT_EQ(Printed([&] { EXPECT_EQ(imageTargetGetVirtualButtonName(dataSet, "cover", -1, name, 6), 0); }),
              "Error: Virtual Button could not be read.\n");

    EXPECT_EQ(virtualButtonGetId(dataSet, "cover", "none"), -1);
    EXPECT_EQ(virtualButtonIsEnabled(dataSet, "cover", "play"), 1);
    EXPECT_EQ(virtualButtonSetEnabled(dataSet, "cover", "play", 0), 1);
    EXPECT_EQ(virtualButtonIsEnabled(dataSet, "cover", "play"), 0);
    EXPECT_EQ(virtualButtonSetSensitivity(dataSet, "cover", "play", 4), 0);
    EXPECT_EQ(virtualButtonSetSensitivity(dataSet, "cover", "play", 1), 1);
    EXPECT_EQ(virtualButtonSetAreaRectangle(dataSet, "cover", "play", &area), 1);
    EXPECT_EQ(virtualButtonSetAreaRectangle(dataSet, "back", "play", &area), 0);
    EXPECT_EQ(imageTargetDestroyVirtualButton(dataSet, "cover", "next"), 1);
    EXPECT_EQ(imageTargetDestroyVirtualButton(dataSet, "cover", "next"), 0);

    EXPECT_EQ(imageTrackerStart(), 1);
    EXPECT_EQ(imageTrackerActivateDataSet(dataSet), 1);
    EXPECT_EQ(imageTrackerDestroyDataSet(dataSet), 0) << "active";
    imageTrackerStop();
    EXPECT_EQ(imageTrackerDeactivateDataSet(dataSet), 1);
    EXPECT_EQ(imageTrackerDestroyDataSet(dataSet), 1);
}

TEST_F(ImageTrackerInterfaceTest, EachFrameGivesTheActiveDataSetsTargetsTheirStatusPoseAndButtonsInAState)
{
    DataSet* dataSet = LoadedDataSet();
    MultiTarget* box = dataSet->createMultiTarget("box");
    ASSERT_EQ(box->addPart(dataSet->getTrackable(1)), 0);
    auto& cover = static_cast<ImageTargetFront&>(Cover(dataSet));
    auto& liveBox = static_cast<MultiTargetFront&>(*box);
    auto& back = static_cast<ImageTargetFront&>(*box->getPart(0));
    auto* play = static_cast<VirtualButtonFront*>(cover.getVirtualButton(0));
    ASSERT_TRUE(Images().activateDataSet(dataSet));

    // The frame's results, by the internal ids: cover twice, with its button
    // pressed in the first, and the box's part back, but not the box.
    auto* frame = new Kit::TrackingState(nullptr);
    frame->AddRef();
    KitArray<Kit::Result*> results;
    for (float depth : {0.5f, 0.9f}) {
        auto* result = new Kit::ImageTargetResultImpl();
        result->SetTrackableId(cover.getInternal()->GetId());
        const float pose[12] = {1, 0, 0, 0.01f, 0, -1, 0, 0.02f, 0, 0, -1, depth};
        result->SetPose(pose);
        Kit::VirtualButtonResult* pressed = result->AddVirtualButtonResult();
        pressed->buttonId = play->getInternalButton()->GetId();
        pressed->pressed = depth == 0.5f;
        results.Append(result);
    }
    auto* part = new Kit::ImageTargetResultImpl();
    part->SetTrackableId(back.getInternal()->GetId());
    results.Append(part);
    frame->appendResults(results, nullptr);
    StateUpdater::getInstance().onNewFrame(frame);
    KitReleaseObject(frame);

    const State state = StateUpdater::getInstance().getLatestState();
    ASSERT_EQ(state.getNumTrackables(), 2) << "cover and the box; parts come with their multi target";
    ASSERT_EQ(state.getNumActiveTrackables(), 1);
    const auto* copy = static_cast<const ImageTarget*>(state.getActiveTrackable(0));
    EXPECT_TRUE(copy->isOfType(kTypeImageTargetCopy) && copy->isOfType(kTypeStateCopy));
    EXPECT_FALSE(copy->isOfType(kTypeImageTargetFront));
    EXPECT_EQ(copy->getId(), cover.getId());
    EXPECT_EQ(copy->getStatus(), kStatusTracked) << "image targets are tracked, never detected";
    EXPECT_STREQ(copy->getName(), "cover");
    EXPECT_EQ(copy->getPose().data[11], 0.5f) << "the first result of the target";
    EXPECT_FLOAT_EQ(copy->getSize().data[0], 0.2f);
    ASSERT_EQ(copy->getNumVirtualButtons(), 1);
    EXPECT_TRUE(copy->getVirtualButton("play")->isPressed());
    EXPECT_EQ(copy->getVirtualButton(0)->getId(), play->getId());
    EXPECT_FALSE(const_cast<ImageTarget*>(copy)->setSize(Vec2F{{1.0f, 1.0f}}));
    EXPECT_EQ(const_cast<ImageTarget*>(copy)->createVirtualButton("x", Rectangle()), nullptr);
    EXPECT_FALSE(const_cast<VirtualButton*>(copy->getVirtualButton(0))->setEnabled(false));
    EXPECT_TRUE(play->isPressed());

    const auto* boxCopy = static_cast<const MultiTarget*>(state.getTrackable(1));
    EXPECT_TRUE(boxCopy->isOfType(kTypeMultiTargetCopy));
    EXPECT_EQ(boxCopy->getStatus(), kStatusNotFound);
    ASSERT_EQ(boxCopy->getNumParts(), 1);
    EXPECT_EQ(boxCopy->getPart(0)->getStatus(), kStatusTracked) << "a part seen without its multi target";
    EXPECT_EQ(back.getStatus(), kStatusTracked);
    EXPECT_EQ(liveBox.getStatus(), kStatusNotFound);
    Matrix34F offset;
    EXPECT_TRUE(boxCopy->getPartOffset(0, offset));
    EXPECT_FALSE(boxCopy->getPartOffset(-1, offset));

    // The frame update hands the bridge the targets and the buttons' states.
    TrackableData records[3] = {};
    VirtualButtonData buttons[2] = {{-5, -5}, {-5, -5}};
    const FrameRecords arrays = {records, 3, buttons, 2, nullptr, 0};
    EXPECT_EQ(UpdateFrame(arrays, 3, false), 1);
    EXPECT_EQ(records[0].id, cover.getId());
    EXPECT_EQ(records[0].status, kStatusTracked);
    EXPECT_EQ(records[0].pose.position[2], 0.5f);
    EXPECT_EQ(records[1].id, box->getId());
    EXPECT_EQ(records[1].status, kStatusNotFound);
    EXPECT_EQ(buttons[0].id, play->getId());
    EXPECT_EQ(buttons[0].state, 1);
    EXPECT_EQ(buttons[1].id, -5) << "one button only";

    // Without an active data set the state holds no targets.
    ASSERT_TRUE(Images().deactivateDataSet(dataSet));
    StateUpdater::getInstance().onNewFrame(nullptr);
    EXPECT_EQ(StateUpdater::getInstance().getLatestState().getNumTrackables(), 0);
}

namespace {

// A text and a 16-bit id as the usage events carry them.
std::vector<uint8_t> EventText(const std::string& text)
{
    std::vector<uint8_t> bytes(text.size() + 1, uint8_t(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

std::vector<uint8_t> EventId(int32_t id)
{
    return {uint8_t(id >> 8), uint8_t(id)};
}

std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& part : parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

}  // namespace

// While analytics log, every frame's state reaches them with the buttons of
// its image targets and the active data set: buttons, target ids and the
// parts of multi targets are logged.
TEST_F(ImageTrackerInterfaceTest, F3_UsageAnalyticsSeeButtonsTargetIdsAndParts)
{
    KitFileTestFolders folders;
    AnalyticsEventLog log(folders);
    Kit::AnalyticsTrackableRegistry::getInstance().clear();
    DataSet* dataSet = LoadedDataSet();
    MultiTarget* box = dataSet->createMultiTarget("box");
    ASSERT_EQ(box->addPart(dataSet->getTrackable(1)), 0);
    auto& cover = static_cast<ImageTargetFront&>(Cover(dataSet));
    auto& back = static_cast<ImageTargetFront&>(*box->getPart(0));
    auto* play = static_cast<VirtualButtonFront*>(cover.getVirtualButton(0));
    ASSERT_TRUE(Images().activateDataSet(dataSet));
    const std::string coverId = cover.getInternal()->GetTargetIdentifier().CStr();
    const std::string backId = back.getInternal()->GetTargetIdentifier().CStr();
    ASSERT_FALSE(coverId.empty());
    ASSERT_NE(coverId, backId);

    // A frame with cover tracked and its button as given.
    const auto frameWithCover = [&](bool pressed) {
        auto* frame = new Kit::TrackingState(nullptr);
        frame->AddRef();
        KitArray<Kit::Result*> results;
        auto* result = new Kit::ImageTargetResultImpl();
        result->SetTrackableId(cover.getInternal()->GetId());
        const float pose[12] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0.5f};
        result->SetPose(pose);
        Kit::VirtualButtonResult* button = result->AddVirtualButtonResult();
        button->buttonId = play->getInternalButton()->GetId();
        button->pressed = pressed;
        results.Append(result);
        frame->appendResults(results, nullptr);
        StateUpdater::getInstance().onNewFrame(frame);
        KitReleaseObject(frame);
    };
    log.Take();
    frameWithCover(false);
    EXPECT_EQ(log.Take(),
              (std::vector<AnalyticsEvent>{
                  {Kit::kEventTrackableCreate, Joined({EventText("cover"), {1}, EventId(cover.getId()), EventText(coverId)})},
                  {Kit::kEventTrackableCreate, Joined({EventText("box"), {2}, EventId(box->getId()), EventText("")})},
                  {Kit::kEventTrackableCreate, Joined({EventText("back"), {1}, EventId(back.getId()), EventText(backId)})},
                  {Kit::kEventVirtualButtonCreate, Joined({EventText("play"), EventId(play->getId()), EventId(cover.getId())})},
              }));
    frameWithCover(true);
    EXPECT_EQ(log.Take(), (std::vector<AnalyticsEvent>{{Kit::kEventTrackableDetected, EventId(cover.getId())},
                                                       {Kit::kEventVirtualButtonPress, EventId(play->getId())}}));

    // Without the data set the state is empty and everything goes, the box with its part.
    ASSERT_TRUE(Images().deactivateDataSet(dataSet));
    log.Take();
    StateUpdater::getInstance().onNewFrame(nullptr);
    EXPECT_EQ(log.Take(), (std::vector<AnalyticsEvent>{{Kit::kEventTrackableDestroy, EventId(cover.getId())},
                                                       {Kit::kEventTrackableDestroy, EventId(back.getId())},
                                                       {Kit::kEventTrackableDestroy, EventId(box->getId())}}));
    Kit::AnalyticsTrackableRegistry::getInstance().clear();
}

// The archive's last 256 bytes sign the rest under the publisher's key;
// any other archive is refused with one message, before anything is read
// from it.
TEST_F(ImageTrackerInterfaceTest, OnlyAnArchiveSignedWithThePublishersKeyLoads)
{
    const std::vector<uint8_t> signedArchive = ReadFile("set.dat");
    ASSERT_GT(signedArchive.size(), 256u);
    const auto flipped = [&](size_t at) {
        std::vector<uint8_t> bytes = signedArchive;
        bytes[at] ^= 0x01;
        return bytes;
    };
    const std::string refused =
        "Dataset " + directory_ + "set.dat not loaded successfully. Please redownload your dataset. ";
    const struct {
        const char* name;
        std::function<void()> prepare;
        bool loads;
    } cases[] = {
        {"no archive", [&] { std::filesystem::remove(directory_ + "set.dat"); }, false},
        {"256 bytes",
         [&] { WriteFile("set.dat", std::vector<uint8_t>(signedArchive.end() - 256, signedArchive.end())); }, false},
        {"no key set", [] { KitSetPublisherKey(nullptr); }, false},
        {"another key",
         [] { ASSERT_EQ(KitSetPublisherKeyFile(TestStrangerKeys().publicKey.c_str()), 0); }, false},
        {"an archive byte flipped", [&] { WriteFile("set.dat", flipped(40)); }, false},
        {"a signature byte flipped", [&] { WriteFile("set.dat", flipped(signedArchive.size() - 1)); }, false},
        {"signed with the publisher's key", [] {}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        WriteFile("set.dat", signedArchive);
        ASSERT_EQ(KitSetPublisherKeyFile(TestPublisherKeys().publicKey.c_str()), 0);
        each.prepare();
        DataSet* dataSet = Images().createDataSet();
        ASSERT_NE(dataSet, nullptr);
        bool loaded = false;
        const std::string logged = Logged([&] { loaded = dataSet->load(path_.c_str(), kStorageAbsolute); });
        EXPECT_EQ(loaded, each.loads);
        EXPECT_EQ(Has(logged, refused.c_str()), !each.loads) << logged;
        EXPECT_EQ(dataSet->getNumTrackables(), each.loads ? 2 : 0);
        EXPECT_TRUE(Images().destroyDataSet(dataSet));
    }

    // The archive of a path without any '.' is the path followed by "dat".
    std::filesystem::copy_file(path_, directory_ + "plain");
    WriteFile("plaindat", signedArchive);
    DataSet* plain = Images().createDataSet();
    EXPECT_TRUE(plain->load((directory_ + "plain").c_str(), kStorageAbsolute));
    EXPECT_EQ(plain->getNumTrackables(), 2);
}

// An archive too large for a data set is refused on its size, read not at
// all, also past the 4 GiB a 32-bit size would wrap at (a sparse file here).
TEST_F(ImageTrackerInterfaceTest, D7_AnOversizedArchiveIsRefusedUnread)
{
    ASSERT_EQ(KitSetPublisherKeyFile(TestPublisherKeys().publicKey.c_str()), 0);
    for (const uintmax_t size : {uintmax_t(300) << 20, (uintmax_t(5) << 30) + 4096}) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(directory_ + "set.dat", size);
        DataSet* dataSet = Images().createDataSet();
        ASSERT_NE(dataSet, nullptr);
        bool loaded = true;
        const std::string logged = Logged([&] { loaded = dataSet->load(path_.c_str(), kStorageAbsolute); });
        EXPECT_FALSE(loaded);
        const std::string said = "set.dat is " + std::to_string(size) + " bytes, more than the 268435456 a data set may have";
        EXPECT_TRUE(Has(logged, said.c_str())) << logged;
        EXPECT_TRUE(Images().destroyDataSet(dataSet));
    }
}

// The targets are read from the bytes the signature was checked over, not
// from a file opened again: here the configuration names an unsigned archive
// of other targets, which is never read.
TEST_F(ImageTrackerInterfaceTest, TheTargetsComeFromTheCheckedBytesAndNoOtherArchive)
{
    DataSetBuilder::DataSetRequest unsignedRequest{
        "other", {{"stranger", directory_ + "back.pgm", 0.3f, {}}}, {}, directory_};
    std::string error;
    ASSERT_TRUE(DataSetBuilder::BuildDataSet(unsignedRequest, &error)) << error;
    std::ifstream in(path_);
    std::string configuration((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t tracking = configuration.find("<Tracking");
    ASSERT_NE(tracking, std::string::npos) << configuration;
    configuration.insert(tracking + std::strlen("<Tracking"), " file=\"other.dat\"");
    std::ofstream(path_, std::ios::trunc) << configuration;

    DataSet* dataSet = Images().createDataSet();
    ASSERT_TRUE(dataSet->load(path_.c_str(), kStorageAbsolute));
    ASSERT_EQ(dataSet->getNumTrackables(), 2);
    EXPECT_STREQ(Cover(dataSet).getName(), "cover");
    EXPECT_FLOAT_EQ(Cover(dataSet).getSize().data[0], 0.2f);

    // Loaded by itself, the unsigned archive is refused.
    DataSet* other = Images().createDataSet();
    EXPECT_FALSE(other->load((directory_ + "other.xml").c_str(), kStorageAbsolute));
}

}  // namespace
}  // namespace ZEDI
