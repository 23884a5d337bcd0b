#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tools/DataSetWriter/ConfigInfoWriter.h"
#include "Tools/DataSetWriter/TargetSetXmlWriter.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <functional>

namespace {

std::vector<uint8_t> SearchFileOver(const std::vector<DataSetWriter::FeatureFileTarget>& targets)
{
    std::vector<const int8_t*> descriptors;
    for (const auto& target : targets) {
        for (const auto& feature : target.features) {
            descriptors.push_back(feature.descriptor);
        }
    }
    std::vector<uint8_t> bytes;
    DataSetWriter::WriteSearchFile(DataSetWriter::BuildSearchTree(descriptors, 4, 8), 4, &bytes);
    return bytes;
}

// A data set of the targets cover (64 x 48) and back (80 x 64) under data/.
class DataSetTest : public ArchiveDirectory {
protected:
    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        std::filesystem::create_directories(directory_ + "data/sub");
    }

    std::vector<DataSetWriter::ArchiveMember> Members() const
    {
        const auto features = RandomTargets({{"cover", 30}, {"back", 20}}, 5);
        std::vector<uint8_t> featureFile;
        DataSetWriter::WriteFeatureFile(features, &featureFile);
        std::vector<DataSetWriter::ArchiveMember> members = {
            {"config.feat", featureFile},
            {"config.src", SearchFileOver(features)},
            {"config.info", BytesOf(DataSetWriter::WriteConfigInfo({{"cover", "c1", 0, 0}, {"back", "b1", 78, 64}}))},
        };
        for (const auto& [name, width, height] : {std::tuple{"cover", 64, 48}, std::tuple{"back", 80, 64}}) {
            for (auto& member : TargetMembers(name, width, height)) {
                members.push_back(member);
            }
        }
        return members;
    }

    static std::string Configuration(const std::string& trackingAttributes = "")
    {
        std::string xml = DataSetWriter::WriteTargetSetXml(
            {{"cover", 0.64f, 0.48f, "", {{"play", {-0.1f, 0.1f, 0.1f, -0.1f}, "high"}}}, {"back", 0.8f, 0.64f, "", {}}});
        const std::string tag = "<Tracking";
        xml.insert(xml.find(tag) + tag.size(), trackingAttributes);
        return xml;
    }

    void WriteDataSet(const std::string& configuration = Configuration(), const std::string& archive = "data/set.dat")
    {
        Write("data/set.xml", BytesOf(configuration));
        WriteArchive(archive, Members());
    }

    KitNamedValue ConfigurationLocator() const { return PlainPath(directory_ + "data/set.xml"); }
};

bool LoadBoth(const KitNamedValue& locator, std::string* messages = nullptr)
{
    CapturedLog log;
    auto* detector = new DetectorNFT4_DataSet;
    auto* tracker = new TrackerNFT4_DataSet;
    detector->AddRef();
    tracker->AddRef();
    const bool loaded = detector->Load(locator) && tracker->Load(locator);
    KitReleaseObject(detector);
    KitReleaseObject(tracker);
    const std::string logged = log.Take();
    if (messages != nullptr) {
        *messages = logged;
    }
    return loaded;
}

} // namespace

TEST_F(DataSetTest, BothHalvesLoadFromTheConfigurationAndItsArchive)
{
    WriteDataSet();
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    CapturedLog log;
    ASSERT_TRUE(detector.Load(ConfigurationLocator()));
    ASSERT_TRUE(tracker.Load(ConfigurationLocator()));
    EXPECT_EQ(log.Take(), "");
    ASSERT_NE(detector.Targets(), nullptr);
    EXPECT_EQ(detector.Targets()->descriptions.size(), 2u);
    EXPECT_EQ(detector.Targets()->featureSet.features.size(), 50u);
    EXPECT_EQ(detector.Configuration().imageTargetCount, 2);
    EXPECT_STREQ(detector.Configuration().archiveFileName.CStr(), "set.dat");
    ASSERT_EQ(detector.Entries().size(), 2u);
    for (const auto& description : detector.Targets()->descriptions) {
        const auto* entry = static_cast<const DetectorTargetEntry*>(description->trackable);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Description(), description.get());
        EXPECT_EQ(entry->Owner(), &detector);
    }
    ASSERT_NE(tracker.Targets(), nullptr);
    ASSERT_EQ(tracker.Targets()->imageTargets.size(), 2u);
    const TrackerImageTarget& back = *tracker.Targets()->imageTargets[1];
    EXPECT_STREQ(back.targetId.CStr(), "b1");
    EXPECT_EQ(back.unpaddedWidth, 78);
    EXPECT_EQ(back.pyramid[0].width, 80);
    EXPECT_EQ(tracker.Targets()->imageTargets[0]->virtualButtons.size(), 1u);
    EXPECT_EQ(tracker.TargetInformation().Entries().size(), 2u);
    // Nothing stays mounted: the members are not found any more.
    EXPECT_EQ(zip_.Open(KitNamedValue(KitString("config.info"), kArchiveMemberKind), 0), nullptr);
}

TEST_F(DataSetTest, ArchiveIsFoundByTheFileAttributeOrTheBaseName)
{
    WriteDataSet(Configuration(" file=\"sub/targets.dat\""), "data/sub/targets.dat");
    EXPECT_TRUE(LoadBoth(ConfigurationLocator()));
    DataSetConfiguration configuration;
    ASSERT_EQ(configuration.Read(ConfigurationLocator()), ConfigurationRead::kRead);
    EXPECT_EQ(std::string(configuration.ArchiveLocator().Text().CStr()), directory_ + "data/sub/targets.dat");
    EXPECT_EQ(configuration.ArchiveLocator().Tag(), kKitStoragePlainPath);
    // A configuration named without a folder pairs with an archive without one.
    configuration.locator = KitNamedValue(KitString("set.xml"), kKitStorageBundle);
    configuration.archiveFileName = KitString::Concatenate(configuration.NamePrefix(), ".dat");
    EXPECT_STREQ(configuration.ArchiveLocator().Text().CStr(), "set.dat");
    EXPECT_EQ(configuration.ArchiveLocator().Tag(), kKitStorageBundle);
}

TEST_F(DataSetTest, ConfigurationWithoutTargetsLoadsWithoutAnArchive)
{
    Write("data/set.xml", BytesOf("<ZEDIConfig><Tracking/></ZEDIConfig>"));
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    EXPECT_TRUE(detector.Load(ConfigurationLocator()));
    EXPECT_TRUE(tracker.Load(ConfigurationLocator()));
    EXPECT_EQ(detector.Targets(), nullptr);
    EXPECT_EQ(tracker.Targets(), nullptr);
}

TEST_F(DataSetTest, LoadFailuresAndTheirMessages)
{
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::string message;
    };
    const std::string config = directory_ + "data/set.xml";
    const Case cases[] = {
        {"no configuration", [] {}, "Dataset file " + config + " not found"},
        // A missing archive is not reported.
        {"no archive", [this] { Write("data/set.xml", BytesOf(Configuration())); }, ""},
        {"configuration is no XML", [this] { Write("data/set.xml", BytesOf("<ZEDIConfig")); },
         "DetectorAndTracker: failed reading config file '" + config + "'"},
        {"no root", [this] { Write("data/set.xml", BytesOf("<Config><Tracking/></Config>")); },
         "DetectorAndTracker: can't find root element 'ZEDIConfig' in configuration file '" + config + "'"},
        {"no tracking section", [this] { Write("data/set.xml", BytesOf("<ZEDIConfig/>")); },
         "DetectorAndTracker: can't find 'Tracking' section in configuration file '" + config + "'"},
        {"archive outside the folder",
         [this] { WriteDataSet(Configuration(" file=\"../set.dat\""), "set.dat"); },
         "DetectorAndTracker: archive named in configuration file '" + config + "' lies outside its folder"},
        {"absolute archive",
         [this] { WriteDataSet(Configuration(" file=\"" + directory_ + "data/set.dat\"")); },
         "lies outside its folder"},
        {"target without features",
         [this] {
             WriteDataSet(DataSetWriter::WriteTargetSetXml({{"cover", 1, 1, "", {}}, {"spine", 1, 1, "", {}}}));
         },
         "Config file defines target 'spine', which could not be found found in featureset file"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(directory_ + "data");
        std::filesystem::create_directories(directory_ + "data");
        c.prepare();
        std::string messages;
        EXPECT_FALSE(LoadBoth(ConfigurationLocator(), &messages)) << c.what;
        if (c.message.empty()) {
            EXPECT_EQ(messages, "") << c.what;
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
        }
        EXPECT_EQ(zip_.Open(KitNamedValue(KitString("config.feat"), kArchiveMemberKind), 0), nullptr) << c.what;
    }
}

TEST_F(DataSetTest, TrackerHalfRefusesAFaultyInformationFile)
{
    Write("data/set.xml", BytesOf(Configuration()));
    std::vector<DataSetWriter::ArchiveMember> members = Members();
    members[2].second = BytesOf("<ZEDIInfo><TargetSet version=\"7.0\"/></ZEDIInfo>");
    WriteArchive("data/set.dat", members);
    TrackerNFT4_DataSet tracker;
    CapturedLog log;
    EXPECT_FALSE(tracker.Load(ConfigurationLocator()));
    EXPECT_NE(log.Take().find("Failed to read config.info file for resource file " + directory_ + "data/set.dat"),
              std::string::npos);
    EXPECT_EQ(zip_.Open(KitNamedValue(KitString("config.feat"), kArchiveMemberKind), 0), nullptr);
}

TEST_F(DataSetTest, TrackerHalfLoadsWithoutAnInformationFile)
{
    Write("data/set.xml", BytesOf(Configuration()));
    std::vector<DataSetWriter::ArchiveMember> members = Members();
    members.erase(members.begin() + 2);
    WriteArchive("data/set.dat", members);
    TrackerNFT4_DataSet tracker;
    ASSERT_TRUE(tracker.Load(ConfigurationLocator()));
    EXPECT_EQ(tracker.Targets()->imageTargets[1]->unpaddedWidth, -1);
}

TEST_F(DataSetTest, NothingLoadsWithoutTheZipStorage)
{
    WriteDataSet();
    GetKitStorageManager()->RemoveStorage(&zip_);
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    EXPECT_FALSE(detector.Load(ConfigurationLocator()));
    EXPECT_FALSE(tracker.Load(ConfigurationLocator()));
    GetKitStorageManager()->AddStorage(&zip_);
}

TEST_F(DataSetTest, FilesExistOnlyInPairs)
{
    Write("data/set.xml", {});
    EXPECT_FALSE(DataSetFilesExist((directory_ + "data/set.xml").c_str(), 2));
    Write("data/set.dat", {});
    EXPECT_TRUE(DataSetFilesExist((directory_ + "data/set.xml").c_str(), 2));
    EXPECT_FALSE(DataSetFilesExist((directory_ + "data/set.xml").c_str(), 3));
    EXPECT_FALSE(DataSetFilesExist(nullptr, 2));
    Write("data/abc", {});
    Write("data/abcdat", {});
    EXPECT_TRUE(DataSetFilesExist((directory_ + "data/abc").c_str(), 2));
    const std::pair<int32_t, int32_t> kinds[] = {{0, 3}, {1, 2}, {2, 1}};
    for (const auto& [type, expected] : kinds) {
        int32_t kind = -1;
        ASSERT_TRUE(StorageKindForType(type, &kind));
        EXPECT_EQ(kind, expected);
    }
    int32_t kind = -1;
    EXPECT_FALSE(StorageKindForType(-1, &kind));
    EXPECT_FALSE(StorageKindForType(3, &kind));
}

TEST(DataSetGuard, LocksAndModificationsExcludeEachOther)
{
    DetectorNFT4_DataSet detector;
    CapturedLog log;
    EXPECT_TRUE(detector.Lock());
    EXPECT_TRUE(detector.Lock());
    detector.Unlock();
    EXPECT_EQ(detector.Guard().LockCount(), 1);
    EXPECT_FALSE(detector.BeginModify());
    detector.EndModify();
    detector.Unlock();
    detector.Unlock();
    EXPECT_TRUE(detector.BeginModify());
    EXPECT_FALSE(detector.Lock());
    EXPECT_FALSE(detector.BeginModify());
    detector.EndModify();
    EXPECT_FALSE(detector.Guard().IsModifying());
    const std::string messages = log.Take();
    for (const char* message : {"DetectorNFT4_DataSet::beginModify(): Dataset is locked, cannot start modifying",
                                "DetectorNFT4_DataSet::endModify(): Dataset is not in modify state",
                                "DetectorNFT4_DataSet::unlock(): Dataset is not locked, cannot unlock it",
                                "DetectorNFT4_DataSet::lock(): Dataset is modify state - cannot lock",
                                "DetectorNFT4_DataSet::beginModify(): Dataset is already in modify state"}) {
        EXPECT_NE(messages.find(message), std::string::npos) << message;
    }
}

TEST(DataSetGuard, TrackerHalfRefusesSilently)
{
    TrackerNFT4_DataSet tracker;
    CapturedLog log;
    tracker.Unlock();
    EXPECT_TRUE(tracker.Lock());
    EXPECT_FALSE(tracker.BeginModify());
    tracker.Unlock();
    EXPECT_TRUE(tracker.BeginModify());
    EXPECT_FALSE(tracker.Lock());
    tracker.EndModify();
    EXPECT_TRUE(tracker.Lock());
    EXPECT_EQ(log.Take(), "");
}

TEST(DataSetTypes, AnswerByTheirRegisteredNames)
{
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    EXPECT_STREQ(detector.GetTypeName(), "DetectorNFT4_DataSet");
    EXPECT_STREQ(tracker.GetTypeName(), "TrackerNFT4_DataSet");
    EXPECT_TRUE(tracker.IsKindOf(ZEDI::Kit::BaseDataSet::GetClassType()));
    EXPECT_FALSE(detector.IsKindOf(TrackerNFT4_DataSet::GetClassType()));
}

TEST_F(DataSetTest, PortsAreFoundByTheirNamesAndHandOutTheTargets)
{
    WriteDataSet();
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    ASSERT_TRUE(detector.Load(ConfigurationLocator()));
    ASSERT_TRUE(tracker.Load(ConfigurationLocator()));
    ZEDI::Kit::Object* port = nullptr;
    ASSERT_TRUE(detector.QueryInterface(IDetectorNFT4_DataSet::GetClassType(), &port));
    EXPECT_STREQ(port->GetTypeName(), "IDetectorNFT4_DataSet");
    EXPECT_EQ(static_cast<IDetectorNFT4_DataSet*>(port)->Targets(), detector.Targets());
    EXPECT_EQ(static_cast<IDetectorNFT4_DataSet*>(port)->DataSet(), &detector);
    EXPECT_TRUE(port->IsKindOf(ZEDI::Kit::Interface::GetClassType()));
    EXPECT_FALSE(detector.QueryInterface(ITrackerNFT4_DataSet::GetClassType(), &port));
    ASSERT_TRUE(tracker.QueryInterface(ITrackerNFT4_DataSet::GetClassType(), &port));
    EXPECT_EQ(static_cast<ITrackerNFT4_DataSet*>(port)->Targets(), tracker.Targets());
    const char* detectorNames[] = {"IDataSet", "IImageTargetDataSet", "IDetectorNFT4_DataSet"};
    ASSERT_EQ(detector.GetInterfaceCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(detector.GetInterfaceName(i), detectorNames[i]);
    }
    const char* trackerNames[] = {"IDataSet", "IImageTargetDataSet", "IMultiTargetDataSet", "IVirtualButtonDataSet",
                                  "ITrackerNFT4_DataSet"};
    ASSERT_EQ(tracker.GetInterfaceCount(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(tracker.GetInterfaceName(i), trackerNames[i]);
    }
}
