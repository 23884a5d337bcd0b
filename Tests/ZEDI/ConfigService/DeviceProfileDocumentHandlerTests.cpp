#include "ZEDI/ConfigService/DeviceProfileDocumentHandler.h"

#include "Tests/ZEDI/ConfigService/CompactEncoder.h"
#include "Tests/ZEDI/ConfigService/TestSealer.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

KitMemoryStream* Stream(const Bytes& bytes)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    std::copy(bytes.begin(), bytes.end(), stream->Data());
    return stream;
}

Bytes Of(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A profile of version 2.5 for "Phone", with one performance set.
Bytes CompactProfile()
{
    CompactEncoder document;
    document.Element(0, 1).Byte(19).Byte(2).Float(2.5f).Children(2);
    document.Element(1, 0).Children(1).Element(2, 1).Byte(0).Byte(6).String("Phone").Children(0).End().End();
    document.Element(6, 1).Byte(4).Byte(7).Byte(1).Byte(0).Children(1);
    document.Element(7, 1).Byte(10).Byte(3).Int(640).Int(480).Children(0).End();
    document.End().End();
    return document.Container();
}

class DeviceProfileHandlerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sealer_ = new TestSealer(); }
    static void TearDownTestSuite() { delete sealer_; }
    void SetUp() override
    {
        ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer_->PublicKeyText().c_str()));
    }
    void TearDown() override
    {
        SetSealedDocumentKeys(nullptr, nullptr);
        for (Object*& result : results_) {
            KitReleaseSlot(result);
        }
    }

    // The profile the handler made of the bytes, or null.
    DeviceProfile* Handle(const Bytes& bytes, int32_t encoding, int32_t type = kConfigTypeDeviceProfile)
    {
        const ConfigDocument document(Stream(bytes), type, encoding);
        const size_t before = results_.size();
        DeviceProfileDocumentHandler handler(document);
        const bool processed = handler.Process(results_);
        EXPECT_EQ(results_.size(), before + (processed ? 1 : 0));
        if (!processed) {
            return nullptr;
        }
        // Results come with count 0: one reference for the list, one for the caller.
        results_.back()->AddRef();
        results_.back()->AddRef();
        return static_cast<DeviceProfile*>(results_.back());
    }

    std::vector<Object*> results_;
    static TestSealer* sealer_;
};

TestSealer* DeviceProfileHandlerTest::sealer_ = nullptr;

}  // namespace

TEST_F(DeviceProfileHandlerTest, EveryEncodingEndsInTheSameProfile)
{
    const Bytes compact = CompactProfile();
    const struct {
        const char* label;
        Bytes bytes;
        int32_t encoding;
    } cases[] = {
        {"sealed", Of(sealer_->Seal(compact, kDocumentKey)), kConfigEncodingSealed},
        {"compact", compact, kConfigEncodingBinary},
        {"text", Of("<ZEDIDeviceProfile version=\"2.5\"><DeviceParameters><Device name=\"Phone\"/></DeviceParameters>"
                    "<ZEDIPerformanceSet mode=\"MODE_DEFAULT\"><CameraCaptureMode size=\"640 480\"/>"
                    "</ZEDIPerformanceSet></ZEDIDeviceProfile>"),
         kConfigEncodingText},
    };
    for (const auto& c : cases) {
        DeviceProfile* profile = Handle(c.bytes, c.encoding);
        ASSERT_NE(profile, nullptr) << c.label;
        EXPECT_TRUE(profile->IsKindOf(DeviceProfile::GetClassType()));
        EXPECT_FLOAT_EQ(profile->version, 2.5f) << c.label;
        EXPECT_STREQ(profile->deviceName.CStr(), "Phone") << c.label;
        ASSERT_EQ(profile->performanceSets.size(), 1u) << c.label;
        EXPECT_EQ(profile->performanceSets[0]->captureWidth, 640) << c.label;
        EXPECT_EQ(profile->performanceSets[0]->trackingHeight, 480) << c.label;
        KitReleaseSlot(profile);
    }
}

TEST_F(DeviceProfileHandlerTest, RefusedDocumentsAppendNothing)
{
    TestSealer other;
    const Bytes compact = CompactProfile();
    const Bytes foreign = other.Sign(compact);
    Bytes brokenTrailer = compact;
    brokenTrailer.back() ^= 1;
    EXPECT_EQ(Handle(Of(sealer_->Seal(compact, kDocumentKey, &foreign)), kConfigEncodingSealed), nullptr);
    EXPECT_EQ(Handle(compact, kConfigEncodingSealed), nullptr);
    EXPECT_EQ(Handle(brokenTrailer, kConfigEncodingBinary), nullptr);
    EXPECT_EQ(Handle(compact, kConfigEncodingText), nullptr);
    EXPECT_EQ(Handle(compact, 3), nullptr);
    EXPECT_EQ(Handle(compact, kConfigEncodingBinary, kConfigTypeAnalytics), nullptr);
    EXPECT_TRUE(results_.empty());
}

TEST_F(DeviceProfileHandlerTest, TheCallersDocumentIsLeftAsItWas)
{
    const Bytes sealed = Of(sealer_->Seal(CompactProfile(), kDocumentKey));
    const ConfigDocument document(Stream(sealed), kConfigTypeDeviceProfile, kConfigEncodingSealed);
    DeviceProfileDocumentHandler handler(document);
    ASSERT_TRUE(handler.Process(results_));
    results_.back()->AddRef();
    EXPECT_EQ(document.encoding, kConfigEncodingSealed);
    EXPECT_EQ(Bytes(document.data->Data(), document.data->Data() + document.data->Length()), sealed);
}

TEST(ConvertBinaryDeviceProfile, ReplacesTheBytesWithText)
{
    ConfigDocument document(Stream(CompactProfile()), kConfigTypeDeviceProfile, kConfigEncodingBinary);
    ASSERT_TRUE(ConvertBinaryDeviceProfile(document));
    EXPECT_EQ(document.encoding, kConfigEncodingText);
    const std::string text(reinterpret_cast<const char*>(document.data->Data()), document.data->Length());
    EXPECT_EQ(text.rfind("<ZEDIDeviceProfile version=\"2.500000\">\n    <DeviceParameters>\n", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');

    ConfigDocument broken(Stream({1, 2, 3}), kConfigTypeDeviceProfile, kConfigEncodingBinary);
    KitMemoryStream* before = broken.data;
    EXPECT_FALSE(ConvertBinaryDeviceProfile(broken));
    EXPECT_EQ(broken.data, before);
    EXPECT_EQ(broken.encoding, kConfigEncodingBinary);
}
