// libFuzzer target: the configuration pipeline's result reader over one
// document as the configuration service or the document cache hands it over.
// The input's first byte picks the document's type and encoding, the rest is
// the document.

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/ConfigResultReader.h"
#include "ZEDI/Base/KitObject.h"

#include <cstdint>
#include <cstring>

using namespace ZEDI::Kit;

namespace {

class OneDocument : public ConfigDocumentSource {
public:
    explicit OneDocument(ConfigDocument* document) : document_(document) {}
    ~OneDocument() override { delete document_; }
    bool HasDocuments() const override { return document_ != nullptr; }
    ConfigDocument* TakeDocument() override
    {
        ConfigDocument* taken = document_;
        document_ = nullptr;
        return taken;
    }
    bool Load(int32_t, int32_t) override { return true; }
    int32_t DocumentTypes() const override { return document_ != nullptr ? document_->type : 0; }

private:
    ConfigDocument* document_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const int32_t type = kConfigTypeDeviceProfile + data[0] % 3;
    const int32_t encoding = (data[0] / 3) % 3;
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(size - 1), 1);
    if (stream == nullptr) {
        return 0;
    }
    if (size > 1) {
        std::memcpy(stream->Data(), data + 1, size - 1);
    }
    OneDocument source(new ConfigDocument(stream, type, encoding));
    ConfigHandlerFactory factory;
    ConfigResultReader reader(&source, &factory);
    if (reader.Start(type, encoding)) {
        while (reader.HasMore()) {
            if (Object* result = reader.Next()) {
                result->AddRef();
                KitReleaseObject(result);
            }
        }
    }
    return 0;
}
