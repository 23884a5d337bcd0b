// Downloads made from script over a loopback server: what the script reads
// while the transfer runs and once it is done, form and header requests, the
// engine's header pairs, and disposal. Textures taken out of downloads whose
// kind or authorization the test chooses.

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/object.h>

#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Bindings/ScriptingByteArray.h"
#include "Runtime/Bindings/TextureBindings.h"
#include "Runtime/Bindings/WWWBindings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/PlatformDependent/iPhonePlayer/PlatformDownloads.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace
{
// Before main, so the environment's registration of all classes includes them.
const bool s_TextureClassesRegistered = [] {
    RegisterClass_Texture();
    RegisterClass_Texture2D();
    return true;
}();

using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

class WWWFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    static MonoObject* Start(const char* method, const std::string& url)
    {
        void* arguments[] = {CppStringToScripting(url.c_str())};
        return CallStatic("WWWScenarios", method, arguments);
    }

    static bool IsDone(MonoObject* www)
    {
        void* arguments[] = {www};
        MonoObject* result = CallStatic("WWWScenarios", "IsDone", arguments);
        return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
    }

    // Drives the transfers until the script sees the download done, for at most 5 s.
    static bool WaitUntilDone(MonoObject* www)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!IsDone(www) && std::chrono::steady_clock::now() < deadline)
        {
            UpdateWWWConnections();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return IsDone(www);
    }

    static std::string Ask(const char* method, MonoObject* www)
    {
        void* arguments[] = {www};
        return CallStaticForString("WWWScenarios", method, arguments);
    }

    PlatformDownloads m_PlatformDownloads;
};

TEST_F(WWWFromScript, TextIsDecodedWithTheResponsesCharset)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest& request) {
        LoopbackHttpResponse response = LoopbackHttpResponse::Body(request.target == "/latin" ? "caf\xe9" : "caf\xc3\xa9");
        if (request.target == "/latin")
            response.headers = "Content-Type: text/plain; charset=\"ISO-8859-1\"\r\n";
        else if (request.target == "/unknown")
            response.headers = "Content-Type: text/plain; charset=no-such-set\r\n";
        return response;
    });
    ASSERT_NE(server.GetPort(), 0);

    MonoObject* latin = Start("Get", server.Url("/latin"));
    MonoObject* plain = Start("Get", server.Url("/plain"));
    MonoObject* unknown = Start("Get", server.Url("/unknown"));
    ASSERT_TRUE(WaitUntilDone(latin) && WaitUntilDone(plain) && WaitUntilDone(unknown));

    EXPECT_EQ(Ask("Describe", latin), "caf\xc3\xa9|4|4|<none>|text/plain; charset=\"ISO-8859-1\"");
    EXPECT_EQ(Ask("Describe", plain), "caf\xc3\xa9|5|5|<none>|<none>") << "UTF-8 without a charset";
    LogRecorder log;
    EXPECT_EQ(Ask("Describe", unknown), "caf\xc3\xa9|5|5|<none>|text/plain; charset=no-such-set");
    EXPECT_EQ(log.Containing("'no-such-set'").size(), 1u) << "an unsupported charset is logged and UTF-8 used";
}

TEST_F(WWWFromScript, AnUnfinishedDownloadGivesNoDataAndRefusesTextAndHeaders)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) {
        LoopbackHttpResponse response;
        response.pieces = {"first half ", "second half"};
        response.pauseMilliseconds = 300;
        return response;
    });
    MonoObject* www = Start("Get", server.Url("/slow"));
    UpdateWWWConnections();
    EXPECT_EQ(Ask("DescribeUnfinished", www), "0|0|text refused,headers refused");
    ASSERT_TRUE(WaitUntilDone(www));
    EXPECT_EQ(Ask("Describe", www), "first half second half|22|22|<none>|<none>");
}

TEST_F(WWWFromScript, FormsAndHeaderTablesArePosted)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("ok"); });
    MonoObject* form = Start("PostForm", server.Url("/form"));
    ASSERT_TRUE(WaitUntilDone(form));
    MonoObject* raw = Start("PostWithHeaders", server.Url("/raw"));
    ASSERT_TRUE(WaitUntilDone(raw));

    const std::vector<LoopbackHttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "greeting=hello+world&n=7");
    EXPECT_EQ(requests[0].HeaderValue("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "raw body");
    EXPECT_EQ(requests[1].HeaderValue("X-Tag"), "42");
}

TEST_F(WWWFromScript, HeaderPairsDropAnOddLastElementAndKeepTheLaterValue)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("ok"); });
    MonoClass* wwwClass = ScriptingTest::Manager().GetScriptingClass("WWW");
    ASSERT_NE(wwwClass, nullptr);
    MonoObject* www = mono_object_new(mono_domain_get(), wwwClass);
    MonoArray* headers = StringVectorToScriptingArray({"A", "1", "C", "2", "A", "3", "B"});
    MonoArray* body = BytesToScriptingArray("x", 1);
    WWW_InitWWW(www, CppStringToScripting(server.Url("/pairs").c_str()), body, headers);
    ASSERT_TRUE(WaitUntilDone(www));
    const std::vector<LoopbackHttpRequest> requests = server.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].HeaderValue("A"), "3");
    EXPECT_EQ(requests[0].HeaderValue("C"), "2");
    EXPECT_EQ(requests[0].HeaderValue("B"), "<absent>");
    WWW_DestroyWWW(www, false);
}

TEST_F(WWWFromScript, AFinishedDownloadReportsItsProgressUrlAndPriority)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("twelve bytes"); });
    MonoObject* www = Start("Get", server.Url("/members"));
    ASSERT_TRUE(WaitUntilDone(www));
    EXPECT_EQ(Ask("DescribeMembers", www), "1|1|" + server.Url("/members") + "|Normal High");

    LogRecorder log;
    void* arguments[] = {www};
    CallStatic("WWWScenarios", "LoadZorvoWeb", arguments);
    EXPECT_EQ(log.Containing("Requested loading zorvo web file " + server.Url("/members") +
                                    ". This will only be loaded in the web player.")
                  .size(),
              1u);
}

TEST_F(WWWFromScript, GetURLDoesNotWaitForTheDownload)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("later"); });
    void* arguments[] = {CppStringToScripting(server.Url("/now").c_str())};
    EXPECT_EQ(CallStaticForString("WWWScenarios", "GetURL", arguments), "");
}

TEST_F(WWWFromScript, DisposingTwiceIsHarmlessAndLaterReadsRaise)
{
    LoopbackHttpServer server([](const LoopbackHttpRequest&) { return LoopbackHttpResponse::Body("ok"); });
    MonoObject* www = Start("Get", server.Url("/disposed"));
    EXPECT_EQ(Ask("DisposeTwiceThenRead", www), "WWW class has already been disposed.");
}

// A finished download of fixed bytes, of the kind and security policy the test chooses.
class FixedDownload : public WWW
{
public:
    FixedDownload(std::vector<uint8_t> bytes, int type, int securityPolicy)
        : WWW(type == kCachedDownload, 0), m_Bytes(std::move(bytes)), m_Type(type), m_SecurityPolicy(securityPolicy)
    {
    }
    int Retain() override { return ++m_References; }
    int Release() override
    {
        const int left = --m_References;
        if (left < 1)
            delete this;
        return left;
    }
    const uint8_t* GetData() override { return m_Bytes.data(); }
    const uint8_t* GetPartialData() override { return m_Bytes.data(); }
    int GetSize() override { return static_cast<int>(m_Bytes.size()); }
    int GetPartialSize() override { return GetSize(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override { return nullptr; }
    const char* GetUrl() override { return "http://127.0.0.1/fixed.png"; }
    bool HasDownloadFinished() override { return true; }
    void BlockUntilDone() override {}
    int GetSecurityPolicy() override { return m_SecurityPolicy; }
    int GetType() override { return m_Type; }

private:
    std::vector<uint8_t> m_Bytes;
    int m_Type;
    int m_SecurityPolicy;
    int m_References = 0;
};

class TextureFromDownload : public ScriptingTest::ScriptingApiFixture
{
protected:
    void SetUp() override
    {
        ScriptingApiFixture::SetUp();
        SetGfxDevice(&m_Device);
    }
    void TearDown() override
    {
        // The scripts' downloads are let go as a script would, with Dispose.
        for (uint32_t handle : m_Wrapped)
        {
            MonoObject* www = mono_gchandle_get_target(handle);
            MonoMethod* dispose = mono_class_get_method_from_name(mono_object_get_class(www), "Dispose", 0);
            mono_runtime_invoke(dispose, www, nullptr, nullptr);
            mono_gchandle_free(handle);
        }
        m_Wrapped.clear();
        std::vector<Object*> textures;
        Object::FindObjectsOfType(Texture2D::kClassID, &textures, true);
        for (Object* texture : textures)
            Object::Delete(texture);
        SetScreenReadAllowed(true);
        SetGfxDevice(nullptr);
        ScriptingApiFixture::TearDown();
    }

    // A script's WWW over the download.
    MonoObject* Wrap(WWW* download)
    {
        MonoObject* www = mono_object_new(mono_domain_get(), ScriptingTest::Manager().GetScriptingClass("WWW"));
        download->Retain();
        reinterpret_cast<ScriptingNativeRecordHolder*>(www)->nativePointer = download;
        m_Wrapped.push_back(mono_gchandle_new(www, false));
        return www;
    }

    std::vector<uint32_t> m_Wrapped;

    // A red and a green pixel as a PNG file.
    static std::vector<uint8_t> TwoPixelPNG()
    {
        uint8_t pixels[] = {255, 0, 0, 0, 255, 0};
        std::vector<uint8_t> png;
        EXPECT_TRUE(EncodeImageToPNG(ImageReference(2, 1, 6, kTexFormatRGB24, pixels), png));
        return png;
    }

    static MonoObject* Call(const char* method, MonoObject* argument)
    {
        void* arguments[] = {argument};
        return CallStatic("WWWScenarios", method, arguments);
    }

    RecordingGfxDevice m_Device;
};

TEST_F(TextureFromDownload, AnUnauthorizedDownloadTakesAwayScreenReads)
{
    MonoObject* allowed = Call("TextureOf", Wrap(new FixedDownload(TwoPixelPNG(), WWW::kPlainDownload,
                                                                   WWW::kSecurityPolicyAllowed)));
    Texture2D* fromAllowed = ScriptingObjectToNative<Texture2D>(allowed);
    ASSERT_NE(fromAllowed, nullptr);
    EXPECT_EQ(fromAllowed->GetImageWidth(), 2);
    EXPECT_TRUE(fromAllowed->GetReadAllowed());
    EXPECT_TRUE(IsScreenReadAllowed());
    void* arguments[] = {allowed};
    EXPECT_EQ(CallStaticForString("WWWScenarios", "ReadScreenInto", arguments), "read");

    MonoObject* refused = Call("TextureOf", Wrap(new FixedDownload(TwoPixelPNG(), WWW::kPlainDownload, 0)));
    Texture2D* fromRefused = ScriptingObjectToNative<Texture2D>(refused);
    ASSERT_NE(fromRefused, nullptr);
    EXPECT_EQ(fromRefused->GetImageWidth(), 2) << "the pixels still arrive";
    EXPECT_FALSE(fromRefused->GetReadAllowed());
    EXPECT_FALSE(IsScreenReadAllowed());
    EXPECT_EQ(CallStaticForString("WWWScenarios", "ReadScreenInto", arguments),
              "Reading from the screen is not allowed when you have used a downloaded texture without proper "
              "crossdomain.xml authorization");
}

TEST_F(TextureFromDownload, LoadingIntoATextureAlsoMarksItUnauthorized)
{
    MonoObject* www = Wrap(new FixedDownload(TwoPixelPNG(), WWW::kPlainDownload, 0));
    void* arguments[] = {www};
    EXPECT_EQ(CallStaticForString("WWWScenarios", "LoadIntoNewTexture", arguments), "2x1");
    EXPECT_FALSE(IsScreenReadAllowed());
}

TEST_F(TextureFromDownload, ACachedBundleDownloadGivesNoTexture)
{
    MonoObject* www = Wrap(new FixedDownload(TwoPixelPNG(), WWW::kCachedDownload, WWW::kSecurityPolicyAllowed));
    LogRecorder log;
    EXPECT_EQ(Call("TextureOf", www), nullptr);
    void* arguments[] = {www};
    EXPECT_EQ(CallStaticForString("WWWScenarios", "LoadIntoNewTexture", arguments), "2x2") << "left as it was";
    EXPECT_EQ(log.Containing("WWWCached data can only be accessed using the assetBundle property!").size(), 2u);
    std::vector<Object*> textures;
    Object::FindObjectsOfType(Texture2D::kClassID, &textures, true);
    EXPECT_EQ(textures.size(), 1u) << "only the script's own texture";
}
}
