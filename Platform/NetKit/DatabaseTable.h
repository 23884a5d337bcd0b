#pragma once

// The lightweight database's wire forms: tables of typed cells, the three
// requests a client sends (query a table, update a row, remove a row) and the
// reply to a query. Both the client and a database server read and write them
// here; every count and length read is bounded before it is used.
//
// A cell travels as its column type's value: numeric a 64-bit IEEE double,
// string and binary a uint32 byte count and the bytes.

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/PacketIDs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NetKit
{
enum DatabaseCellType : uint8_t
{
    kCellNumeric = 0,
    kCellString = 1,
    kCellBinary = 2,
};

struct DatabaseCell
{
    std::string columnName;
    uint8_t type = kCellNumeric;
    // False for a cell the row has no value in.
    bool isSet = true;
    double number = 0.0;
    std::string text;
    std::vector<uint8_t> binary;

    friend bool operator==(const DatabaseCell&, const DatabaseCell&) = default;
};

struct DatabaseColumn
{
    std::string name;
    uint8_t type = kCellNumeric;
};

struct DatabaseRow
{
    uint32_t rowID = 0;
    // One per column, in column order.
    std::vector<DatabaseCell> cells;
};

struct DatabaseTable
{
    std::vector<DatabaseColumn> columns;
    std::vector<DatabaseRow> rows;
};

struct DatabaseUpdateRow
{
    std::string tableName;
    uint8_t updateMode = 0;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<DatabaseCell> cells;
};

constexpr uint32_t kMaxDatabaseTextBytes = 4096;
constexpr uint32_t kMaxDatabaseBinaryBytes = 65536;
constexpr uint32_t kMaxDatabaseColumns = 64;
constexpr uint32_t kMaxDatabaseRows = 4096;

// The message body after the ID byte; false on a short or out-of-bounds stream.
void WriteDatabaseTable(BitStream& stream, const DatabaseTable& table);
bool ReadDatabaseTable(BitStream& stream, DatabaseTable& table);

void WriteDatabaseQuery(BitStream& stream, const std::string& tableName);
bool ReadDatabaseQuery(BitStream& stream, std::string& tableName);
void WriteDatabaseUpdateRow(BitStream& stream, const DatabaseUpdateRow& update);
bool ReadDatabaseUpdateRow(BitStream& stream, DatabaseUpdateRow& update);
void WriteDatabaseRemoveRow(BitStream& stream, const std::string& tableName, uint32_t rowID);
bool ReadDatabaseRemoveRow(BitStream& stream, std::string& tableName, uint32_t& rowID);
} // namespace NetKit
