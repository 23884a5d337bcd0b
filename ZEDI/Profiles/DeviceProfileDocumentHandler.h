#pragma once
// Brings a device-profile configuration document, in whichever encoding it
// arrives, step by step to XML text and reads it into a DeviceProfile: a
// sealed document is unsealed into the compact form, the compact form is
// printed as text, and the text is read.

#include "ZEDI/Profiles/ConfigResultReader.h"

#include <vector>

namespace ZEDI {

struct ConfigDocument;
class Object;

// The compact-form step: the document's bytes become the printed XML text,
// encoding text. False, and the document unchanged, for a broken container
// or element tree.
bool ConvertBinaryDeviceProfile(ConfigDocument& document);

class DeviceProfileDocumentHandler : public ConfigDocumentHandler {
public:
    // Works on its own copy of the document.
    explicit DeviceProfileDocumentHandler(const ConfigDocument& document);
    ~DeviceProfileDocumentHandler() override;
    DeviceProfileDocumentHandler(const DeviceProfileDocumentHandler&) = delete;
    DeviceProfileDocumentHandler& operator=(const DeviceProfileDocumentHandler&) = delete;

    // Appends the profile (count 0) to the results; false, appending
    // nothing, when any step refuses the document.
    bool Process(std::vector<Object*>& results) override;

private:
    ConfigDocument* document_;
};

}  // namespace ZEDI
