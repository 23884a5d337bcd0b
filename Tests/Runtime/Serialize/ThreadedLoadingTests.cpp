#include "Runtime/Serialize/PersistentManager.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Serialize/AfterLoadQueue.h"
#include "Tests/Runtime/Serialize/LoadingTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char* const kStallingMessage = "Stalling Integration because ThreadAwake for object is not completed";
// Bounds retries of steps that may find the integration mutex busy.
constexpr int kMaximumAttempts = 1000000;

class ThreadedLoadingTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        BuildStandardBundle();
    }

    // Integrates on this thread until the loader has finished and nothing waits.
    void IntegrateUntilDone(const std::atomic<bool>& loaderDone, double budget)
    {
        while (!loaderDone || Manager().HasThreadedObjectsToIntegrate())
        {
            Manager().IntegrateThreadedObjects(budget);
            std::this_thread::yield();
        }
    }

    // A helper thread that hands the current batch to this thread and waits for its integration.
    std::thread AllowIntegration()
    {
        std::thread helper([this] { Manager().AllowIntegrationAndWait(); });
        while (!Manager().IsIntegrationAllowed())
            std::this_thread::yield();
        return helper;
    }

    std::vector<int> LoadFile(const std::string& path, bool asScene, LoadProgress* progress = nullptr)
    {
        std::vector<int32_t> localIDs;
        std::vector<int> instanceIDs;
        EXPECT_FALSE(Manager().LoadFileObjectsThreaded(path, localIDs, instanceIDs, -1, asScene, progress));
        return instanceIDs;
    }
};

TEST_F(ThreadedLoadingTest, LevelAndSharedAssetsLoadOnTheLoadingThreadAndIntegrate)
{
    Manager().InitializeInstanceIDRanges();
    float progressValue = 0.0f;
    LoadProgress progress;
    progress.progress = &progressValue;
    std::vector<int32_t> levelLocalIDs;
    std::vector<int> levelIDs;
    std::atomic<bool> loaderDone{false};

    std::thread loader([&] {
        std::vector<int32_t> sharedLocalIDs;
        std::vector<int> sharedIDs;
        Manager().LoadFileObjectsThreaded("sharedassets0.assets", sharedLocalIDs, sharedIDs, -1, false, &progress);
        Manager().AllowIntegrationAndWait();
        Manager().LoadFileObjectsThreaded("level0", levelLocalIDs, levelIDs, -1, true, &progress);
        Manager().AllowIntegrationAndWait();
        loaderDone = true;
    });
    IntegrateUntilDone(loaderDone, 0.002);
    loader.join();

    EXPECT_EQ(progress.total, 7);
    EXPECT_EQ(progress.done, 7);
    EXPECT_EQ(progressValue, 1.0f);
    ASSERT_EQ(levelLocalIDs, std::vector<int32_t>({1, 2, 3, 4, 5}));
    // Shared assets took 10002 and 10004; the scene range starts after them.
    const int first = 10006;
    ASSERT_EQ(levelIDs, std::vector<int>({first + 2, first + 4, first + 6, first + 8, first + 10}));

    auto* root = CastObject<Zorvo::GameObject>(Object::IDToPointer(levelIDs[0]));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Root");
    EXPECT_FALSE(root->IsPersistent());
    auto& rootTransform = static_cast<Transform&>(root->GetComponentAtIndex(0));
    EXPECT_EQ(rootTransform.GetInstanceID(), levelIDs[1]);
    ASSERT_EQ(rootTransform.GetChildrenCount(), 1u);
    EXPECT_EQ(rootTransform.GetChild(0).GetInstanceID(), levelIDs[3]);
    EXPECT_EQ(rootTransform.GetChild(0).GetGameObjectPtr()->GetName(), "Child");

    auto* user = CastObject<PersistentTestAsset>(Object::IDToPointer(levelIDs[4]));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->afterLoadPrepareCalls, 1);
    EXPECT_FALSE(user->afterLoadPrepareOnMainThread);
    EXPECT_EQ(user->m_Reference.GetInstanceID(), 10004);
    auto* derived = CastObject<PersistentTestAsset>(Object::IDToPointer(10004));
    ASSERT_NE(derived, nullptr);
    EXPECT_TRUE(derived->IsPersistent());
    EXPECT_EQ(derived->m_Value, 22);
    for (const AfterLoadRecord& record : AfterLoadLog())
        EXPECT_EQ(record.mode, 3);
    EXPECT_EQ(AfterLoadLog().size(), 3u);
}

TEST_F(ThreadedLoadingTest, SceneRangeFollowsTheLargestLocalID)
{
    BuildBundle(R"({"files": [{"path": "scene", "objects": [
        {"id": 7, "class": "PersistentTestAsset", "value": 7, "reference": 100},
        {"id": 100, "class": "PersistentTestAsset", "value": 100}]}]})");
    Manager().InitializeInstanceIDRanges();
    for (int localID = 1; localID <= 5; ++localID)
        Manager().GetInstanceIDFromPathAndFileID("other", localID);
    ASSERT_EQ(Manager().GetHighestInstanceID(), 10010);

    const std::vector<int> ids = LoadFile("scene", true);
    EXPECT_EQ(ids, std::vector<int>({10026, 10212}));
    EXPECT_EQ(Manager().GetHighestInstanceID(), 10212);
    Manager().IntegrateAllThreadedObjects();
    auto* seven = CastObject<PersistentTestAsset>(Object::IDToPointer(10026));
    ASSERT_NE(seven, nullptr);
    EXPECT_FALSE(seven->IsPersistent());
    EXPECT_EQ(seven->m_Reference.GetInstanceID(), 10212);
    // The range ends with the load: later IDs come from the Remapper again.
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("other", 6), 10214);
}

// A scene file's reference to one of its own objects names an ID of its range;
// one outside it (a run-time object's, another file's, past the int range) is
// told by the file's name and finds nothing, and the rest of the file loads.
TEST_F(ThreadedLoadingTest, ASceneReferenceOutsideTheFilesObjectsIsLeftEmptyWithAMessage)
{
    struct Case
    {
        const char* path;
        int reference;
        bool refused;
    };
    const Case cases[] = {
        {"own", 100, false},         {"itself", 7, false},          {"negative", -5002, true},
        {"past-largest", 101, true}, {"near-int-limit", 2147483600, true},
    };
    std::string files;
    for (const Case& test : cases)
        files += std::string(files.empty() ? "" : ", ") + R"({"path": ")" + test.path + R"(", "objects": [
            {"id": 7, "class": "PersistentTestAsset", "value": 7, "reference": )" +
                 std::to_string(test.reference) + R"(},
            {"id": 100, "class": "PersistentTestAsset", "value": 100}]})";
    BuildBundle(R"({"files": [)" + files + "]}");
    Manager().InitializeInstanceIDRanges();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.path);
        LogRecorder log;
        const std::vector<int> ids = LoadFile(test.path, true);
        Manager().IntegrateAllThreadedObjects();
        ASSERT_EQ(ids.size(), 2u);
        auto* seven = CastObject<PersistentTestAsset>(Object::IDToPointer(ids[0]));
        ASSERT_NE(seven, nullptr);
        EXPECT_EQ(seven->m_Value, 7);
        ASSERT_NE(Object::IDToPointer(ids[1]), nullptr);
        const std::string message = std::string("The file '") + test.path + "' refers to its object " +
                                    std::to_string(test.reference) + ", which it does not hold; the reference finds nothing.";
        EXPECT_EQ(log.WithMessage(message).size(), test.refused ? 1u : 0u) << ::testing::PrintToString(log.Messages());
        const int referenced = seven->m_Reference.GetInstanceID();
        if (test.refused)
        {
            EXPECT_GT(referenced, ids[1]) << "past the file's range";
            EXPECT_EQ(DereferenceInstanceID(referenced), nullptr);
        }
        else
        {
            EXPECT_EQ(referenced, ids[0] - 2 * 7 + 2 * test.reference);
        }
    }
}

// References followed while an object is read reach the objects of the file
// whatever their order: later ones are read then, and the ones still being
// read (the reader itself, or the start of a cycle) are the objects being filled.
TEST_F(ThreadedLoadingTest, ReferencesFollowedDuringTheReadReachObjectsInAnyOrder)
{
    // 888 is kResolvingValue.
    const std::string objects = R"([
        {"id": 1, "class": "PersistentTestAsset", "value": 888, "reference": 2},
        {"id": 2, "class": "PersistentTestAsset", "value": 888, "reference": 1},
        {"id": 3, "class": "PersistentTestAsset", "value": 888, "reference": 3},
        {"id": 4, "class": "PersistentTestAsset", "value": 888, "reference": 1}])";
    BuildBundle(R"({"files": [{"path": "threaded.assets", "objects": )" + objects +
                R"(}, {"path": "main.assets", "objects": )" + objects + "}]}");
    struct Case
    {
        const char* path;
        bool onLoadingThread;
    };
    const Case cases[] = {{"threaded.assets", true}, {"main.assets", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.path);
        std::vector<int> ids;
        for (int localID = 1; localID <= 4; ++localID)
            ids.push_back(Manager().GetInstanceIDFromPathAndFileID(test.path, localID));
        if (test.onLoadingThread)
        {
            std::thread loader([&] { LoadFile(test.path, false); });
            loader.join();
            Manager().IntegrateAllThreadedObjects();
        }
        else
        {
            for (int id : ids)
                DereferenceInstanceID(id);
        }
        PersistentTestAsset* assets[4] = {};
        for (size_t i = 0; i < ids.size(); ++i)
        {
            assets[i] = CastObject<PersistentTestAsset>(Object::IDToPointer(ids[i]));
            ASSERT_NE(assets[i], nullptr) << i;
        }
        EXPECT_EQ(assets[0]->m_ReferenceOnRead, assets[1]) << "a later object";
        EXPECT_EQ(assets[1]->m_ReferenceOnRead, assets[0]) << "the object whose read led here";
        EXPECT_EQ(assets[2]->m_ReferenceOnRead, assets[2]) << "the object itself";
        EXPECT_EQ(assets[3]->m_ReferenceOnRead, assets[0]) << "an earlier object";
    }
}

TEST_F(ThreadedLoadingTest, IncompleteRecordStallsIntegration)
{
    BuildBundle(R"({"files": [{"path": "stall.assets", "objects": [
        {"id": 1, "class": "PersistentTestAsset", "value": 777},
        {"id": 2, "class": "PersistentTestAsset", "value": 2}]}]})");
    const int blocked = Manager().GetInstanceIDFromPathAndFileID("stall.assets", 1);
    const int later = Manager().GetInstanceIDFromPathAndFileID("stall.assets", 2);
    ArmAfterLoadPrepareGate();
    std::atomic<bool> loaderDone{false};
    std::thread loader([&] {
        std::vector<int32_t> localIDs;
        std::vector<int> instanceIDs;
        Manager().LoadFileObjectsThreaded("stall.assets", localIDs, instanceIDs, -1, false, nullptr);
        loaderDone = true;
    });
    WaitUntilGateReached();
    std::thread helper = AllowIntegration();
    {
        // A step that finds the integration mutex busy (the helper checking the list) does nothing.
        LogRecorder log;
        for (int attempt = 0; attempt < kMaximumAttempts && log.Count(kStallingMessage) == 0; ++attempt)
        {
            Manager().IntegrateThreadedObjects(1.0);
            std::this_thread::yield();
        }
        EXPECT_EQ(log.Count(kStallingMessage), 1u);
        EXPECT_EQ(Object::IDToPointer(blocked), nullptr);
        EXPECT_EQ(Object::IDToPointer(later), nullptr);
        EXPECT_TRUE(Manager().HasThreadedObjectsToIntegrate());
    }
    ReleaseAfterLoadPrepareGate();
    loader.join();
    IntegrateUntilDone(loaderDone, 0.0);
    helper.join();
    ASSERT_NE(Object::IDToPointer(blocked), nullptr);
    ASSERT_NE(Object::IDToPointer(later), nullptr);
}

TEST_F(ThreadedLoadingTest, ZeroBudgetStillIntegratesOneRecord)
{
    const std::vector<int> ids = LoadFile("level0", false);
    ASSERT_EQ(ids.size(), 5u);
    std::thread helper = AllowIntegration();
    // A step that finds the integration mutex busy does nothing; one that gets it integrates a record.
    int integrated = 0;
    for (int attempt = 0; attempt < kMaximumAttempts && integrated == 0; ++attempt)
    {
        Manager().IntegrateThreadedObjects(0.0);
        for (int id : ids)
            integrated += Object::IDToPointer(id) != nullptr ? 1 : 0;
    }
    EXPECT_GE(integrated, 1);
    std::atomic<bool> done{true};
    IntegrateUntilDone(done, 0.0);
    helper.join();
    for (int id : ids)
        EXPECT_NE(Object::IDToPointer(id), nullptr);
}

TEST_F(ThreadedLoadingTest, BatchIsAwokenInClassOrder)
{
    BuildBundle(R"({"files": [{"path": "mixed.assets", "objects": [
        {"id": 1, "class": "RecordingMonoBehaviour"},
        {"id": 2, "class": "RecordingTerrainData"},
        {"id": 3, "class": "RecordingComponent"},
        {"id": 4, "class": "RecordingRigidbody"},
        {"id": 5, "class": "PersistentTestAsset"},
        {"id": 6, "class": "RecordingRigidbody"},
        {"id": 7, "class": "PersistentTestAsset"}]}]})");
    // Reversed, so that the order can only come from sorting.
    std::vector<int> ids;
    for (int32_t localID = 7; localID >= 1; --localID)
        ids.push_back(Manager().GetInstanceIDFromPathAndFileID("mixed.assets", localID));
    Manager().LoadObjectsThreaded(ids, nullptr);
    Manager().IntegrateAllThreadedObjects();

    std::vector<int> order;
    for (const AfterLoadRecord& record : AfterLoadLog())
    {
        EXPECT_EQ(record.mode, 3);
        order.push_back(record.classID * 1000 + Manager().GetLocalFileID(record.instanceID));
    }
    // Other objects, rigid bodies, components, terrain data, script components.
    EXPECT_EQ(order, std::vector<int>({201007, 201005, 54006, 54004, 202003, 156002, 114001}));
}

TEST_F(ThreadedLoadingTest, QueueListsByClass)
{
    const struct
    {
        int classID;
        int list;
    } cases[] = {{1, 1}, {4, 1}, {202, 1}, {54, 4}, {114, 3}, {156, 2}, {201, 0}, {78, 0}, {130, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AfterLoadQueue::ListIndexOfClass(c.classID), c.list) << c.classID;
}

TEST_F(ThreadedLoadingTest, UnsortedPassKeepsTheOrderOfAdding)
{
    std::vector<Object*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(CreateObjectFromClassID(PersistentTestAsset::kClassID, 0, kMemBaseObject, CreateLocked));
    AfterLoadQueue queue;
    queue.Add(*objects[2]);
    queue.Add(*objects[0]);
    queue.Add(*objects[1]);
    Object::Delete(objects[0]);
    queue.AfterLoad(4);
    ASSERT_EQ(AfterLoadLog().size(), 2u);
    EXPECT_EQ(AfterLoadLog()[0].instanceID, objects[2]->GetInstanceID());
    EXPECT_EQ(AfterLoadLog()[1].instanceID, objects[1]->GetInstanceID());
    EXPECT_EQ(AfterLoadLog()[0].mode, 4);
}

TEST_F(ThreadedLoadingTest, ObjectsAlreadyInMemoryAreNotReadAgain)
{
    const int first = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    const int second = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 2);
    ASSERT_NE(DereferenceInstanceID(first), nullptr);
    ASSERT_NE(DereferenceInstanceID(second), nullptr);
    float value = 0.0f;
    LoadProgress progress;
    progress.progress = &value;
    const std::vector<int> ids = LoadFile("sharedassets0.assets", false, &progress);
    EXPECT_EQ(ids, std::vector<int>({0, 0}));
    EXPECT_EQ(progress.done, 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(Manager().HasThreadedObjectsToIntegrate());
    std::vector<int32_t> localIDs;
    std::vector<int> missingIDs;
    EXPECT_TRUE(Manager().LoadFileObjectsThreaded("missing.assets", localIDs, missingIDs, -1, false, nullptr));
}

TEST_F(ThreadedLoadingTest, MainThreadReadTakesOverAThreadLoadedObject)
{
    const int asset = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    Object* threaded = Manager().ReadObjectThreaded(asset);
    ASSERT_NE(threaded, nullptr);
    EXPECT_EQ(Manager().ReadObjectThreaded(asset), threaded);
    EXPECT_EQ(static_cast<PersistentTestAsset*>(threaded)->afterLoadPrepareCalls, 1);
    EXPECT_TRUE(Manager().IsObjectAvailable(asset));
    EXPECT_EQ(Object::IDToPointer(asset), nullptr);

    EXPECT_EQ(DereferenceInstanceID(asset), threaded);
    EXPECT_EQ(Object::IDToPointer(asset), threaded);
    EXPECT_FALSE(Manager().HasThreadedObjectsToIntegrate());
    ASSERT_EQ(AfterLoadLog().size(), 1u);
    EXPECT_EQ(AfterLoadLog()[0].mode, 3);
}

TEST_F(ThreadedLoadingTest, ListedObjectsFromSeveralFilesWithProgress)
{
    std::vector<int> ids = {Manager().GetInstanceIDFromPathAndFileID("level0", 5),
                            Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1),
                            Manager().GetInstanceIDFromPathAndFileID("nowhere", 1), 0};
    LoadProgress progress;
    progress.total = 4;
    Manager().LoadObjectsThreaded(ids, &progress);
    EXPECT_EQ(progress.done, 4);
    Manager().IntegrateAllThreadedObjects();
    EXPECT_NE(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_NE(Object::IDToPointer(ids[1]), nullptr);
    EXPECT_EQ(Object::IDToPointer(ids[2]), nullptr);
}
} // namespace
