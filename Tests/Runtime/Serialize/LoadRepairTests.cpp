// Damaged hierarchy links are repaired when a file is loaded, before any
// after-load step walks them: on the main thread and through the
// integration of thread-loaded objects alike.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Serialize/LoadingTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char* const kUnloadableChild = "CheckConsistency: Transform child can't be loaded";
const char* const kCyclicParents = "CheckConsistency: Transform parent chain is cyclic. Detaching from parent.";

struct DamagedHierarchy
{
    const char* name;
    // The hierarchy links of the transforms 2 (of game object A) and 4 (of B)
    // in "damaged.level".
    const char* firstLinks;
    const char* secondLinks;
    const char* message;
};

const DamagedHierarchy kDamagedHierarchies[] = {
    {"MissingChild", R"("brokenChildren": [99])", R"("parent": 0)", kUnloadableChild},
    {"ChildOfAnotherClass", R"("brokenChildren": [3])", R"("parent": 0)", kUnloadableChild},
    {"ChildCycle", R"("parent": 4, "children": [4])", R"("parent": 2, "children": [2])", kCyclicParents},
};

std::string DamagedLevel(const DamagedHierarchy& damaged)
{
    return std::string(R"({"files": [{"path": "damaged.level", "objects": [
        {"id": 1, "class": "GameObject", "name": "A", "components": [2]},
        {"id": 2, "class": "Transform", "gameObject": 1, )") +
           damaged.firstLinks + R"(},
        {"id": 3, "class": "GameObject", "name": "B", "components": [4]},
        {"id": 4, "class": "Transform", "gameObject": 3, )" +
           damaged.secondLinks + "}]}]}";
}

enum class Loader
{
    MainThread,
    Threaded
};

class LoadRepairTest : public LoadingTest, public ::testing::WithParamInterface<std::tuple<DamagedHierarchy, Loader>>
{
protected:
    void LoadDamagedLevel()
    {
        BuildBundle(DamagedLevel(std::get<0>(GetParam())));
        if (std::get<1>(GetParam()) == Loader::Threaded)
        {
            std::vector<int32_t> localIDs;
            std::vector<int> instanceIDs;
            ASSERT_FALSE(Manager().LoadFileObjectsThreaded("damaged.level", localIDs, instanceIDs, -1, false, nullptr));
            Manager().IntegrateAllThreadedObjects();
        }
        m_First = Load<Transform>("damaged.level", 2);
        m_Second = Load<Transform>("damaged.level", 4);
    }

    Transform* m_First = nullptr;
    Transform* m_Second = nullptr;
};

// Every child left resolves, names its parent, and no parent chain loops.
void ExpectSoundHierarchy(const Transform& transform)
{
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        EXPECT_EQ(transform.GetChild(i).GetParent(), &transform);
    EXPECT_LT(transform.GetDepth(), 2);
}

TEST_P(LoadRepairTest, LinksAreRepairedWithAnErrorBeforeTheyAreWalked)
{
    const LogRecorder log;
    LoadDamagedLevel();
    ASSERT_NE(m_First, nullptr);
    ASSERT_NE(m_Second, nullptr);
    EXPECT_GE(log.Count(std::get<0>(GetParam()).message), 1u);
    ExpectSoundHierarchy(*m_First);
    ExpectSoundHierarchy(*m_Second);
    // The world pose walks the repaired chain.
    EXPECT_EQ(m_First->GetPosition().x, 0.0f);
    EXPECT_EQ(m_Second->GetPosition().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(DamagedLevels, LoadRepairTest,
                         ::testing::Combine(::testing::ValuesIn(kDamagedHierarchies),
                                            ::testing::Values(Loader::MainThread, Loader::Threaded)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Loader::Threaded ? "Threaded" : "MainThread");
                         });
} // namespace
