#include "ZEDI/ConfigService/SealedDocument.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Platform/KitCrypto.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/ConfigDocument.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kDocumentKeyLength = 8;
constexpr uint8_t kNotBase64 = 0xFF;
constexpr uint8_t kPadding = 0xFE;
constexpr int32_t kDesDecrypt = 0;

struct SealingKeys {
    std::mutex mutex;
    std::vector<uint8_t> documentKey;
    std::vector<uint8_t> signingKey;
};

SealingKeys& Keys()
{
    static SealingKeys keys;
    return keys;
}

uint8_t Base64Value(uint8_t c)
{
    if (c >= 'A' && c <= 'Z') {
        return uint8_t(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return uint8_t(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return uint8_t(c - '0' + 52);
    }
    switch (c) {
    case '+':
    case '-':
        return 62;
    case '/':
    case '_':
        return 63;
    case '=':
        return kPadding;
    default:
        return kNotBase64;
    }
}

KitMemoryStream* NewStream(const uint8_t* bytes, uint32_t length)
{
    KitMemoryStream* stream = KitMemoryStream::Create(length, 1);
    if (stream == nullptr) {
        return nullptr;
    }
    stream->AddRef();
    if (length != 0) {
        std::memcpy(stream->Data(), bytes, length);
    }
    return stream;
}

void Hand(KitMemoryStream** out, KitMemoryStream* stream)
{
    KitReleaseSlot(*out);
    *out = stream;
}

bool DecodeText(const char* text, std::vector<uint8_t>& bytes)
{
    KitMemoryStream* in = NewStream(reinterpret_cast<const uint8_t*>(text), uint32_t(std::strlen(text)));
    KitMemoryStream* decoded = nullptr;
    const bool ok = DecodeBase64(in, &decoded);
    if (ok) {
        bytes.assign(decoded->Data(), decoded->Data() + decoded->Length());
    }
    KitReleaseSlot(decoded);
    KitReleaseSlot(in);
    return ok;
}

bool LoadKey(const std::vector<uint8_t>& key, KitMemoryStream** out)
{
    if (key.empty()) {
        return false;
    }
    KitMemoryStream* stream = NewStream(key.data(), uint32_t(key.size()));
    if (stream == nullptr) {
        return false;
    }
    Hand(out, stream);
    return true;
}

}  // namespace

bool SetSealedDocumentKeys(const char* documentKeyBase64, const char* signingKeyBase64)
{
    std::vector<uint8_t> documentKey;
    std::vector<uint8_t> signingKey;
    if ((documentKeyBase64 != nullptr &&
         (!DecodeText(documentKeyBase64, documentKey) || documentKey.size() != kDocumentKeyLength)) ||
        (signingKeyBase64 != nullptr && (!DecodeText(signingKeyBase64, signingKey) || signingKey.empty()))) {
        return false;
    }
    std::lock_guard<std::mutex> lock(Keys().mutex);
    Keys().documentKey = std::move(documentKey);
    Keys().signingKey = std::move(signingKey);
    return true;
}

bool DecodeBase64(KitMemoryStream* in, KitMemoryStream** out)
{
    if (in == nullptr || in->Length() == 0) {
        return false;
    }
    std::vector<uint8_t> values;
    uint32_t padding = 0;
    for (uint32_t i = 0; i < in->Length(); ++i) {
        const uint8_t value = Base64Value(in->Data()[i]);
        if (value == kPadding) {
            ++padding;
        } else if (value != kNotBase64) {
            values.push_back(value);
        }
    }
    const uint64_t total = uint64_t(padding) + values.size();
    if (padding > 2 || total % 4 != 0) {
        return false;
    }
    const uint32_t length = uint32_t(total / 4 * 3 - padding);
    KitMemoryStream* decoded = KitMemoryStream::Create(length, 1);
    if (decoded == nullptr) {
        return false;
    }
    decoded->AddRef();
    uint8_t* target = decoded->Data();
    uint32_t written = 0;
    for (size_t i = 0; i + 1 < values.size() && written < length; i += 4) {
        const uint32_t a = values[i];
        const uint32_t b = values[i + 1];
        const uint32_t c = i + 2 < values.size() ? values[i + 2] : 0;
        const uint32_t d = i + 3 < values.size() ? values[i + 3] : 0;
        const uint8_t group[3] = {uint8_t(a << 2 | b >> 4), uint8_t(b << 4 | c >> 2), uint8_t(c << 6 | d)};
        const size_t available = values.size() - i;
        const uint32_t produced = available >= 4 ? 3 : uint32_t(available - 1);
        for (uint32_t k = 0; k < produced && written < length; ++k) {
            target[written++] = group[k];
        }
    }
    Hand(out, decoded);
    return true;
}

bool SplitStream(KitMemoryStream* in, KitMemoryStream** head, KitMemoryStream** tail, uint32_t count)
{
    if (in == nullptr || count == 0 || count > in->Length()) {
        return false;
    }
    KitMemoryStream* first = NewStream(in->Data(), count);
    KitMemoryStream* rest = NewStream(in->Data() + count, in->Length() - count);
    if (first == nullptr || rest == nullptr) {
        KitReleaseSlot(first);
        KitReleaseSlot(rest);
        return false;
    }
    Hand(head, first);
    Hand(tail, rest);
    return true;
}

bool LoadDocumentKey(KitMemoryStream** out)
{
    std::lock_guard<std::mutex> lock(Keys().mutex);
    return LoadKey(Keys().documentKey, out);
}

bool LoadPublicKey(KitMemoryStream** out, uint32_t index)
{
    if (index == 0) {
        std::lock_guard<std::mutex> lock(Keys().mutex);
        return LoadKey(Keys().signingKey, out);
    }
    if (index != 1) {
        return false;
    }
    size_t length = 0;
    uint8_t* der = KitGetPublisherKey(&length);
    if (der == nullptr) {
        return false;
    }
    const bool loaded = LoadKey(std::vector<uint8_t>(der, der + length), out);
    KitSystemFree(der);
    return loaded;
}

bool DecodeSealedText(ConfigDocument& document)
{
    KitMemoryStream* decoded = nullptr;
    const bool ok = DecodeBase64(document.data, &decoded);
    document.ReplaceData(decoded, kConfigEncodingSealed);
    KitReleaseSlot(decoded);
    return ok;
}

bool DecryptSealedDocument(ConfigDocument& document)
{
    KitMemoryStream* key = nullptr;
    if (!LoadDocumentKey(&key) || document.data == nullptr) {
        KitReleaseSlot(key);
        return false;
    }
    size_t length = 0;
    uint8_t* plain = KitDesEcb(document.data->Data(), document.data->Length(), key->Data(), key->Length(),
                               kDesDecrypt, &length);
    KitReleaseSlot(key);
    if (plain == nullptr) {
        return false;
    }
    KitMemoryStream* stream = NewStream(plain, uint32_t(length));
    KitSystemFree(plain);
    if (stream == nullptr) {
        return false;
    }
    document.ReplaceData(stream, kConfigEncodingSealed);
    KitReleaseSlot(stream);
    return true;
}

bool VerifySealedDocument(ConfigDocument& document)
{
    if (document.data == nullptr || document.data->Length() <= kSealedSignatureLength) {
        return false;
    }
    KitMemoryStream* payload = nullptr;
    KitMemoryStream* signature = nullptr;
    KitMemoryStream* key = nullptr;
    bool verified = SplitStream(document.data, &payload, &signature, document.data->Length() - kSealedSignatureLength) &&
                    LoadPublicKey(&key, 0) &&
                    KitVerifySignature(payload->Data(), payload->Length(), signature->Data(), signature->Length(),
                                       key->Data(), key->Length()) == 1;
    if (verified) {
        document.ReplaceData(payload, kConfigEncodingBinary);
    }
    KitReleaseSlot(payload);
    KitReleaseSlot(signature);
    KitReleaseSlot(key);
    return verified;
}

bool UnsealDocument(ConfigDocument& document)
{
    return DecodeSealedText(document) && DecryptSealedDocument(document) && VerifySealedDocument(document);
}

}  // namespace ZEDI::Kit
