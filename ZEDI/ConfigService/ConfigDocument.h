#pragma once
// One configuration document on its way through the pipeline: its encoding,
// its type and its bytes.

#include <cstdint>

class KitMemoryStream;

namespace ZEDI::Kit {

enum ConfigEncoding : int32_t {
    kConfigEncodingText = 0,
    kConfigEncodingBinary = 1,
    kConfigEncodingSealed = 2,
};

enum ConfigType : int32_t {
    kConfigTypeDeviceProfile = 1,
    kConfigTypeAnalytics = 2,
    kConfigTypeCombined = 3,
};

struct ConfigDocument {
    // Takes a reference to the stream.
    ConfigDocument(KitMemoryStream* stream, int32_t type, int32_t encoding);
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // A deep copy: the two documents never share bytes. Null when the bytes
    // cannot be copied.
    ConfigDocument* Copy() const;
    void Release();
    // The new stream is referenced before the old one is dropped.
    void ReplaceData(KitMemoryStream* stream, int32_t newEncoding);

    int32_t encoding;
    int32_t type;
    KitMemoryStream* data = nullptr;
};

}  // namespace ZEDI::Kit
