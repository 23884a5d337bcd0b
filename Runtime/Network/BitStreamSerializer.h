#pragma once

// Reads or writes networking values on a bit stream with one set of calls.
// With stored state, every value but a bool carries a changed flag and goes
// out only when it differs from the previous update's (a float only when it
// moved by at least its maximum delta); the serializer builds the byte image
// of the values now common to both peers as it goes. Both peers must make the
// same calls in the same order.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NetKit
{
class BitStream;
}

class BitStreamSerializer
{
public:
    static constexpr size_t kMaxStringLength = 4096;

    BitStreamSerializer(NetKit::BitStream& stream, bool reading);
    BitStreamSerializer(NetKit::BitStream& stream, std::vector<uint8_t>* newState, const uint8_t* oldState,
                        size_t oldStateSize, bool reading);

    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(short& value);
    void Serialize(int& value);
    void Serialize(float& value, float maxDelta);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    void Serialize(NetworkViewID& value);
    void Serialize(std::string& value);
    // length whole bytes; not for stored state.
    void Serialize(char* data, int& length);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    bool ReadOk() const { return m_ReadOk; }
    // False once a value could not be encoded (a view ID out of range): the
    // stream then lacks it and must not be sent.
    bool WriteOk() const { return m_WriteOk; }
    bool Changed() const { return m_Changed; }

private:
    template <typename T>
    void SerializeNumber(T& value);
    template <typename T>
    T ReadOld();
    // The floats of one value against the stored state; its new state is
    // appended in one piece.
    template <size_t N>
    void SerializeFloats(float* const (&values)[N], float maxDelta);
    std::string ReadOldString();
    void AppendNew(const void* bytes, size_t size);
    void AppendNew(const NetworkViewID& value);
    void AppendNew(const std::string& value);
    NetworkViewID ReadOldViewID();
    void WriteString(const std::string& value);
    bool ReadString(std::string& value);

    NetKit::BitStream& m_Stream;
    size_t m_OldPosition = 0;
    const uint8_t* m_OldState = nullptr;
    size_t m_OldStateSize = 0;
    std::vector<uint8_t>* m_NewState = nullptr;
    bool m_Changed = false;
    bool m_Reading;
    bool m_ReadOk = true;
    bool m_WriteOk = true;
};
