#include "Platform/NetKit/DatabaseTable.h"

#include <cstring>

namespace NetKit
{
namespace
{
void WriteBlob(BitStream& stream, const uint8_t* data, size_t length)
{
    stream.Write(static_cast<uint32_t>(length));
    stream.WriteBytes(data, length);
}

void WriteText(BitStream& stream, const std::string& text)
{
    WriteBlob(stream, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool ReadBlob(BitStream& stream, std::vector<uint8_t>& data, uint32_t limit)
{
    uint32_t length = 0;
    if (!stream.Read(length) || length > limit || length > stream.GetNumberOfUnreadBits() / 8)
        return false;
    data.resize(length);
    // An empty vector has no buffer to read into.
    return length == 0 || stream.ReadBytes(data.data(), length);
}

bool ReadText(BitStream& stream, std::string& text)
{
    std::vector<uint8_t> bytes;
    if (!ReadBlob(stream, bytes, kMaxDatabaseTextBytes))
        return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

void WriteValue(BitStream& stream, const DatabaseCell& cell)
{
    stream.WriteBit(cell.isSet);
    if (!cell.isSet)
        return;
    switch (cell.type)
    {
    case kCellNumeric:
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &cell.number, sizeof(bits));
        stream.Write(bits);
        break;
    }
    case kCellString:
        WriteText(stream, cell.text);
        break;
    default:
        WriteBlob(stream, cell.binary.data(), cell.binary.size());
        break;
    }
}

bool ReadValue(BitStream& stream, DatabaseCell& cell)
{
    if (!stream.ReadBit(cell.isSet))
        return false;
    if (!cell.isSet)
        return true;
    switch (cell.type)
    {
    case kCellNumeric:
    {
        uint64_t bits = 0;
        if (!stream.Read(bits))
            return false;
        std::memcpy(&cell.number, &bits, sizeof(bits));
        return true;
    }
    case kCellString:
        return ReadText(stream, cell.text);
    case kCellBinary:
        return ReadBlob(stream, cell.binary, kMaxDatabaseBinaryBytes);
    default:
        return false;
    }
}

// A count that the rest of the stream could hold at minBits bits an entry.
bool ReadCount(BitStream& stream, uint32_t& count, uint32_t limit, size_t minBits)
{
    return stream.Read(count) && count <= limit && count <= stream.GetNumberOfUnreadBits() / minBits;
}
} // namespace

void WriteDatabaseTable(BitStream& stream, const DatabaseTable& table)
{
    stream.Write(static_cast<uint32_t>(table.columns.size()));
    for (const DatabaseColumn& column : table.columns)
    {
        WriteText(stream, column.name);
        stream.Write(column.type);
    }
    stream.Write(static_cast<uint32_t>(table.rows.size()));
    for (const DatabaseRow& row : table.rows)
    {
        stream.Write(row.rowID);
        for (size_t i = 0; i < table.columns.size(); ++i)
        {
            DatabaseCell cell = i < row.cells.size() ? row.cells[i] : DatabaseCell{};
            cell.type = table.columns[i].type;
            cell.isSet = cell.isSet && i < row.cells.size();
            WriteValue(stream, cell);
        }
    }
}

bool ReadDatabaseTable(BitStream& stream, DatabaseTable& table)
{
    table = {};
    uint32_t columns = 0;
    // A column is at least its name's length and its type.
    if (!ReadCount(stream, columns, kMaxDatabaseColumns, 40))
        return false;
    table.columns.resize(columns);
    for (DatabaseColumn& column : table.columns)
        if (!ReadText(stream, column.name) || !stream.Read(column.type) || column.type > kCellBinary)
            return false;
    uint32_t rows = 0;
    if (!ReadCount(stream, rows, kMaxDatabaseRows, 32 + columns))
        return false;
    table.rows.resize(rows);
    for (DatabaseRow& row : table.rows)
    {
        if (!stream.Read(row.rowID))
            return false;
        row.cells.resize(columns);
        for (uint32_t i = 0; i < columns; ++i)
        {
            row.cells[i].columnName = table.columns[i].name;
            row.cells[i].type = table.columns[i].type;
            if (!ReadValue(stream, row.cells[i]))
                return false;
        }
    }
    return true;
}

void WriteDatabaseQuery(BitStream& stream, const std::string& tableName)
{
    WriteText(stream, tableName);
}

bool ReadDatabaseQuery(BitStream& stream, std::string& tableName)
{
    return ReadText(stream, tableName);
}

void WriteDatabaseUpdateRow(BitStream& stream, const DatabaseUpdateRow& update)
{
    WriteText(stream, update.tableName);
    stream.Write(update.updateMode);
    stream.WriteBit(update.hasRowID);
    if (update.hasRowID)
        stream.Write(update.rowID);
    stream.Write(static_cast<uint32_t>(update.cells.size()));
    for (const DatabaseCell& cell : update.cells)
    {
        WriteText(stream, cell.columnName);
        stream.Write(cell.type);
        WriteValue(stream, cell);
    }
}

bool ReadDatabaseUpdateRow(BitStream& stream, DatabaseUpdateRow& update)
{
    update = {};
    if (!ReadText(stream, update.tableName) || !stream.Read(update.updateMode) || !stream.ReadBit(update.hasRowID))
        return false;
    if (update.hasRowID && !stream.Read(update.rowID))
        return false;
    uint32_t cells = 0;
    if (!ReadCount(stream, cells, kMaxDatabaseColumns, 41))
        return false;
    update.cells.resize(cells);
    for (DatabaseCell& cell : update.cells)
        if (!ReadText(stream, cell.columnName) || !stream.Read(cell.type) || !ReadValue(stream, cell))
            return false;
    return true;
}

void WriteDatabaseRemoveRow(BitStream& stream, const std::string& tableName, uint32_t rowID)
{
    WriteText(stream, tableName);
    stream.Write(rowID);
}

bool ReadDatabaseRemoveRow(BitStream& stream, std::string& tableName, uint32_t& rowID)
{
    return ReadText(stream, tableName) && stream.Read(rowID);
}
} // namespace NetKit
