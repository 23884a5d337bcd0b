#pragma once
// The document list every configuration source keeps: documents are added
// as they are loaded and taken from the end.

#include "ZEDI/ConfigService/ConfigResultReader.h"

#include <memory>
#include <vector>

namespace ZEDI::Kit {

class ConfigDocumentList : public ConfigDocumentSource {
public:
    bool HasDocuments() const override;
    ConfigDocument* TakeDocument() override;
    int32_t DocumentTypes() const override;

protected:
    ConfigDocumentList();
    ~ConfigDocumentList() override;
    void AddDocument(ConfigDocument* document);

private:
    std::vector<std::unique_ptr<ConfigDocument>> documents_;
};

}  // namespace ZEDI::Kit
