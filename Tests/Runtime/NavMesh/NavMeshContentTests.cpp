#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Tools/ContentBuilder/NavMeshObjectBuilders.h"

namespace
{
// A 4 by 4 square at height 1.
const nlohmann::json kSquare = {{"areas", {{{"outline", {{0, 1, 0}, {4, 1, 0}, {4, 1, 4}, {0, 1, 4}}}}}}};

class NavMeshContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetObjectSystemForTests();
        RegisterClass_NavMesh();
        RegisterClass_NavMeshLayers();
        RegisterClass_NavMeshSettings();
        StartRegisteredClasses();
        RecordObjectMainThread();
        RegisterNavMeshObjectBuilders();
        char folder[] = "/tmp/zorvo-navmesh-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_Folder = folder;
        m_PreviousBaseFolder = GetBaseFolder();
        SetBaseFolder(m_Folder);
    }
    void TearDown() override
    {
        DeleteAllObjects();
        m_Manager.reset();
        Object::CallClassCleanupFunctions();
        ResetObjectSystemForTests();
        SetBaseFolder(m_PreviousBaseFolder);
        DeletePathRecursively(m_Folder);
    }

    // Builds the objects into one file and loads the one at the local ID.
    template<class T>
    T* BuildAndLoad(const nlohmann::json& objects, int localID)
    {
        std::string error;
        EXPECT_TRUE(BuildContent({{"files", {{{"path", "level0"}, {"objects", objects}}}}}, m_Folder, error)) << error;
        if (m_Manager == nullptr)
            m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
        return CastObject<T>(DereferenceInstanceID(m_Manager->GetInstanceIDFromPathAndFileID("level0", localID)));
    }

    std::string BuildError(const nlohmann::json& object)
    {
        std::string error;
        EXPECT_FALSE(BuildContent({{"files", {{{"path", "level0"}, {"objects", {object}}}}}}, m_Folder, error));
        return error;
    }

    std::string m_Folder;
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};

TEST_F(NavMeshContentTest, SettingsLoadTheBakedMeshTheyPointAt)
{
    NavMeshSettings* settings = BuildAndLoad<NavMeshSettings>(
        {{{"id", 1}, {"class", "NavMesh"}, {"name", "Square"}, {"bake", kSquare}},
         {{"id", 2}, {"class", "NavMeshSettings"}, {"navMesh", 1}}},
        2);
    ASSERT_NE(settings, nullptr);
    const NavMesh* mesh = settings->GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "Square");
    ASSERT_NE(mesh->GetInternalNavMesh(), nullptr) << "the baked blob did not make a mesh";
    // A point half a unit above the square samples to the floor below it.
    NavMeshHit hit{};
    EXPECT_TRUE(mesh->SamplePosition(Vector3f(2, 1.5f, 2), hit, dtQueryFilter(), 1.0f));
    EXPECT_NEAR(hit.position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
}

TEST_F(NavMeshContentTest, SettingsWithoutAMeshPointAtNothing)
{
    NavMeshSettings* settings = BuildAndLoad<NavMeshSettings>({{{"id", 2}, {"class", "NavMeshSettings"}}}, 2);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetNavMesh(), nullptr);
}

TEST_F(NavMeshContentTest, LayersTakeTheNamesAndCostsGivenAndKeepTheRest)
{
    NavMeshLayers* layers = BuildAndLoad<NavMeshLayers>(
        {{{"id", 1},
          {"class", "NavMeshLayers"},
          {"layers", {{{"index", 3}, {"name", "Mud"}, {"cost", 5}}, {{"index", 2}, {"cost", 3}}}}}},
        1);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Mud"), 3);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(3), 5.0f);
    // Only the cost was given: the built-in name stays.
    EXPECT_EQ(layers->GetNavMeshLayerFromName("Jump"), 2);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(2), 3.0f);
    EXPECT_FLOAT_EQ(layers->GetLayerCost(0), 1.0f);
}

TEST_F(NavMeshContentTest, BadDescriptionsAreRefusedWithTheirReason)
{
    const struct
    {
        nlohmann::json object;
        const char* reason;
    } cases[] = {
        {{{"id", 1}, {"class", "NavMesh"}, {"bake", {{"agent", {{"radius", 0.5}}}}}}, "\"bake\": "},
        {{{"id", 1}, {"class", "NavMeshLayers"}, {"layers", {{{"index", 32}, {"cost", 2}}}}}, "0 to 31"},
        {{{"id", 1}, {"class", "NavMeshLayers"}, {"layers", {{{"name", "Unnumbered"}}}}}, "0 to 31"},
        {{{"id", 1}, {"class", "NavMeshLayers"}, {"layers", 3}}, "\"layers\" must be an array"},
    };
    for (const auto& c : cases)
    {
        const std::string error = BuildError(c.object);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.object.dump() << " gave: " << error;
    }
}
} // namespace
