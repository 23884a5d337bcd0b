#pragma once
// Turns the XML text of a device profile into a DeviceProfile document. A
// document that breaks any rule of the format is refused whole.

class KitMemoryStream;

namespace ZEDI::Kit {

class DeviceProfile;

class DeviceProfileReader {
public:
    // Holds a reference to the source for the reader's lifetime.
    explicit DeviceProfileReader(KitMemoryStream* source);
    ~DeviceProfileReader();
    DeviceProfileReader(const DeviceProfileReader&) = delete;
    DeviceProfileReader& operator=(const DeviceProfileReader&) = delete;

    // On success a new document with count 0 is stored in output; on failure
    // output is left alone and nothing is kept.
    bool Read(DeviceProfile** output);

private:
    KitMemoryStream* source_;
};

}  // namespace ZEDI::Kit
