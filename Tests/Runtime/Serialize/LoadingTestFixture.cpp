#include "Tests/Runtime/Serialize/LoadingTestFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

void LoadingTest::SetUp()
{
    RegisterPersistentTestClasses();
    char folder[] = "/tmp/zorvo-serialize-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_DataFolder = std::string(folder) + "/Data";
    ASSERT_TRUE(MakeFolder(m_DataFolder));
    m_PreviousBaseFolder = GetBaseFolder();
    SetBaseFolder(m_DataFolder);
}

void LoadingTest::TearDown()
{
    CleanupPersistentTestClasses();
    m_Manager.reset();
    SetBaseFolder(m_PreviousBaseFolder);
    DeletePathRecursively(PathWithoutLastComponent(m_DataFolder));
}

void LoadingTest::BuildBundle(const std::string& description)
{
    std::string error;
    ASSERT_TRUE(BuildContent(nlohmann::json::parse(description), m_DataFolder, error)) << error;
}

void LoadingTest::BuildStandardBundle()
{
    BuildBundle(R"({"files": [
        {"path": "mainData", "objects": [
            {"id": 3, "class": "TagManager", "tags": ["Enemy", "Pickup"], "layers": {"9": "Props"}}]},
        {"path": "sharedassets0.assets", "objects": [
            {"id": 1, "class": "PersistentTestAsset", "name": "Base", "value": 11},
            {"id": 2, "class": "PersistentTestAsset", "name": "Derived", "value": 22, "reference": 1}]},
        {"path": "level0", "objects": [
            {"id": 1, "class": "GameObject", "name": "Root", "components": [2]},
            {"id": 2, "class": "Transform", "gameObject": 1, "position": [1, 2, 3], "children": [4]},
            {"id": 3, "class": "GameObject", "name": "Child", "components": [4]},
            {"id": 4, "class": "Transform", "gameObject": 3, "parent": 2, "scale": [2, 2, 2]},
            {"id": 5, "class": "PersistentTestAsset", "name": "User", "value": 55,
             "reference": {"file": "sharedassets0.assets", "id": 2}}]}
    ]})");
}

PersistentManager& LoadingTest::Manager()
{
    if (m_Manager == nullptr)
        m_Manager = std::make_unique<PathNamePersistentManager>(0, 2);
    return *m_Manager;
}

std::vector<uint8_t> LoadingTest::ReadDataFile(const std::string& name) const
{
    std::ifstream input(DataPath(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void LoadingTest::WriteDataFile(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    ASSERT_TRUE(WriteBufferToFile(bytes.data(), static_cast<int>(bytes.size()), DataPath(name)));
}
