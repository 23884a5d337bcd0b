#include "Platform/NetKit/DatabaseTable.h"

#include <gtest/gtest.h>

namespace
{
using namespace NetKit;

DatabaseTable TwoColumnTable()
{
    DatabaseTable table;
    table.columns = {{"Game name", kCellString}, {"Port", kCellNumeric}};
    DatabaseCell name;
    name.type = kCellString;
    name.text = "ab";
    DatabaseCell port;
    port.number = 2.0;
    table.rows.push_back({7, {name, port}});
    return table;
}

std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()};
}
} // namespace

TEST(DatabaseTable, ATableIsWrittenFieldByField)
{
    BitStream stream;
    WriteDatabaseTable(stream, TwoColumnTable());
    const std::vector<uint8_t> expected = {
        0, 0, 0, 2,                                           // two columns
        0, 0, 0, 9, 'G', 'a', 'm', 'e', ' ', 'n', 'a', 'm', 'e', 1, // "Game name", string
        0, 0, 0, 4, 'P', 'o', 'r', 't', 0,                     // "Port", numeric
        0, 0, 0, 1,                                            // one row
        0, 0, 0, 7,                                            // row ID 7
        // set bit, 2 and "ab" shifted by it; set bit, 2.0 as a double (0x4000...) shifted by both
        0x80, 0, 0, 1, 0x30, 0xB1, 0x50, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(Bytes(stream), expected);
}

TEST(DatabaseTable, WhatIsWrittenReadsBack)
{
    BitStream stream;
    WriteDatabaseTable(stream, TwoColumnTable());
    DatabaseTable read;
    ASSERT_TRUE(ReadDatabaseTable(stream, read));
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].rowID, 7u);
    EXPECT_EQ(read.rows[0].cells[0].text, "ab");
    EXPECT_EQ(read.rows[0].cells[0].columnName, "Game name");
    EXPECT_EQ(read.rows[0].cells[1].number, 2.0);

    DatabaseUpdateRow update;
    update.tableName = "Race";
    update.updateMode = 1;
    update.hasRowID = true;
    update.rowID = 12;
    update.cells = read.rows[0].cells;
    update.cells[1].type = kCellBinary;
    update.cells[1].number = 0.0;
    update.cells[1].binary = {1, 2, 3};
    BitStream request;
    WriteDatabaseUpdateRow(request, update);
    DatabaseUpdateRow back;
    ASSERT_TRUE(ReadDatabaseUpdateRow(request, back));
    EXPECT_EQ(back.tableName, "Race");
    EXPECT_EQ(back.rowID, 12u);
    EXPECT_EQ(back.cells, update.cells);
}

TEST(DatabaseTable, EmptyTextsAndBinariesReadBackEmpty)
{
    DatabaseTable table;
    table.columns = {{"Comment", kCellString}, {"IP address", kCellBinary}};
    DatabaseCell comment;
    comment.type = kCellString;
    DatabaseCell address;
    address.type = kCellBinary;
    table.rows.push_back({1, {comment, address}});
    BitStream stream;
    WriteDatabaseTable(stream, table);
    DatabaseTable read;
    ASSERT_TRUE(ReadDatabaseTable(stream, read));
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_TRUE(read.rows[0].cells[0].isSet);
    EXPECT_TRUE(read.rows[0].cells[0].text.empty());
    EXPECT_TRUE(read.rows[0].cells[1].binary.empty());
}

TEST(DatabaseTable, EveryTruncationOfATableIsRefused)
{
    BitStream stream;
    WriteDatabaseTable(stream, TwoColumnTable());
    const std::vector<uint8_t> bytes = Bytes(stream);
    for (size_t length = 0; length + 1 < bytes.size(); ++length)
    {
        BitStream cut(bytes.data(), length);
        DatabaseTable table;
        EXPECT_FALSE(ReadDatabaseTable(cut, table)) << length << " bytes";
    }
}

TEST(DatabaseTable, CountsAndLengthsBeyondTheMessageAreRefused)
{
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"a column count far beyond the data", {0x7F, 0xFF, 0xFF, 0xFF}},
        {"more columns than allowed", {0, 0, 0, 65, 0, 0, 0, 0}},
        {"a name longer than the message", {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xF0, 'a'}},
        {"a column of an unknown type", {0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 0, 0}},
        {"a row count far beyond the data", {0, 0, 0, 0, 0x10, 0, 0, 0}},
    };
    for (const auto& test : cases)
    {
        BitStream stream(test.bytes.data(), test.bytes.size());
        DatabaseTable table;
        EXPECT_FALSE(ReadDatabaseTable(stream, table)) << test.what;
    }
}
