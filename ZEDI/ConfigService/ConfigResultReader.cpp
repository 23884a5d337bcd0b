#include "ZEDI/ConfigService/ConfigResultReader.h"

#include "ZEDI/ConfigService/ConfigDocument.h"

#include <memory>

namespace ZEDI::Kit {

namespace {

Object* TakeLast(std::vector<Object*>& results)
{
    if (results.empty()) {
        return nullptr;
    }
    Object* last = results.back();
    results.pop_back();
    return last;
}

}  // namespace

bool ConfigResultReader::Start(int32_t type, int32_t encoding)
{
    return source_ != nullptr && source_->Load(type, encoding);
}

bool ConfigResultReader::HasMore() const
{
    return source_ != nullptr && factory_ != nullptr && (source_->HasDocuments() || !results_.empty());
}

Object* ConfigResultReader::Next()
{
    if (!results_.empty()) {
        return TakeLast(results_);
    }
    if (source_ == nullptr || factory_ == nullptr) {
        return nullptr;
    }
    std::unique_ptr<ConfigDocument> document(source_->TakeDocument());
    std::unique_ptr<ConfigDocumentHandler> handler(factory_->CreateHandler(document.get()));
    document.reset();
    if (handler == nullptr || !handler->Process(results_)) {
        return nullptr;
    }
    return TakeLast(results_);
}

}  // namespace ZEDI::Kit
