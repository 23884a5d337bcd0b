#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tools/DataSetWriter/TargetSetXmlWriter.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <tinyxml.h>

namespace {

// Targets read from files in the test's directory.
class TrackerTargetSetTest : public DataSetDirectory {
protected:
    void WriteTarget(const std::string& name, int width = 64, int height = 48)
    {
        const std::vector<uint8_t> pixels = BlobPicture(width, height, 3);
        Write(name + ".tex.jpg", DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, 90));
        Write(name + ".kpts", EncodeKeypointFile(GridKeypoints(width, height, 8)));
    }

    // Executes the configuration; messages receives what was logged.
    bool Execute(const std::string& tracking, std::string* messages = nullptr, bool derive = true)
    {
        TiXmlDocument document;
        document.Parse(("<ZEDIConfig><Tracking>" + tracking + "</Tracking></ZEDIConfig>").c_str());
        CapturedLog log;
        const bool executed = set_.ExecuteConfiguration(document.FirstChildElement("ZEDIConfig"), Location(), derive,
                                                        info_);
        const std::string logged = log.Take();
        if (messages != nullptr) {
            *messages = logged;
        }
        return executed;
    }

    TrackerTargetSet set_;
    TargetInfoMap info_;
};

const char* kCover = "<ImageTarget name=\"cover\" size=\"0.64 0.48\"/>";

} // namespace

TEST_F(TrackerTargetSetTest, BuildsTargetsFromDerivedFileNames)
{
    WriteTarget("cover");
    WriteTarget("back", 80, 64);
    TargetInfo info;
    info.key = info.name = KitString("cover");
    info.targetIdentifier = KitString("c-1");
    info.unpaddedWidth = 62;
    info.unpaddedHeight = 46;
    info_.Put(info);
    std::string messages;
    ASSERT_TRUE(Execute(std::string(kCover) + "<ImageTarget name=\"back\" size=\"0.8 0.64\" enabled=\"false\"/>",
                        &messages));
    ASSERT_EQ(set_.imageTargets.size(), 2u);
    const TrackerImageTarget& cover = *set_.imageTargets[0];
    EXPECT_STREQ(cover.name.CStr(), "cover");
    EXPECT_EQ(cover.targetSet, &set_);
    EXPECT_STREQ(cover.targetId.CStr(), "c-1");
    EXPECT_EQ(cover.unpaddedWidth, 62);
    EXPECT_TRUE(cover.enabled);
    EXPECT_EQ(cover.pyramid[0].width, 64);
    EXPECT_EQ(cover.pyramid[3].height, 6);
    EXPECT_EQ(cover.localKeypoints.size(), GridKeypoints(64, 48, 8).size());
    // Centred on the unpadded picture: pixel (8, 8) of a 62 x 46 picture.
    EXPECT_NEAR(cover.localKeypoints[0].position[0], 0.64f / 62 * (8 - 30.5f), 1e-5f);
    const TrackerImageTarget& back = *set_.imageTargets[1];
    EXPECT_FALSE(back.enabled);
    EXPECT_EQ(back.unpaddedWidth, -1);
    EXPECT_EQ(back.targetId.Length(), 0u);
    EXPECT_EQ(messages, "");
}

TEST_F(TrackerTargetSetTest, TargetsOfTheSameNameShareTheirInformation)
{
    WriteTarget("cover");
    TargetInfo info;
    info.key = info.name = KitString("cover");
    info.targetIdentifier = KitString("same");
    info_.Put(info);
    ASSERT_TRUE(Execute(std::string(kCover) + kCover));
    ASSERT_EQ(set_.imageTargets.size(), 2u);
    EXPECT_STREQ(set_.imageTargets[1]->targetId.CStr(), "same");
}

TEST_F(TrackerTargetSetTest, ReportsEachFaultyImageTargetElement)
{
    WriteTarget("cover");
    WriteTarget("odd", 60, 48);
    Write("broken.tex.jpg", {1, 2, 3, 4});
    // A header claiming 4096 x 4096 pixels over a few bytes.
    Write("forged.tex.jpg", BytesOf("P5\n# forged\n4096 4096\n255\n" + std::string(64, 'x')));
    Write("forged.kpts", EncodeKeypointFile({}));
    Write("broken.kpts", EncodeKeypointFile({}));
    WriteTarget("nokeys");
    std::filesystem::remove(directory_ + "nokeys.kpts");
    struct Case
    {
        const char* what;
        std::string element;
        bool result;
        size_t targets;
        std::string message;
    };
    const Case cases[] = {
        {"no name", "<ImageTarget size=\"1 1\"/>", true, 1,
         "Can not find attribute 'name' for ImageTarget in configuration file"},
        {"no size", "<ImageTarget name=\"cover\"/>", true, 1,
         "Can not find attribute 'size' for ImageTarget 'cover' in configuration file"},
        {"size without numbers", "<ImageTarget name=\"cover\" size=\"wide\"/>", true, 1,
         "Can not find attribute 'size' for ImageTarget 'cover' in configuration file"},
        {"enabled in capitals", "<ImageTarget name=\"cover\" size=\"0.64 0.48\" enabled=\"TRUE\"/>", true, 2,
         "Attribute 'enabled' in ImageTarget 'cover' element configuration has invalid value 'TRUE'"},
        {"no texture", "<ImageTarget name=\"missing\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4_Impl: Creation of tracking target 'missing' failed"},
        {"texture that is no picture", "<ImageTarget name=\"broken\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4: Failed reading header of image '" + directory_ + "broken.tex.jpg' for tracking target 'broken'"},
        {"texture larger than its bytes can hold", "<ImageTarget name=\"forged\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4: Failed reading header of image '" + directory_ + "forged.tex.jpg' for tracking target 'forged'"},
        {"texture width not a multiple of 8", "<ImageTarget name=\"odd\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4_Impl: Creation of tracking target 'odd' failed"},
        {"no keypoint file", "<ImageTarget name=\"nokeys\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4_Impl: Creation of tracking target 'nokeys' failed"},
        {"name leaving the folder", "<ImageTarget name=\"../cover\" size=\"1 1\"/>", false, 1,
         "TrackerNFT4_Impl: Creation of tracking target '../cover' failed"},
    };
    for (const Case& c : cases) {
        set_.imageTargets.clear();
        std::string messages;
        EXPECT_EQ(Execute(kCover + c.element, &messages), c.result) << c.what;
        EXPECT_EQ(set_.imageTargets.size(), c.targets) << c.what;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
    }
}

TEST_F(TrackerTargetSetTest, NamedFilesAreRequiredWhenNamesAreNotDerived)
{
    WriteTarget("cover");
    std::string messages;
    EXPECT_TRUE(Execute("<ImageTarget name=\"a\" size=\"0.64 0.48\" tracking-texture=\"cover.tex.jpg\" "
                        "tracking-keypoints=\"cover.kpts\"/>",
                        &messages, false));
    EXPECT_EQ(set_.imageTargets.size(), 1u);
    set_.imageTargets.clear();
    EXPECT_FALSE(Execute("<ImageTarget name=\"a\" size=\"1 1\" tracking-texture=\"cover.tex.jpg\"/>" +
                             std::string(kCover),
                         &messages, false));
    EXPECT_TRUE(set_.imageTargets.empty());
    EXPECT_EQ(messages, "");
}

TEST_F(TrackerTargetSetTest, ConfigurationNeedsARootAndATrackingSection)
{
    CapturedLog log;
    EXPECT_FALSE(set_.ExecuteConfiguration(nullptr, Location(), true, info_));
    TiXmlDocument document;
    document.Parse("<ZEDIConfig><Other/></ZEDIConfig>");
    EXPECT_FALSE(set_.ExecuteConfiguration(document.FirstChildElement(), Location(), true, info_));
    const std::string messages = log.Take();
    EXPECT_NE(messages.find("TrackerTargetSet: can't execute configuration: no valid configuration"),
              std::string::npos);
    EXPECT_NE(messages.find("TrackerTargetSet: can't find 'Tracking' section in XML configuration file"),
              std::string::npos);
    EXPECT_TRUE(Execute(""));
}

TEST_F(TrackerTargetSetTest, CreatesButtonsOnTheirTargets)
{
    WriteTarget("cover");
    ASSERT_TRUE(Execute("<ImageTarget name=\"cover\" size=\"0.64 0.48\">"
                        "<VirtualButton name=\"play\" rectangle=\"-0.1 0.1 0.1 -0.1\" sensitivity=\"High\"/>"
                        "<VirtualButton name=\"stop\" rectangle=\"0 0.2 0.3 0\" enabled=\"yes\"/>"
                        "</ImageTarget>"));
    const TrackerImageTarget& cover = *set_.imageTargets[0];
    ASSERT_EQ(cover.virtualButtons.size(), 2u);
    const VirtualButton& play = *cover.virtualButtons[0];
    EXPECT_STREQ(play.name.CStr(), "play");
    EXPECT_EQ(play.imageTarget, &cover);
    EXPECT_TRUE(play.enabled);
    EXPECT_EQ(play.required, 3);
    EXPECT_EQ(play.samples.size(), 16u);
    EXPECT_FLOAT_EQ(play.rectangle[1], 0.1f);
    EXPECT_FALSE(cover.virtualButtons[1]->enabled);
    EXPECT_EQ(cover.virtualButtons[1]->required, 6);
    EXPECT_EQ(set_.buttons.size(), 2u);
}

TEST_F(TrackerTargetSetTest, ReportsEachFaultyButton)
{
    WriteTarget("cover");
    struct Case
    {
        const char* what;
        std::string buttons;
        size_t created;
        const char* message;
    };
    const Case cases[] = {
        {"no name", "<VirtualButton rectangle=\"0 0 0 0\"/>", 0,
         "TrackerNFT4_Impl: VirtualButton without a name defined for ImageTarget 'cover'"},
        {"no rectangle", "<VirtualButton name=\"b\"/>", 0,
         "TrackerNFT4_Impl: VirtualButton 'b' in ImageTarget 'cover' defines no rectangle"},
        {"three numbers", "<VirtualButton name=\"b\" rectangle=\"0 0.1 0.1\"/>", 0,
         "TrackerNFT4_Impl: VirtualButton 'b' in ImageTarget 'cover' rectangle definition is invalid"},
        // "nan" and "inf" scan as floats, but no rectangle is made of them.
        {"numbers that are not finite", "<VirtualButton name=\"b\" rectangle=\"nan 0 inf -1\"/>", 0,
         "TrackerNFT4_Impl: VirtualButton 'b' in ImageTarget 'cover' rectangle definition is invalid"},
        {"unknown sensitivity", "<VirtualButton name=\"b\" rectangle=\"0 0.1 0.1 0\" sensitivity=\"normal\"/>", 0,
         "TrackerNFT4_Impl: VirtualButton 'b' in ImageTarget 'cover' sensitivity definition is invalid"},
        // Kept, as its area could not be set: it never has sample cells to judge.
        {"outside the target", "<VirtualButton name=\"b\" rectangle=\"0 0.1 0.9 0\"/>", 1, nullptr},
    };
    for (const Case& c : cases) {
        TrackerTargetSet set;
        TiXmlDocument document;
        document.Parse(("<ZEDIConfig><Tracking><ImageTarget name=\"cover\" size=\"0.64 0.48\">" + c.buttons +
                        "</ImageTarget></Tracking></ZEDIConfig>")
                           .c_str());
        CapturedLog log;
        ASSERT_TRUE(set.ExecuteConfiguration(document.FirstChildElement(), Location(), true, info_)) << c.what;
        const std::string messages = log.Take();
        ASSERT_EQ(set.imageTargets.size(), 1u);
        EXPECT_EQ(set.imageTargets[0]->virtualButtons.size(), c.created) << c.what;
        if (c.message == nullptr) {
            EXPECT_EQ(messages, "") << c.what;
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
        }
        if (c.created == 1) {
            EXPECT_TRUE(set.imageTargets[0]->virtualButtons[0]->samples.empty());
        }
    }
}

TEST_F(TrackerTargetSetTest, UnknownTargetOfButtonsIsReportedOnce)
{
    std::string messages;
    EXPECT_FALSE(Execute("<ImageTarget name=\"ghost\" size=\"1 1\">"
                         "<VirtualButton name=\"a\" rectangle=\"0 0 0 0\"/><VirtualButton name=\"b\" rectangle=\"0 0 0 0\"/>"
                         "</ImageTarget>",
                         &messages));
    // The target itself failed; the button pass is not reached.
    EXPECT_EQ(messages.find("Could not find target"), std::string::npos);
    TrackerTargetSet set;
    TiXmlDocument document;
    document.Parse("<Tracking><ImageTarget name=\"ghost\"><VirtualButton name=\"a\"/><VirtualButton name=\"b\"/>"
                   "</ImageTarget></Tracking>");
    CapturedLog log;
    EXPECT_TRUE(set.CreateVirtualButtons(*document.FirstChildElement()));
    messages = log.Take();
    const std::string expected = "TrackerNFT4_Impl: Could not find target 'ghost' - can't create virtual buttons";
    const size_t first = messages.find(expected);
    ASSERT_NE(first, std::string::npos) << messages;
    EXPECT_EQ(messages.find(expected, first + 1), std::string::npos);
}

TEST(TrackerTargetSetChecks, WarnsAboutAreasTexturesAndAspects)
{
    struct Case
    {
        float size[2];
        int unpadded[2];
        const char* message;
    };
    const Case cases[] = {
        {{10, 10}, {100, 98}, ""},
        {{10, 10}, {100, 103}, ""},
        {{10, 10}, {100, 96}, "The aspect ratio of target t varies considerably from the aspect ratio of its image "
                              "(1.000 vs. 1.042)"},
        {{10, 10}, {100, 104}, "The aspect ratio of target t varies considerably"},
        {{0, 5}, {100, 100}, "Target t has zero area (0.000000 x 5.000000)"},
    };
    KitImage8 texture;
    texture.Resize(104, 96, 16);
    for (const Case& c : cases) {
        TrackerTargetSet set;
        set.imageTargets.push_back(std::make_unique<TrackerImageTarget>("t", c.size));
        BuildTargetPyramid(set.imageTargets[0].get(), texture);
        set.imageTargets[0]->unpaddedWidth = c.unpadded[0];
        set.imageTargets[0]->unpaddedHeight = c.unpadded[1];
        CapturedLog log;
        set.CheckTargets();
        const std::string messages = log.Take();
        if (c.message[0] == '\0') {
            EXPECT_EQ(messages, "") << c.unpadded[1];
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
        }
        if (c.size[0] == 0) {
            EXPECT_EQ(messages.find("aspect"), std::string::npos) << messages;
        }
    }
    texture.Release();
}

TEST(TrackerTargetSetChecks, ResetStartsEveryTargetOver)
{
    TrackerTargetSet set;
    set.ResetResults();
    const float size[2] = {1, 1};
    set.imageTargets.push_back(std::make_unique<TrackerImageTarget>("t", size));
    TrackerImageTarget* target = set.imageTargets[0].get();
    target->found = true;
    target->trackingState->rotationFilters[0].x = 0.5f;
    target->trackingState->consecutiveTrackedFrames = 12;
    set.trackedImageTargets.push_back(target);
    set.previousImageTargets.push_back(target);
    set.ResetResults();
    EXPECT_FALSE(target->found);
    EXPECT_TRUE(set.trackedImageTargets.empty());
    EXPECT_TRUE(set.previousImageTargets.empty());
    EXPECT_EQ(target->trackingState->rotationFilters[0].x, kUnsetFilter);
    EXPECT_EQ(target->trackingState->consecutiveTrackedFrames, 0);
}

TEST(TextureFormat, ChosenByExtensionIgnoringCase)
{
    EXPECT_EQ(TextureFormatForPath(KitString("a/cover.tex.jpg")), 0x10001201u);
    EXPECT_EQ(TextureFormatForPath(KitString("photo.PNG")), 0x10001202u);
    EXPECT_EQ(TextureFormatForPath(KitString("x.pgm")), 0x10001203u);
    EXPECT_EQ(TextureFormatForPath(KitString("photo")), 0x10001200u);
}
