// The AR library's diagnostics reach the analytics service from the real
// player only when the bundle's Info.plist records the user's consent: the
// configuration service (a loopback HTTPS server under an authority made for
// the test) sends a sealed configuration that turns analytics on, a start
// after an update finishes the earlier session's diagnostic file, and ten
// seconds later the library posts that file.

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/LoopbackHttpsServer.h"
#include "Tests/ZEDI/ConfigService/ServiceDocuments.h"
#include "ZEDI/Platform/KitDeviceInfo.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace
{
constexpr const char* kUploadPath = "/alu/";

// An environment variable the player inherits, put back as it was afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value) : m_Name(name)
    {
        if (const char* before = std::getenv(name))
            m_Before = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_Before)
            setenv(m_Name, m_Before->c_str(), 1);
        else
            unsetenv(m_Name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Before;
};

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class AnalyticsUploadScenarioTest : public ScenarioTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_Server.GetPort(), 0);
        // The library holds uploads back while only the loopback network is up.
        uint8_t connectivity = 0;
        if (arConnectivityGetStatus(&connectivity) != 0 || (connectivity & kKitConnectivityOther) == 0)
            GTEST_SKIP() << "no network besides the loopback one";
        using namespace ZEDI::Kit;
        const Bytes sealed = SealedBytes(
            m_Sealer, CombinedServiceDocument(CompactServiceProfile({}), CompactServiceAnalytics(1.5f, 100000)));
        m_Server.Script("/arws/config/", {LoopbackHttpsReply::Body(std::string(sealed.begin(), sealed.end()))});
        m_Server.Script(kUploadPath, {LoopbackHttpsReply::Status(200)});
        MakeBundle(ScriptBundle({"UploadWindowKeeper"}));
    }

    // The bundle's Info.plist: an application of the given version, both
    // services on the loopback server, the keys its documents are sealed
    // with, and the user's answer.
    void WriteInfoPlist(const std::string& version, bool consent)
    {
        using namespace ZEDI::Kit;
        const auto entry = [](const std::string& key, const std::string& value) {
            return "<key>" + key + "</key><string>" + value + "</string>";
        };
        std::ofstream(BundleFolder() + "/Info.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << entry("CFBundleIdentifier", "com.example.diag")
            << entry("CFBundleVersion", version) << entry("ZEDIConfigServiceHost", m_Server.Host())
            << entry("ZEDIAnalyticsServiceHost", m_Server.Host())
            << entry("ZEDIConfigDocumentKey", Base64(kDocumentKey))
            << entry("ZEDIConfigSigningKey", m_Sealer.PublicKeyText()) << "<key>ZEDIAnalyticsUploadConsent</key>"
            << (consent ? "<true/>" : "<false/>") << "</dict></plist>";
    }

    // A short first session of version 1.0 leaves one diagnostic file; the
    // start of version 1.1 begins a new one, which makes the first ready for
    // upload, and runs past the upload's delay. The first file's name.
    std::string RunTwoSessions(bool consent, ProcessResult& second)
    {
        WriteInfoPlist("1.0", consent);
        const ProcessResult first = RunPlayer({"--frames", "2"});
        EXPECT_EQ(first.exitStatus, 0) << first.Text();
        const std::vector<std::string> files = DiagnosticFiles();
        EXPECT_EQ(files.size(), 1u) << "the sealed configuration turned analytics on\n" << first.Text();
        if (files.size() != 1)
            return std::string();
        m_FirstFileBytes = ReadWholeFile(LibraryFolder() / files[0]);
        WriteInfoPlist("1.1", consent);
        second = RunPlayer({"--frames", "1000"});
        EXPECT_EQ(second.exitStatus, 0) << second.Text();
        return files[0];
    }

    std::filesystem::path LibraryFolder() const { return std::filesystem::path(m_Caches) / "ZEDI"; }

    std::vector<std::string> DiagnosticFiles() const
    {
        std::vector<std::string> names;
        if (!std::filesystem::exists(LibraryFolder()))
            return names;
        for (const auto& entry : std::filesystem::directory_iterator(LibraryFolder()))
        {
            const std::string name = entry.path().filename().string();
            if (name.size() == 19 && name.starts_with("diag-") && name.ends_with(".bin"))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<LoopbackHttpsRequest> Uploads() const
    {
        std::vector<LoopbackHttpsRequest> uploads;
        for (const LoopbackHttpsRequest& request : m_Server.GetRequests())
            if (request.path == kUploadPath)
                uploads.push_back(request);
        return uploads;
    }

    LoopbackHttpsServer m_Server;
    ZEDI::Kit::TestSealer m_Sealer;
    std::string m_Caches = m_Folder.File("caches");
    // The library keeps its files in the user's caches folder, and trusts the
    // authority OpenSSL's programs are told of.
    ScopedEnvironment m_CachesSetting{"XDG_CACHE_HOME", m_Caches};
    ScopedEnvironment m_AuthoritySetting{"SSL_CERT_FILE", m_Server.CaFile()};
    std::string m_FirstFileBytes;
};
} // namespace

TEST_F(AnalyticsUploadScenarioTest, WithConsentTheEarlierSessionsDiagnosticsArePostedAndThenDeleted)
{
    ProcessResult second;
    const std::string first = RunTwoSessions(true, second);
    ASSERT_FALSE(first.empty());
    const std::vector<LoopbackHttpsRequest> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 1u) << "only the finished file goes\n" << second.Text();
    const LoopbackHttpsRequest& upload = uploads[0];
    EXPECT_EQ(upload.body, m_FirstFileBytes) << "the file byte for byte";
    EXPECT_EQ(upload.HeaderValue("Content-Type"), "application/octet-stream");
    EXPECT_EQ(upload.HeaderValue("X-Zedi-LogFile-Timestamp"), first.substr(5, 10));
    EXPECT_EQ(upload.HeaderValue("X-Zedi-App-Id"), "com.example.diag");
    EXPECT_EQ(upload.HeaderValue("X-Zedi-App-Version"), "1.1");
    EXPECT_EQ(upload.HeaderValue("X-Zedi-Sdk-Version"), "1.5.8");
    const std::vector<std::string> left = DiagnosticFiles();
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 0) << "accepted, so deleted";
    EXPECT_EQ(left.size(), 1u) << "the second session's file stays";
}

TEST_F(AnalyticsUploadScenarioTest, WithoutConsentNoDiagnosticsLeaveTheDevice)
{
    ProcessResult second;
    const std::string first = RunTwoSessions(false, second);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(Uploads().empty()) << second.Text();
    const std::vector<std::string> left = DiagnosticFiles();
    EXPECT_EQ(std::count(left.begin(), left.end(), first), 1) << "the finished file waits on the device";
    EXPECT_EQ(ReadWholeFile(LibraryFolder() / first), m_FirstFileBytes);
}
