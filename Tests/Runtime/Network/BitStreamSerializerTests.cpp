#include "Runtime/Network/BitStreamSerializer.h"
#include "Tests/Runtime/Network/BitStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// One update: writes the value against the previous image and reads it on
// the other side against the same image, as two peers do.
template <typename T, typename... Delta>
T Update(T value, std::vector<uint8_t>& sentState, std::vector<uint8_t>& receivedState, T received,
         size_t& bitsSent, Delta... maxDelta)
{
    NetKit::BitStream stream;
    std::vector<uint8_t> newSent;
    BitStreamSerializer writer(stream, &newSent, sentState.data(), sentState.size(), false);
    writer.Serialize(value, maxDelta...);
    bitsSent = stream.GetNumberOfBitsUsed();
    sentState = newSent;
    std::vector<uint8_t> newReceived;
    BitStreamSerializer reader(stream, &newReceived, receivedState.data(), receivedState.size(), true);
    reader.Serialize(received, maxDelta...);
    EXPECT_TRUE(reader.ReadOk());
    receivedState = newReceived;
    EXPECT_EQ(sentState, receivedState);
    return received;
}
} // namespace

TEST(BitStreamSerializer, PlainValuesRoundTripInTheWireForms)
{
    NetKit::BitStream stream;
    BitStreamSerializer writer(stream, false);
    bool flag = true;
    char c = 'Z';
    short s = -2;
    int i = 0x01020304;
    float f = -1.5f;
    Vector3f v(1, 2, 3);
    Quaternionf q(0, 0, 0, 1);
    NetworkViewID id;
    std::string text = "state";
    char block[3] = {7, 8, 9};
    int blockLength = 3;
    writer.Serialize(flag);
    writer.Serialize(c);
    writer.Serialize(s);
    writer.Serialize(i);
    writer.Serialize(f, 0.0f);
    writer.Serialize(v, 0.0f);
    writer.Serialize(q, 0.0f);
    writer.Serialize(id);
    writer.Serialize(text);
    writer.Serialize(block, blockLength);
    EXPECT_TRUE(writer.Changed());
    EXPECT_TRUE(writer.WriteOk());
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 8 + 16 + 32 + 32 + 96 + 128 + 16 + (16 + 40) + 24);
    // The first bits: the flag, 'Z', then -2 big-endian.
    EXPECT_EQ(BitString(stream).substr(0, 25), "1" "01011010" "1111111111111110");

    BitStreamSerializer reader(stream, true);
    bool flag2 = false;
    char c2 = 0;
    short s2 = 0;
    int i2 = 0;
    float f2 = 0;
    Vector3f v2(0, 0, 0);
    Quaternionf q2(1, 1, 1, 1);
    NetworkViewID id2 = NetworkViewID::Scene(5);
    std::string text2;
    char block2[3] = {};
    reader.Serialize(flag2);
    reader.Serialize(c2);
    reader.Serialize(s2);
    reader.Serialize(i2);
    reader.Serialize(f2, 0.0f);
    reader.Serialize(v2, 0.0f);
    reader.Serialize(q2, 0.0f);
    reader.Serialize(id2);
    reader.Serialize(text2);
    reader.Serialize(block2, blockLength);
    EXPECT_TRUE(reader.ReadOk());
    EXPECT_EQ(flag2, flag);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(s2, s);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(f2, f);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(q2, q);
    EXPECT_EQ(id2, id);
    EXPECT_EQ(text2, text);
    EXPECT_EQ(std::string(block2, 3), std::string(block, 3));
}

TEST(BitStreamSerializer, AnEmptyStreamFailsTheReadAndKeepsTheValues)
{
    NetKit::BitStream empty;
    BitStreamSerializer reader(empty, true);
    bool flag = true;
    int i = 17;
    float f = 2.5f;
    NetworkViewID id = NetworkViewID::Allocated(9);
    std::string text = "kept";
    reader.Serialize(flag);
    reader.Serialize(i);
    reader.Serialize(f, 0.0f);
    reader.Serialize(id);
    EXPECT_FALSE(reader.ReadOk());
    EXPECT_TRUE(flag);
    EXPECT_EQ(i, 17);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(id, NetworkViewID::Allocated(9));
    // A string that fails to decode becomes empty and fails the read, as every other value does.
    BitStreamSerializer stringReader(empty, true);
    stringReader.Serialize(text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(stringReader.ReadOk());
}

TEST(BitStreamSerializer, AShortOrOverlongStringFailsTheReadWithAndWithoutStoredState)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool stored;
    };
    const Case cases[] = {
        {"half a length", {0x00}, false},
        {"a length of 3 with 2 bytes", {0x00, 0x03, 'a', 'b'}, false},
        {"a length beyond the largest string", {0x10, 0x00, 'a'}, false},
        {"changed, then half a length", {0x80}, true},
        {"changed, then a length of 3 with 2 bytes", {0x80, 0x01, 0x80, 0x30, 0x80}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        NetKit::BitStream stream(test.bytes.data(), test.bytes.size());
        std::vector<uint8_t> newState;
        const std::vector<uint8_t> oldState(4, 0);
        BitStreamSerializer reader = test.stored
                                         ? BitStreamSerializer(stream, &newState, oldState.data(), oldState.size(), true)
                                         : BitStreamSerializer(stream, true);
        std::string text = "kept";
        reader.Serialize(text);
        EXPECT_FALSE(reader.ReadOk());
    }
}

TEST(BitStreamSerializer, StoredStateSendsOnlyChanges)
{
    std::vector<uint8_t> sent, received;
    size_t bits = 0;
    // Missing old values count as zero: a first 0 costs only its flag.
    EXPECT_EQ(Update(0, sent, received, 55, bits), 0);
    EXPECT_EQ(bits, 1u);
    EXPECT_EQ(Update(7, sent, received, 0, bits), 7);
    EXPECT_EQ(bits, 33u);
    EXPECT_EQ(Update(7, sent, received, 0, bits), 7);
    EXPECT_EQ(bits, 1u);

    std::vector<uint8_t> sentFlag, receivedFlag;
    EXPECT_TRUE(Update(true, sentFlag, receivedFlag, false, bits));
    EXPECT_EQ(bits, 1u);
    EXPECT_TRUE(Update(true, sentFlag, receivedFlag, false, bits));
    EXPECT_EQ(bits, 1u);

    std::vector<uint8_t> sentID, receivedID;
    const NetworkViewID id = NetworkViewID::Allocated(300);
    EXPECT_EQ(Update(id, sentID, receivedID, NetworkViewID(), bits), id);
    EXPECT_EQ(bits, 17u);
    EXPECT_EQ(Update(id, sentID, receivedID, NetworkViewID(), bits), id);
    EXPECT_EQ(bits, 1u);
}

TEST(BitStreamSerializer, SmallFloatDriftAddsUpUntilItReachesTheDelta)
{
    std::vector<uint8_t> sent, received;
    size_t bits = 0;
    const float maxDelta = 1.0f;
    EXPECT_EQ(Update(0.0f, sent, received, 9.0f, bits, maxDelta), 0.0f);
    std::vector<size_t> bitsPerUpdate;
    std::vector<float> arrived;
    for (int update = 1; update <= 4; ++update)
    {
        arrived.push_back(Update(0.3f * update, sent, received, -1.0f, bits, maxDelta));
        bitsPerUpdate.push_back(bits);
    }
    EXPECT_EQ(bitsPerUpdate, (std::vector<size_t>{1, 1, 1, 33}));
    EXPECT_EQ(arrived[2], 0.0f);
    EXPECT_FLOAT_EQ(arrived[3], 1.2f);

    // NaN always travels; a zero delta sends every value.
    std::vector<uint8_t> sentNaN, receivedNaN;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Update(nan, sentNaN, receivedNaN, 0.0f, bits, maxDelta)));
    EXPECT_EQ(bits, 33u);
    std::vector<uint8_t> sentZero, receivedZero;
    Update(0.0f, sentZero, receivedZero, 0.0f, bits, 0.0f);
    EXPECT_EQ(bits, 33u);
}

TEST(BitStreamSerializer, ChangedStringsAppendTheirLengthAndBytesOnce)
{
    std::vector<uint8_t> sent, received;
    size_t bits = 0;
    EXPECT_EQ(Update(std::string("abc"), sent, received, std::string(), bits), "abc");
    EXPECT_EQ(bits, 1u + 16 + 24);
    const std::vector<uint8_t> image = {3, 0, 0, 0, 'a', 'b', 'c'};
    EXPECT_EQ(sent, image);
    EXPECT_EQ(Update(std::string("abc"), sent, received, std::string(), bits), "abc");
    EXPECT_EQ(bits, 1u);
    EXPECT_EQ(sent, image);
}

TEST(BitStreamSerializer, AnUnencodableViewIDMarksTheWrite)
{
    NetKit::BitStream stream;
    BitStreamSerializer writer(stream, false);
    NetworkViewID tooLarge = NetworkViewID::Scene(20000);
    writer.Serialize(tooLarge);
    EXPECT_FALSE(writer.WriteOk());
}
