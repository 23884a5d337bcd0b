// Damaged content never crashes or hangs the player: a good bundle is damaged
// in one way per case (cut files, flipped bytes in the headers, type trees,
// object tables and object data of each content file, broken hierarchies,
// broken assemblies, deep property lists) and the player either runs or
// stops with a non-zero status and a message that names what is wrong.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

namespace
{
using Bytes = std::vector<char>;

constexpr int kHeaderSize = 20;
const char* const kUnloadableChild = "CheckConsistency: Transform child can't be loaded";
const char* const kCyclicParents = "CheckConsistency: Transform parent chain is cyclic. Detaching from parent.";
// The asset bundle's serialized file, packed as "hero.bundle" after any damage.
const char* const kBundleFile = "CustomAssetBundle-hero";
const char* const kMonoFailed = "   mono intialization failed";
const nlohmann::json kGoodAssemblies = {"ZorvoEngine.dll", "", "Assembly-CSharp.dll"};

Bytes ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

uint32_t BigEndian32(const Bytes& bytes, size_t offset)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// A deep property list: every reader recursing per element would overflow.
std::string DeepPropertyList()
{
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deep</key>";
    for (int i = 0; i < 200000; ++i)
        text += "<array>";
    for (int i = 0; i < 200000; ++i)
        text += "</array>";
    return text + "</dict></plist>";
}

// The good bundle: mainData's level starts BundleStarter, which reads the
// hero of "hero.bundle" and loads level 1 ("level0"), whose Arrival script
// reports. mainData, level0 and the bundle each hold a two-transform
// hierarchy that a case can break.
nlohmann::json Hierarchy(int firstID, const nlohmann::json& rootExtra = nlohmann::json::object(),
                         const nlohmann::json& childExtra = nlohmann::json::object())
{
    nlohmann::json root = {{"id", firstID + 1}, {"class", "Transform"}, {"gameObject", firstID},
                           {"children", {firstID + 3}}};
    nlohmann::json child = {{"id", firstID + 3}, {"class", "Transform"}, {"gameObject", firstID + 2},
                            {"parent", firstID + 1}};
    root.update(rootExtra);
    child.update(childExtra);
    return nlohmann::json::array({{{"id", firstID}, {"class", "GameObject"}, {"name", "Hero"}, {"components", {firstID + 1}}},
                                  root,
                                  {{"id", firstID + 2}, {"class", "GameObject"}, {"name", "Sword"}, {"components", {firstID + 3}}},
                                  child});
}

enum class Damage
{
    None,
    MissingChild,
    WrongClassChild,
    ChildCycle
};

nlohmann::json DamagedHierarchy(int firstID, Damage damage)
{
    switch (damage)
    {
    case Damage::MissingChild:
        return Hierarchy(firstID, {{"brokenChildren", {firstID + 90}}});
    case Damage::WrongClassChild:
        return Hierarchy(firstID, {{"brokenChildren", {firstID + 2}}});
    case Damage::ChildCycle:
        return Hierarchy(firstID, {{"parent", firstID + 3}}, {{"children", {firstID + 1}}});
    case Damage::None:
        break;
    }
    return Hierarchy(firstID);
}

// Applied to the written bundle; the data root is the run's own.
using Damager =
    std::function<void(const std::string& dataFolder, const std::string& bundleFolder, const std::string& dataRoot)>;

struct Corruption
{
    std::string name;
    Damager damage;
    // Text of a line that names what is wrong.
    std::string clue;
    // The fault is always found, so the line is due even when the player
    // gets through; other damage (a flipped float, say) may go unnoticed
    // when the run reaches the arrival level.
    bool alwaysNamed = false;
    // The bundle before the damage: a broken hierarchy in one file, or other assemblies.
    std::string hierarchyFile;
    Damage hierarchyDamage = Damage::None;
    nlohmann::json assemblies = kGoodAssemblies;
};

// Test names and failure reports show the case by its name.
void PrintTo(const Corruption& corruption, std::ostream* stream)
{
    *stream << corruption.name;
}

Corruption MakeCorruption(const std::string& name, Damager damage, const std::string& clue, bool alwaysNamed)
{
    Corruption corruption;
    corruption.name = name;
    corruption.damage = std::move(damage);
    corruption.clue = clue;
    corruption.alwaysNamed = alwaysNamed;
    return corruption;
}

const char* const kContentFiles[] = {"mainData", "level0", "sharedassets0.assets", kBundleFile};

using FileDamage = std::function<void(Bytes&)>;

Corruption DamageFile(const std::string& file, const std::string& what, FileDamage damage)
{
    return MakeCorruption(
        file + what,
        [file, damage](const std::string& data, const std::string&, const std::string&) {
            Bytes bytes = ReadBytes(data + "/" + file);
            damage(bytes);
            WriteBytes(data + "/" + file, bytes);
        },
        file, false);
}

void AddTruncations(std::vector<Corruption>& cases)
{
    for (const std::string file : kContentFiles)
    {
        if (file == "mainData" || file == "level0")
            cases.push_back(DamageFile(file, "Empty", [](Bytes& bytes) { bytes.clear(); }));
        cases.push_back(DamageFile(file, "CutInTheHeader", [](Bytes& bytes) { bytes.resize(kHeaderSize - 1); }));
        cases.push_back(DamageFile(file, "CutAtHalf", [](Bytes& bytes) { bytes.resize(bytes.size() / 2); }));
    }
}

// Offsets in a file as the content tool writes it (format 9 and later,
// little-endian metadata): the header's big-endian fields, then the version
// string, the platform, the type-tree flag, the identifier width, the object
// count and the object table, entries of local ID, start and size first.
struct FileLayout
{
    explicit FileLayout(const Bytes& bytes)
    {
        size_t end = kHeaderSize;
        while (end < bytes.size() && bytes[end] != 0)
            ++end;
        typeTreeFlag = end + 1 + 4;
        objectCount = typeTreeFlag + 8;
        firstEntryStart = objectCount + 4 + 4;
        firstEntrySize = firstEntryStart + 4;
        const size_t dataOffset = BigEndian32(bytes, 12);
        objectData = dataOffset + (bytes.size() - dataOffset) / 3;
    }
    size_t typeTreeFlag, objectCount, firstEntryStart, firstEntrySize, objectData;
};

FileDamage FlipAt(size_t FileLayout::*offset)
{
    return [offset](Bytes& bytes) { bytes[FileLayout(bytes).*offset] ^= 0x5A; };
}

FileDamage FlipHeaderByte(size_t offset)
{
    return [offset](Bytes& bytes) { bytes[offset] ^= 0x5A; };
}

void AddFlips(std::vector<Corruption>& cases)
{
    // The low byte of each big-endian header field, and the endianness flag.
    const struct
    {
        const char* name;
        size_t offset;
    } headerFields[] = {{"MetadataSize", 3}, {"FileSize", 7}, {"Version", 11}, {"DataOffset", 15}, {"Endianness", 16}};
    const struct
    {
        const char* name;
        size_t FileLayout::*offset;
    } bodyFields[] = {{"TypeTreeFlag", &FileLayout::typeTreeFlag},
                      {"ObjectCount", &FileLayout::objectCount},
                      {"ObjectTableStart", &FileLayout::firstEntryStart},
                      {"ObjectData", &FileLayout::objectData}};
    for (const std::string file : kContentFiles)
    {
        // Every header field of mainData, the data offset of the others.
        for (const auto& field : headerFields)
        {
            if (file == "mainData" || std::string(field.name) == "DataOffset")
                cases.push_back(DamageFile(file, std::string("FlippedHeader") + field.name, FlipHeaderByte(field.offset)));
        }
        for (const auto& field : bodyFields)
            cases.push_back(DamageFile(file, std::string("Flipped") + field.name, FlipAt(field.offset)));
    }
}

void AddHierarchies(std::vector<Corruption>& cases)
{
    const struct
    {
        const char* name;
        Damage damage;
        const char* clue;
    } damages[] = {{"MissingChild", Damage::MissingChild, kUnloadableChild},
                   {"WrongClassChild", Damage::WrongClassChild, kUnloadableChild},
                   {"ChildCycle", Damage::ChildCycle, kCyclicParents}};
    for (const std::string file : {"mainData", "level0", kBundleFile})
    {
        for (const auto& damage : damages)
        {
            Corruption corruption = MakeCorruption(file + damage.name, nullptr, damage.clue, true);
            corruption.hierarchyFile = file;
            corruption.hierarchyDamage = damage.damage;
            cases.push_back(corruption);
        }
    }
}

void AddAssemblies(std::vector<Corruption>& cases)
{
    const auto overwrite = [](const std::string& file, const std::string& contents) {
        return [file, contents](const std::string& data, const std::string&, const std::string&) {
            std::ofstream(data + "/Managed/" + file, std::ios::binary | std::ios::trunc) << contents;
        };
    };
    Corruption emptyName = MakeCorruption("EmptyEngineAssemblyName", nullptr, kMonoFailed, true);
    emptyName.assemblies = {"", "", "Assembly-CSharp.dll"};
    cases.push_back(emptyName);
    cases.push_back(MakeCorruption("GarbageEngineAssembly", overwrite("ZorvoEngine.dll", std::string(4096, '\x7f')), kMonoFailed, true));
    cases.push_back(MakeCorruption("TruncatedEngineAssembly",
                     [](const std::string& data, const std::string&, const std::string&) {
                         const std::string path = data + "/Managed/ZorvoEngine.dll";
                         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
                     },
                     kMonoFailed, true));
    cases.push_back(MakeCorruption("GarbageScriptAssembly", overwrite("Assembly-CSharp.dll", "MZ not an assembly"),
                     "Loading script assembly \"Managed/Assembly-CSharp.dll\" failed!", true));
}

void AddPropertyLists(std::vector<Corruption>& cases)
{
    cases.push_back(MakeCorruption("DeepInfoPlist",
                     [](const std::string&, const std::string& bundle, const std::string&) {
                         std::ofstream(bundle + "/Info.plist") << DeepPropertyList();
                     },
                     "Property list: elements nested deeper than 256", true));
    cases.push_back(MakeCorruption("DeepUserDefaults",
                     [](const std::string&, const std::string&, const std::string& root) {
                         std::filesystem::create_directories(root + "/Library/Preferences");
                         std::ofstream(root + "/Library/Preferences/defaults.plist") << DeepPropertyList();
                     },
                     "Property list: elements nested deeper than 256", true));
    const auto infoPlist = [](std::string entries) {
        return [entries](const std::string&, const std::string& bundle, const std::string&) {
            std::ofstream(bundle + "/Info.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << entries
                                                  << "</dict></plist>";
        };
    };
    cases.push_back(MakeCorruption(
        "D9_ARServiceHostWithCredentialsAndAPath",
        infoPlist("<key>ZEDIConfigServiceHost</key><string>user:secret@config.example/elsewhere</string>"),
        "Info.plist: ZEDIConfigServiceHost is refused", true));
    cases.push_back(MakeCorruption("D9_ARServiceKeysThatAreNotBase64",
                                   infoPlist("<key>ZEDIConfigDocumentKey</key><string>not base64!</string>"
                                             "<key>ZEDIConfigSigningKey</key><string>AAAA</string>"),
                                   "Info.plist: ZEDIConfigDocumentKey or ZEDIConfigSigningKey is refused", true));
    cases.push_back(MakeCorruption("GarbageInfoPlist",
                     [](const std::string&, const std::string& bundle, const std::string&) {
                         std::ofstream(bundle + "/Info.plist") << "<plist><dict><key>a</key>";
                     },
                     "Property list: ", true));
}

std::vector<Corruption> Corruptions()
{
    std::vector<Corruption> cases;
    AddTruncations(cases);
    AddFlips(cases);
    AddHierarchies(cases);
    AddAssemblies(cases);
    AddPropertyLists(cases);
    return cases;
}

class CorruptBundleTest : public ScenarioTest
{
protected:
    static nlohmann::json CorruptionBundle(const std::string& damagedFile, Damage damage,
                                           const nlohmann::json& assemblies = kGoodAssemblies);

    // The bundle's serialized file as the uncompressed container the script reads.
    void PackAssetBundle()
    {
        const ProcessResult packed =
            RunProcess({ScenarioPaths::webStreamWriter, "--raw", "-o", DataFolder() + "/hero.bundle",
                        DataFolder() + "/" + kBundleFile},
                       m_Folder.Path());
        ASSERT_EQ(packed.exitStatus, 0) << packed.Text();
    }
};

nlohmann::json CorruptBundleTest::CorruptionBundle(const std::string& damagedFile, Damage damage,
                                                  const nlohmann::json& assemblies)
{
    const auto hierarchyOf = [&](const std::string& file, int firstID) {
        return DamagedHierarchy(firstID, file == damagedFile ? damage : Damage::None);
    };
    nlohmann::json mainData = GlobalManagers();
    for (nlohmann::json& manager : mainData)
    {
        if (manager["class"] == "MonoManager")
            manager["assemblies"] = assemblies;
        if (manager["class"] == "BuildSettings")
            manager["levels"] = {"start", "arrival"};
    }
    mainData.push_back(Script(100, "BundleStarter"));
    mainData.push_back(Script(101, "Arrival"));
    AppendObjects(mainData, ScriptObjects({"BundleStarter"}, 1000, 100));
    AppendObjects(mainData, hierarchyOf("mainData", 1010));

    nlohmann::json level = ScriptObjects({"Arrival"}, 1, 101);
    AppendObjects(level, hierarchyOf("level0", 10));

    const nlohmann::json heroInfo = {{"preloadIndex", 0}, {"preloadSize", 4}, {"asset", 2}};
    nlohmann::json bundle = nlohmann::json::array(
        {{{"id", 1}, {"class", "AssetBundle"}, {"name", "hero"}, {"preload", {2, 3, 4, 5}},
          {"container", nlohmann::json::array({nlohmann::json::array({"assets/hero.prefab", heroInfo})})},
          {"main", heroInfo}}});
    AppendObjects(bundle, hierarchyOf(kBundleFile, 2));

    const nlohmann::json preload = {{{"id", 1}, {"class", "PreloadData"}}};
    return {{"files",
             {{{"path", "mainData"}, {"objects", mainData}},
              {{"path", "sharedassets0.assets"}, {"objects", preload}},
              {{"path", "level0"}, {"objects", level}},
              {{"path", "sharedassets1.assets"}, {"objects", preload}},
              {{"path", kBundleFile}, {"objects", bundle}}}}};
}

class CorruptBundleScenario : public CorruptBundleTest, public ::testing::WithParamInterface<Corruption>
{
};

TEST_F(CorruptBundleTest, GoodBundleRunsBothLevelsAndReadsTheAssetBundle)
{
    MakeBundle(CorruptionBundle("", Damage::None));
    PackAssetBundle();
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("BundleStarter started")) << run.Text();
    EXPECT_TRUE(run.Has("Bundle hero Hero")) << run.Text();
    EXPECT_TRUE(run.Has("Arrival started")) << run.Text();
    EXPECT_LT(run.FindPrefix("CheckConsistency"), 0) << run.Text();
}

TEST_P(CorruptBundleScenario, NeitherCrashesNorHangsAndNamesTheFault)
{
    const Corruption& corruption = GetParam();
    MakeBundle(CorruptionBundle(corruption.hierarchyFile, corruption.hierarchyDamage, corruption.assemblies));
    const std::string dataRoot = m_Folder.File("home");
    std::filesystem::create_directories(dataRoot);
    if (corruption.damage)
        corruption.damage(DataFolder(), BundleFolder(), dataRoot);
    PackAssetBundle();

    const ProcessResult run = RunPlayer({"--frames", "10"});
    // A hang is reported as -1, a signal as 128 and above.
    ASSERT_GE(run.exitStatus, 0) << "hung\n" << run.Text();
    ASSERT_LT(run.exitStatus, 128) << "crashed\n" << run.Text();
    const bool arrived = run.exitStatus == 0 && run.Has("Arrival started");
    if (!arrived || corruption.alwaysNamed)
    {
        bool named = false;
        for (const std::string& line : run.lines)
            named = named || line.find(corruption.clue) != std::string::npos;
        EXPECT_TRUE(named) << "no line names the fault\n" << run.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, CorruptBundleScenario, ::testing::ValuesIn(Corruptions()),
                         [](const ::testing::TestParamInfo<Corruption>& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
} // namespace
