// zedi-dataset over generated pictures: what it writes loads back through
// both halves of the library's data sets, its signature, and what it refuses.

#include "Tests/Support/PlayerProcess.h"
#include "Tests/Support/TestSigningKeys.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"
#include "ZEDI/Platform/KitCrypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

class ZediDatasetToolTest : public ArchiveDirectory {
protected:
    void SetUp() override
    {
        ArchiveDirectory::SetUp();
        WritePictures();
    }

    ProcessResult Build(const std::vector<std::string>& options) const
    {
        std::vector<std::string> command = {ZEDI_DATASET_PATH};
        command.insert(command.end(), options.begin(), options.end());
        return RunProcess(command, directory_);
    }

    std::vector<std::string> Options() const
    {
        return {"--name", "set", "--target", "cover=" + directory_ + "cover.pgm:0.2", "--target",
                "back=" + directory_ + "back.pgm:0.1", "--button", "cover/play=-0.02,0.02,0.03,-0.01,high",
                "--multi", "box=cover:0,0,0:0,0,1,0+back:0,0,-0.05:0,1,0,180", "--out", directory_};
    }

    std::string Bytes(const std::string& name) const
    {
        std::ifstream file(directory_ + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // A private key of the given kind written as PEM; its path.
    std::string WritePrivateKey(const std::string& name, EVP_PKEY* key) const
    {
        const std::string path = directory_ + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        EXPECT_EQ(PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr), 1);
        std::fclose(file);
        EVP_PKEY_free(key);
        return path;
    }
};

// Whether the last 256 bytes sign the rest under the public key of the PEM file.
bool SignedUnder(const std::string& archive, const std::string& publicKeyFile)
{
    if (archive.size() <= 256 || KitSetPublisherKeyFile(publicKeyFile.c_str()) != 0) {
        return false;
    }
    const size_t signedLength = archive.size() - 256;
    const bool verified =
        KitVerifyPublisherSignature(archive.data(), signedLength, archive.data() + signedLength, 256) == 1;
    KitSetPublisherKey(nullptr);
    return verified;
}

} // namespace

TEST_F(ZediDatasetToolTest, WritesADataSetBothHalvesLoad)
{
    const ProcessResult built = Build(Options());
    ASSERT_EQ(built.exitStatus, 0) << built.Text();
    const KitNamedValue configuration = PlainPath(directory_ + "set.xml");
    DetectorNFT4_DataSet detector;
    TrackerNFT4_DataSet tracker;
    CapturedLog log;
    ASSERT_TRUE(detector.Load(configuration));
    ASSERT_TRUE(tracker.Load(configuration));
    EXPECT_EQ(log.Take(), "");

    const TargetSet& detected = *detector.Targets();
    ASSERT_EQ(detected.descriptions.size(), 2u);
    EXPECT_STREQ(detected.descriptions[0]->name.CStr(), "cover");
    EXPECT_FLOAT_EQ(detected.descriptions[0]->size[0], 0.2f);
    EXPECT_NEAR(detected.descriptions[0]->size[1], 0.2f * 150 / 203, 1e-5f);
    EXPECT_GT(detected.descriptions[0]->featureCount, 100);
    EXPECT_GT(detected.descriptions[1]->featureCount, 100);
    for (const FeatureRecord& feature : detected.featureSet.features) {
        EXPECT_LE(std::abs(feature.x), 0.5f);
        EXPECT_LE(std::abs(feature.y), 0.5f);
        EXPECT_LT(feature.orientation, 1024);
    }

    const TrackerTargetSet& tracked = *tracker.Targets();
    ASSERT_EQ(tracked.imageTargets.size(), 2u);
    const TrackerImageTarget& cover = *tracked.imageTargets[0];
    // The 203 x 150 picture is padded to a 208 x 152 texture.
    EXPECT_EQ(cover.pyramid[0].width, 208);
    EXPECT_EQ(cover.pyramid[0].height, 152);
    EXPECT_EQ(cover.unpaddedWidth, 203);
    EXPECT_EQ(cover.unpaddedHeight, 150);
    // The name and 16 hexadecimal digits of the picture's hash.
    EXPECT_EQ(std::string(cover.targetId.CStr()).rfind("cover-", 0), 0u);
    EXPECT_EQ(cover.targetId.Length(), 22u);
    EXPECT_STRNE(cover.targetId.CStr(), tracked.imageTargets[1]->targetId.CStr());
    EXPECT_GT(cover.localKeypoints.size(), 100u);
    EXPECT_LE(cover.localKeypoints.size(), 1000u);
    for (const KeypointRecord& record : cover.localKeypoints) {
        EXPECT_LE(std::abs(record.position[0]), 0.1f + 0.01f);
    }
    ASSERT_EQ(cover.virtualButtons.size(), 1u);
    EXPECT_EQ(cover.virtualButtons[0]->required, 3);
    EXPECT_EQ(cover.virtualButtons[0]->samples.size(), 16u);
    EXPECT_EQ(tracked.imageTargets[1]->unpaddedWidth, -1);
    EXPECT_EQ(tracked.imageTargets[1]->pyramid[0].width, 160);

    ASSERT_EQ(tracked.multiTargets.size(), 1u);
    ASSERT_EQ(tracked.multiTargets[0]->parts.size(), 2u);
    EXPECT_EQ(tracked.multiTargets[0]->parts[1]->target, tracked.imageTargets[1].get());
    EXPECT_FLOAT_EQ(tracked.multiTargets[0]->parts[1]->pose.t[2], -0.05f);

    const std::string xml = Bytes("set.xml");
    EXPECT_NE(xml.find("<Part name=\"back\" translation=\"0 0 -0.05\" rotation=\"AD: 0 1 0 180\""),
              std::string::npos)
        << xml;
}

// A 201 x 150 picture is padded to a 208 x 152 texture by repeating its last
// column and row; a 208 x 152 picture of that texture's pixels needs no
// padding. The features of both are the texture's, so in pixels of their own
// picture (origin at its top left corner) they must lie at the same places.
TEST_F(ZediDatasetToolTest, FeaturesOfAPaddedPictureLieWhereTheyAreOnIt)
{
    const auto box = [](int width, int height) {
        std::vector<uint8_t> pixels(size_t(width * height), 30);
        for (int y = 40; y <= 110; ++y)
            for (int x = 60; x <= 140; ++x)
                pixels[size_t(y * width + x)] = uint8_t(120 + (x * 7 + y * 3) % 100);
        return pixels;
    };
    struct Picture {
        const char* name;
        int width, height;
        std::vector<float> positions;
    };
    Picture pictures[] = {{"padded", 201, 150, {}}, {"whole", 208, 152, {}}};
    for (Picture& picture : pictures) {
        const std::string name = picture.name;
        Write(name + ".pgm", PgmFile(box(picture.width, picture.height), picture.width, picture.height));
        const ProcessResult built =
            Build({"--name", name, "--target", name + "=" + directory_ + name + ".pgm:0.2", "--out", directory_});
        ASSERT_EQ(built.exitStatus, 0) << built.Text();
        DetectorNFT4_DataSet detector;
        ASSERT_TRUE(detector.Load(PlainPath(directory_ + name + ".xml")));
        const float side = float(std::max(picture.width, picture.height));
        for (const FeatureRecord& feature : detector.Targets()->featureSet.features) {
            picture.positions.push_back(feature.x * side + 0.5f * float(picture.width));
            picture.positions.push_back(0.5f * float(picture.height) - feature.y * side);
        }
    }
    ASSERT_GT(pictures[0].positions.size(), 20u);
    ASSERT_EQ(pictures[0].positions.size(), pictures[1].positions.size());
    for (size_t i = 0; i < pictures[0].positions.size(); ++i)
        EXPECT_NEAR(pictures[0].positions[i], pictures[1].positions[i], 0.02f) << i / 2;
}

TEST_F(ZediDatasetToolTest, SamePicturesGiveTheSameFiles)
{
    ASSERT_EQ(Build(Options()).exitStatus, 0);
    const std::string first = Bytes("set.dat");
    ASSERT_EQ(Build(Options()).exitStatus, 0);
    EXPECT_EQ(Bytes("set.dat"), first);
}

// The output folder is made, with its parents, where it does not exist yet.
TEST_F(ZediDatasetToolTest, MakesTheOutputFolder)
{
    std::vector<std::string> options = Options();
    options.back() = directory_ + "new/sets";
    const ProcessResult built = Build(options);
    ASSERT_EQ(built.exitStatus, 0) << built.Text();
    DetectorNFT4_DataSet detector;
    EXPECT_TRUE(detector.Load(PlainPath(directory_ + "new/sets/set.xml")));

    std::ofstream(directory_ + "plain-file") << "x";
    options.back() = directory_ + "plain-file/sets";
    const ProcessResult refused = Build(options);
    EXPECT_EQ(refused.exitStatus, 1) << refused.Text();
    EXPECT_NE(refused.FindPrefix("zedi-dataset: cannot make the folder '" + directory_ + "plain-file/sets'"), -1)
        << refused.Text();
}

// With --key the archive is the unsigned one followed by its signature.
TEST_F(ZediDatasetToolTest, SignsTheWholeArchiveWithTheKeyGiven)
{
    const ProcessResult plain = Build(Options());
    ASSERT_EQ(plain.exitStatus, 0) << plain.Text();
    EXPECT_TRUE(plain.Has("zedi-dataset: warning: no --key given, the archive is unsigned and will not load"))
        << plain.Text();
    const std::string unsignedArchive = Bytes("set.dat");
    std::vector<std::string> options = Options();
    options.insert(options.end(), {"--key", TestPublisherKeys().privateKey});
    const ProcessResult signedBuild = Build(options);
    ASSERT_EQ(signedBuild.exitStatus, 0) << signedBuild.Text();
    EXPECT_EQ(signedBuild.FindPrefix("zedi-dataset: warning"), -1) << signedBuild.Text();
    const std::string signedArchive = Bytes("set.dat");
    ASSERT_EQ(signedArchive.size(), unsignedArchive.size() + 256);
    EXPECT_EQ(signedArchive.compare(0, unsignedArchive.size(), unsignedArchive), 0);
    EXPECT_TRUE(SignedUnder(signedArchive, TestPublisherKeys().publicKey));
    EXPECT_FALSE(SignedUnder(signedArchive, TestStrangerKeys().publicKey));
    EXPECT_FALSE(SignedUnder(unsignedArchive, TestPublisherKeys().publicKey));

    // The internal loaders read the members of a signed archive still.
    DetectorNFT4_DataSet detector;
    EXPECT_TRUE(detector.Load(PlainPath(directory_ + "set.xml")));
}

TEST_F(ZediDatasetToolTest, RefusesWhatItCannotBuild)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> options;
        int status;
        std::string message;
    };
    const std::string cover = "cover=" + directory_ + "cover.pgm:0.2";
    const std::string smallKey = WritePrivateKey("rsa-1024.pem", EVP_RSA_gen(1024));
    const std::string curveKey = WritePrivateKey("ec.pem", EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    const auto withKey = [&](const std::string& key) {
        return std::vector<std::string>{"--name", "set", "--target", cover, "--key", key, "--out", directory_};
    };
    const Case cases[] = {
        {"key file missing", withKey(directory_ + "none.pem"), 2,
         "zedi-dataset: cannot open the key '" + directory_ + "none.pem'"},
        {"public key", withKey(TestPublisherKeys().publicKey), 2,
         "zedi-dataset: the key '" + TestPublisherKeys().publicKey + "' is no RSA-2048 private key"},
        {"RSA-1024 key", withKey(smallKey), 2, "zedi-dataset: the key '" + smallKey + "' is no RSA-2048 private key"},
        {"EC key", withKey(curveKey), 2, "zedi-dataset: the key '" + curveKey + "' is no RSA-2048 private key"},
        {"no target", {"--name", "set", "--out", directory_}, 2, "usage: zedi-dataset"},
        {"width missing", {"--name", "set", "--target", "cover=x.pgm", "--out", directory_}, 2,
         "zedi-dataset: cannot use --target cover=x.pgm"},
        {"button on no target", {"--name", "set", "--target", cover, "--button", "spine/b=0,0,0,0", "--out", directory_},
         2, "zedi-dataset: cannot use --button spine/b=0,0,0,0"},
        {"three numbers", {"--name", "set", "--target", cover, "--button", "cover/b=0,0,0", "--out", directory_}, 2,
         "zedi-dataset: cannot use --button cover/b=0,0,0"},
        {"unreadable picture", {"--name", "set", "--target", "cover=" + directory_ + "none.pgm:1", "--out", directory_},
         1, "zedi-dataset: cannot read the picture '" + directory_ + "none.pgm'"},
        {"name leaving the folder", {"--name", "../set", "--target", cover, "--out", directory_}, 1,
         "zedi-dataset: unsafe data-set name '../set'"},
        {"part naming no target", {"--name", "set", "--target", cover, "--multi", "box=lid:0,0,0:0,0,1,0", "--out",
                                   directory_},
         1, "zedi-dataset: multi target 'box' names no target 'lid'"},
        {"target name with a separator", {"--name", "set", "--target", "a/b=" + directory_ + "cover.pgm:1", "--out",
                                          directory_},
         1, "zedi-dataset: unsafe target name 'a/b'"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = Build(c.options);
        EXPECT_EQ(result.exitStatus, c.status) << c.what << ": " << result.Text();
        EXPECT_NE(result.FindPrefix(c.message), -1) << c.what << ": " << result.Text();
    }
    EXPECT_FALSE(std::filesystem::exists(directory_ + "set.dat"));
}
