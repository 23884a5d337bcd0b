#include "Runtime/Network/BitStreamSerializer.h"
#include "Tests/Runtime/Network/BitStrings.h"
#include "Tests/Support/Xorshift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

namespace
{
// Every kind of value, as a view's state would hold them.
struct MixedRecord
{
    bool flag = false;
    char letter = 0;
    short small = 0;
    int whole = 0;
    float scalar = 0;
    Vector3f position = Vector3f(0, 0, 0);
    Quaternionf rotation = Quaternionf(0, 0, 0, 1);
    NetworkViewID id;
    std::string name;

    void SerializeWith(BitStreamSerializer& serializer, float maxDelta)
    {
        serializer.Serialize(flag);
        serializer.Serialize(letter);
        serializer.Serialize(small);
        serializer.Serialize(whole);
        serializer.Serialize(scalar, maxDelta);
        serializer.Serialize(position, maxDelta);
        serializer.Serialize(rotation, maxDelta);
        serializer.Serialize(id);
        serializer.Serialize(name);
    }
    bool operator==(const MixedRecord& other) const
    {
        return flag == other.flag && letter == other.letter && small == other.small && whole == other.whole &&
               scalar == other.scalar && position == other.position && rotation == other.rotation &&
               id == other.id && name == other.name;
    }
};

void AddToDigest(uint64_t& digest, const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ bytes[i]) * 1099511628211ull;
}
} // namespace

// A long run of updates of every kind of value, with and without stored
// state, some values drifting below their delta and some jumping, some
// updates against an old state cut short: each reads back as written, and
// the bytes on the wire and the stored state are the ones recorded, which
// peers of other builds read.
TEST(BitStreamSerializer, ALongMixedRunReadsBackAndKeepsItsRecordedBytes)
{
    Xorshift32 next(2463534242u);
    uint64_t wireDigest = 1469598103934665603ull, stateDigest = 1469598103934665603ull;
    size_t wireBits = 0;
    int changedUpdates = 0;
    std::vector<uint8_t> sent, received, driftSent;
    MixedRecord value, arrived;
    for (int update = 0; update < 200; ++update)
    {
        SCOPED_TRACE(update);
        const float t = 0.01f * static_cast<float>(update);
        value.flag = (next() % 3) == 0;
        if (next() % 4 == 0)
            value.letter = static_cast<char>('a' + next() % 26);
        if (next() % 5 == 0)
            value.small = static_cast<short>(next());
        if (next() % 2 == 0)
            value.whole = static_cast<int>(next());
        value.scalar = (next() % 7 == 0) ? static_cast<float>(next() % 1000) : value.scalar + 0.004f;
        // Plain arithmetic, so that the values are the same on every build.
        value.position = Vector3f(t * 3.0f, 0.5f * t * t, (next() % 9 == 0) ? -t : 2.0f);
        value.rotation = Quaternionf(0.0f, 0.5f * t, 0.0f, 1.0f - 0.125f * t * t);
        if (next() % 11 == 0)
            value.id = NetworkViewID::Allocated(next() % 1000);
        if (next() % 13 == 0)
            value.name = std::string(next() % 6, static_cast<char>('A' + update % 26));
        const float maxDelta = (update % 17 == 0) ? 0.0f : 0.01f;
        // Every fifth update against old states cut short alike on both
        // sides, at places that move through the record.
        const size_t oldSize = update % 5 == 4 ? static_cast<size_t>(update * 7) % sent.size() : sent.size();

        NetKit::BitStream stream;
        std::vector<uint8_t> newSent, newReceived;
        BitStreamSerializer writer(stream, &newSent, sent.data(), oldSize, false);
        value.SerializeWith(writer, maxDelta);
        EXPECT_TRUE(writer.WriteOk());
        // The same values whole, after the delta-compressed ones.
        BitStreamSerializer wholeWriter(stream, false);
        value.SerializeWith(wholeWriter, maxDelta);

        BitStreamSerializer reader(stream, &newReceived, received.data(), oldSize, true);
        arrived.SerializeWith(reader, maxDelta);
        MixedRecord arrivedWhole;
        BitStreamSerializer wholeReader(stream, true);
        arrivedWhole.SerializeWith(wholeReader, maxDelta);
        EXPECT_TRUE(reader.ReadOk());
        EXPECT_TRUE(wholeReader.ReadOk());
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
        EXPECT_TRUE(arrivedWhole == value);
        EXPECT_EQ(newReceived, newSent);

        AddToDigest(wireDigest, stream.GetData(), stream.GetNumberOfBytesUsed());
        AddToDigest(stateDigest, newSent.data(), newSent.size());
        wireBits += stream.GetNumberOfBitsUsed();
        sent.swap(newSent);
        received.swap(newReceived);

        // A transform drifting below its delta most updates: those change nothing.
        NetKit::BitStream driftStream;
        std::vector<uint8_t> newDrift;
        BitStreamSerializer driftWriter(driftStream, &newDrift, driftSent.data(), driftSent.size(), false);
        Vector3f drift(0.002f * static_cast<float>(update), 1.0f, 0.0f);
        Quaternionf spin(0.0f, 0.001f * static_cast<float>(update), 0.0f, 1.0f);
        driftWriter.Serialize(drift, 0.01f);
        driftWriter.Serialize(spin, 0.01f);
        changedUpdates += driftWriter.Changed() ? 1 : 0;
        AddToDigest(wireDigest, driftStream.GetData(), driftStream.GetNumberOfBytesUsed());
        AddToDigest(stateDigest, newDrift.data(), newDrift.size());
        wireBits += driftStream.GetNumberOfBitsUsed();
        driftSent.swap(newDrift);
    }
    EXPECT_EQ(changedUpdates, 51);
    EXPECT_EQ(wireBits, 105768u);
    EXPECT_EQ(wireDigest, 5135577022002410935ull);
    EXPECT_EQ(stateDigest, 17462283756657703952ull);
}
