#include "ZEDI/Features/TargetSet.h"

#include "DataSetFiles.h"
#include "Tools/DataSetWriter/TargetSetXmlWriter.h"

#include <tinyxml.h>

namespace {

using DataSetWriter::FeatureFileTarget;
using DataSetWriter::ImageTargetEntry;
using DataSetWriter::WriteTargetSetXml;

class TargetSetTest : public DataSetDirectory {
protected:
    // Writes "config.feat" and "config.src" for the targets, and parses the
    // configuration.
    void WriteFiles(const std::vector<FeatureFileTarget>& targets)
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DataSetWriter::WriteFeatureFile(targets, &bytes));
        Write("config.feat", bytes);
        std::vector<std::vector<int8_t>> stored;
        std::vector<const int8_t*> descriptors;
        for (const FeatureFileTarget& target : targets) {
            for (const auto& feature : target.features) {
                descriptors.push_back(feature.descriptor);
            }
        }
        ASSERT_TRUE(DataSetWriter::WriteSearchFile(DataSetWriter::BuildSearchTree(descriptors, 4, 6), 4, &bytes));
        Write("config.src", bytes);
    }

    bool Load(const std::string& xml, const char* archive = "data.dat")
    {
        document_.Clear();
        document_.Parse(xml.c_str());
        const TiXmlElement* tracking = document_.FirstChildElement("ZEDIConfig")->FirstChildElement("Tracking");
        return set_.LoadConfiguration(*tracking, KitString(archive), Location());
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& description : set_.descriptions) {
            names.push_back(description->name.CStr());
        }
        return names;
    }

    TiXmlDocument document_;
    TargetSet set_;
};

TEST_F(TargetSetTest, DescriptionsFollowTheFeatureFileAndFeaturesKnowTheirTarget)
{
    WriteFiles(RandomTargets({{"a", 5}, {"b", 0}, {"c", 7}}, 1));
    CapturedLog log;
    ASSERT_TRUE(Load(WriteTargetSetXml({{"c", 200, 100, "false"}, {"a", 50, 40, ""}, {"b", 10, 10, "true"}})));
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(set_.descriptions[i]->listIndex, i);
        EXPECT_EQ(set_.descriptions[i]->featureSetTargetIndex, i);
        EXPECT_EQ(set_.descriptions[i]->GetKind(), kImageTargetKind);
    }
    EXPECT_EQ(set_.descriptions[0]->featureCount, 5);
    EXPECT_EQ(set_.descriptions[2]->featureCount, 7);
    EXPECT_FALSE(set_.descriptions[2]->enabled);
    EXPECT_TRUE(set_.descriptions[1]->enabled);
    EXPECT_EQ(set_.descriptions[2]->size[0], 200.0f);
    EXPECT_EQ(set_.descriptions[2]->size[1], 100.0f);
    EXPECT_EQ(set_.matchLists.size(), 3u);
    ASSERT_EQ(set_.featureSet.features.size(), 12u);
    EXPECT_EQ(set_.featureSet.features[4].targetIndex, 0);
    EXPECT_EQ(set_.featureSet.features[5].targetIndex, 2);
    EXPECT_EQ(set_.featureSet.features[11].targetIndex, 2);

    BestMatchList best;
    set_.searchIndex->Query(set_.featureSet.features[6], &best, 2.0f);
    ASSERT_GT(best.count, 0u);
    EXPECT_EQ(best.entries[0].feature, &set_.featureSet.features[6]);
}

TEST_F(TargetSetTest, WithoutAnArchiveTheDetectorElementNamesTheFiles)
{
    WriteFiles(RandomTargets({{"a", 5}}, 2));
    const std::vector<ImageTargetEntry> targets = {{"a", 1, 1, ""}};
    EXPECT_TRUE(Load(WriteTargetSetXml(targets, "config.feat", "config.src"), ""));
    EXPECT_FALSE(Load(WriteTargetSetXml(targets), ""));
    EXPECT_FALSE(Load(WriteTargetSetXml(targets, "config.feat", ""), ""));
    EXPECT_FALSE(Load(WriteTargetSetXml(targets, "config.feat", "absent.src"), ""));
    EXPECT_FALSE(Load(WriteTargetSetXml(targets, "absent.feat", "config.src"), ""));
}

TEST_F(TargetSetTest, AnInvalidEnabledValueWarnsAndLeavesTheTargetEnabled)
{
    WriteFiles(RandomTargets({{"a", 5}}, 3));
    CapturedLog log;
    ASSERT_TRUE(Load(WriteTargetSetXml({{"a", 1, 1, "TRUE"}})));
    EXPECT_NE(log.Take().find("Attribute 'enabled' in ImageTarget 'a' element configuration has invalid value 'TRUE'"),
              std::string::npos);
    EXPECT_TRUE(set_.descriptions[0]->enabled);
}

struct ConfigurationFailure
{
    const char* xml;
    const char* message;
};

class TargetSetConfigurationTest : public TargetSetTest, public ::testing::WithParamInterface<ConfigurationFailure> {};

TEST_P(TargetSetConfigurationTest, FailsWithItsMessage)
{
    WriteFiles(RandomTargets({{"a", 5}, {"b", 3}}, 4));
    CapturedLog log;
    EXPECT_FALSE(Load(std::string("<ZEDIConfig><Tracking>") + GetParam().xml + "</Tracking></ZEDIConfig>"));
    EXPECT_NE(log.Take().find(GetParam().message), std::string::npos) << GetParam().xml;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRule, TargetSetConfigurationTest,
    ::testing::Values(
        ConfigurationFailure{"<ImageTarget name='a'/>", "Missing attribute 'size' in ImageTarget element configuration"},
        ConfigurationFailure{"<ImageTarget size='1 1'/>", "Missing attribute 'name' in ImageTarget element configuration"},
        ConfigurationFailure{"<ImageTarget name='a' size='1'/>",
                             "Attribute 'size' in ImageTarget 'a' element configuration has invalid value '1'"},
        ConfigurationFailure{"<ImageTarget name='a' size='1 1'/><ImageTarget name='z' size='1 1'/>",
                             "Config file defines target 'z', which could not be found found in featureset file"},
        ConfigurationFailure{"<ImageTarget name='b' size='1 1'/><ImageTarget name='b' size='2 2'/>",
                             "Config file defines target 'b', which could not be found found in featureset file"}));

TEST_F(TargetSetTest, ADuplicatedNameKeepsTheFirstAndDeletesTheSecond)
{
    WriteFiles(RandomTargets({{"a", 5}, {"b", 3}}, 5));
    EXPECT_FALSE(Load(WriteTargetSetXml({{"b", 1, 1, ""}, {"b", 2, 2, ""}})));
    ASSERT_EQ(Names(), std::vector<std::string>{"b"});
    EXPECT_EQ(set_.descriptions[0]->size[0], 1.0f);
}

TEST_F(TargetSetTest, ANameListedTwiceInTheFeatureFileTakesOneDescription)
{
    WriteFiles(RandomTargets({{"a", 5}, {"a", 3}}, 6));
    EXPECT_TRUE(Load(WriteTargetSetXml({{"a", 1, 1, ""}})));
    ASSERT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(set_.descriptions[0]->featureSetTargetIndex, 0);
}

TEST_F(TargetSetTest, WithoutImageTargetsTheFilesStillLoadWithAWarning)
{
    WriteFiles(RandomTargets({{"a", 5}}, 7));
    CapturedLog log;
    EXPECT_TRUE(Load("<ZEDIConfig><Tracking/></ZEDIConfig>"));
    EXPECT_NE(log.Take().find("Config file defines fewer targets than available in the featureset file"),
              std::string::npos);
    EXPECT_TRUE(set_.descriptions.empty());
    EXPECT_TRUE(set_.matchLists.empty());
}

TEST_F(TargetSetTest, CountsThatDoNotAddUpLeaveEveryFeatureWithTheFirstTarget)
{
    std::vector<FeatureFileTarget> targets = RandomTargets({{"a", 2}, {"b", 3}}, 8);
    std::vector<uint8_t> bytes;
    DataSetWriter::FeatureFileLayout layout;
    ASSERT_TRUE(DataSetWriter::WriteFeatureFile(targets, &bytes, &layout));
    WriteFiles(targets);
    bytes[layout.targetBlock + 12] = 1;  // a: 1 feature instead of 2
    Write("config.feat", bytes);
    ASSERT_TRUE(Load(WriteTargetSetXml({{"a", 1, 1, ""}, {"b", 1, 1, ""}})));
    for (const FeatureRecord& feature : set_.featureSet.features) {
        EXPECT_EQ(feature.targetIndex, 0);
    }
}

TEST_F(TargetSetTest, ATargetAddedAtRunTimeFollowsTheFeatureSetsTargets)
{
    WriteFiles(RandomTargets({{"a", 5}, {"unconfigured", 4}}, 9));
    ASSERT_TRUE(Load(WriteTargetSetXml({{"a", 1, 1, ""}})));
    FeatureRecord records[3] = {};
    records[1].x = 0.25f;

    EXPECT_EQ(set_.AddTarget(std::make_unique<ImageTargetDescription>("none"), records, 0), kNoTargetIndex);
    EXPECT_EQ(set_.descriptions.size(), 1u);
    EXPECT_EQ(set_.featureSet.features.size(), 9u);

    // Feature-set target 1 has no description, so the new target's index
    // (the one its features carry) is 2 while its description is the second.
    const uint16_t index = set_.AddTarget(std::make_unique<ImageTargetDescription>("made"), records, 3);
    EXPECT_EQ(index, 2);
    ASSERT_EQ(set_.descriptions.size(), 2u);
    EXPECT_EQ(set_.descriptions[1]->featureSetTargetIndex, 2);
    EXPECT_EQ(set_.descriptions[1]->listIndex, 1);
    EXPECT_EQ(set_.matchLists.size(), 2u);
    ASSERT_EQ(set_.featureSet.targets.size(), 3u);
    EXPECT_STREQ(set_.featureSet.targets[2].name.CStr(), "made");
    EXPECT_EQ(set_.featureSet.targets[2].featureCount, 3u);
    ASSERT_EQ(set_.featureSet.features.size(), 12u);
    EXPECT_EQ(set_.featureSet.features[10].x, 0.25f);
    EXPECT_EQ(set_.featureSet.features[11].targetIndex, 2);

    set_.Clear();
    EXPECT_TRUE(set_.descriptions.empty());
    EXPECT_TRUE(set_.featureSet.features.empty());
    EXPECT_TRUE(set_.matchLists.empty());
}

} // namespace
