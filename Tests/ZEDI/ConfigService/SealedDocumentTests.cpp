#include "ZEDI/ConfigService/SealedDocument.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/ConfigDocument.h"

#include "Tests/ZEDI/ConfigService/TestSealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {


KitMemoryStream* Stream(const std::string& text)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(text.size()), 1);
    stream->AddRef();
    std::copy(text.begin(), text.end(), stream->Data());
    return stream;
}

std::string Text(const KitMemoryStream* stream)
{
    return std::string(reinterpret_cast<const char*>(stream->Data()), stream->Length());
}

// "?" when the decoding fails.
std::string Decoded(const std::string& text)
{
    KitMemoryStream* in = Stream(text);
    KitMemoryStream* out = nullptr;
    std::string result = DecodeBase64(in, &out) ? Text(out) : "?";
    KitReleaseSlot(in);
    KitReleaseSlot(out);
    return result;
}


// The steps a sealed document goes through, stopping at the first false:
// answers how many passed.
int Open(ConfigDocument& document)
{
    if (!DecodeSealedText(document)) {
        return 0;
    }
    if (!DecryptSealedDocument(document)) {
        return 1;
    }
    return VerifySealedDocument(document) ? 3 : 2;
}

class SealedDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sealer_ = new TestSealer(); }
    static void TearDownTestSuite() { delete sealer_; }
    void SetUp() override { ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer_->PublicKeyText().c_str())); }
    void TearDown() override { SetSealedDocumentKeys(nullptr, nullptr); }

    static TestSealer* sealer_;
};

TestSealer* SealedDocumentTest::sealer_ = nullptr;

}  // namespace

TEST(SealedBase64, Groups)
{
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"TWFu", "Man"},
        {"TQ==", "M"},
        {"TWE=", "Ma"},
        {"T W\nF\r\nu", "Man"},
        {"TWFu TWE=", "ManMa"},
        {" \n ", ""},
        {"TWF", "?"},
        {"T===", "?"},
        {"TQ=", "?"},
        {"", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decoded(c.text), c.decoded) << '"' << c.text << '"';
    }
    EXPECT_EQ(Decoded("+/+/"), Decoded("-_-_"));
    EXPECT_EQ(Decoded("+/-_"), "\xfb\xff\xbf");
    KitMemoryStream* out = nullptr;
    EXPECT_FALSE(DecodeBase64(nullptr, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(SealedStreams, SplitStream)
{
    KitMemoryStream* in = Stream("0123456789");
    KitMemoryStream* head = nullptr;
    KitMemoryStream* tail = nullptr;
    ASSERT_TRUE(SplitStream(in, &head, &tail, 10));
    EXPECT_EQ(Text(head), "0123456789");
    EXPECT_EQ(tail->Length(), 0u);
    ASSERT_TRUE(SplitStream(in, &head, &tail, 3));
    EXPECT_EQ(Text(head), "012");
    EXPECT_EQ(Text(tail), "3456789");
    EXPECT_EQ(head->GetRefCount(), 1u);
    EXPECT_FALSE(SplitStream(in, &head, &tail, 11));
    EXPECT_FALSE(SplitStream(in, &head, &tail, 0));
    EXPECT_FALSE(SplitStream(nullptr, &head, &tail, 1));
    EXPECT_EQ(Text(head), "012");
    KitReleaseSlot(head);
    KitReleaseSlot(tail);
    KitReleaseSlot(in);
}

TEST_F(SealedDocumentTest, AGoodSealOpensToThePayload)
{
    const Bytes payload = {'c', 'o', 'm', 'p', 'a', 'c', 't'};
    std::string text = sealer_->Seal(payload, kDocumentKey);
    text.insert(20, "\n");
    ConfigDocument document(Stream(text), kConfigTypeDeviceProfile, kConfigEncodingSealed);
    document.data->Release();
    EXPECT_EQ(Open(document), 3);
    EXPECT_EQ(document.encoding, kConfigEncodingBinary);
    EXPECT_EQ(Text(document.data), "compact");
}

TEST_F(SealedDocumentTest, RefusedSeals)
{
    const Bytes payload = {1, 2, 3, 4, 5};
    TestSealer other;
    const Bytes foreignSignature = other.Sign(payload);
    const Bytes wrongKey = {1, 1, 1, 1, 1, 1, 1, 1};
    Bytes tampered = sealer_->Sign(payload);
    tampered[100] ^= 1;
    const struct {
        const char* label;
        std::string text;
        int steps;
    } cases[] = {
        {"not base64", "abc", 0},
        {"signed with another key", sealer_->Seal(payload, kDocumentKey, &foreignSignature), 2},
        {"signature changed", sealer_->Seal(payload, kDocumentKey, &tampered), 2},
        {"no payload", sealer_->Seal({}, kDocumentKey), 2},
    };
    for (const auto& c : cases) {
        ConfigDocument document(Stream(c.text), kConfigTypeDeviceProfile, kConfigEncodingSealed);
        document.data->Release();
        EXPECT_EQ(Open(document), c.steps) << c.label;
        EXPECT_EQ(document.encoding, kConfigEncodingSealed) << c.label;
    }
    // Under the wrong key the padding almost always breaks; when it happens
    // to hold, the signature check still refuses.
    ConfigDocument document(Stream(sealer_->Seal(payload, wrongKey)), kConfigTypeDeviceProfile, kConfigEncodingSealed);
    document.data->Release();
    const int steps = Open(document);
    EXPECT_TRUE(steps == 1 || steps == 2) << steps;
    EXPECT_EQ(document.encoding, kConfigEncodingSealed);
}

TEST_F(SealedDocumentTest, DocumentsNoLongerThanASignatureOrUnsignedAreRefused)
{
    for (uint32_t length : {kSealedSignatureLength, kSealedSignatureLength + 1}) {
        ConfigDocument document(Stream(std::string(length, 'x')), kConfigTypeDeviceProfile, kConfigEncodingSealed);
        document.data->Release();
        KitMemoryStream* before = document.data;
        EXPECT_FALSE(VerifySealedDocument(document));
        EXPECT_EQ(document.data, before);
    }
}

TEST_F(SealedDocumentTest, KeysAreSettingsThatFailClosed)
{
    KitMemoryStream* key = nullptr;
    ASSERT_TRUE(LoadDocumentKey(&key));
    EXPECT_EQ(Bytes(key->Data(), key->Data() + key->Length()), kDocumentKey);
    EXPECT_FALSE(LoadPublicKey(&key, 2));
    ASSERT_TRUE(LoadPublicKey(&key, 0));
    EXPECT_GT(key->Length(), 256u);
    KitReleaseSlot(key);

    EXPECT_FALSE(SetSealedDocumentKeys("AAAA", nullptr));
    EXPECT_TRUE(LoadDocumentKey(&key)) << "a refused setting changes nothing";
    KitReleaseSlot(key);

    SetSealedDocumentKeys(nullptr, nullptr);
    EXPECT_FALSE(LoadDocumentKey(&key));
    EXPECT_FALSE(LoadPublicKey(&key, 0));
    ConfigDocument document(Stream(sealer_->Seal({1, 2}, kDocumentKey)), kConfigTypeDeviceProfile,
                            kConfigEncodingSealed);
    document.data->Release();
    EXPECT_EQ(Open(document), 1);
}

TEST(ConfigDocument, CopyIsDeepAndReplaceKeepsCounts)
{
    KitMemoryStream* bytes = Stream("abc");
    ConfigDocument document(bytes, kConfigTypeAnalytics, kConfigEncodingText);
    EXPECT_EQ(bytes->GetRefCount(), 2u);
    ConfigDocument* copy = document.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->data, document.data);
    EXPECT_EQ(Text(copy->data), "abc");
    EXPECT_EQ(copy->type, kConfigTypeAnalytics);
    delete copy;
    document.ReplaceData(bytes, kConfigEncodingBinary);
    EXPECT_EQ(bytes->GetRefCount(), 2u);
    EXPECT_EQ(document.encoding, kConfigEncodingBinary);
    document.Release();
    EXPECT_EQ(bytes->GetRefCount(), 1u);
    KitReleaseSlot(bytes);
}
