#include "Platform/NetKit/LightweightDatabaseClient.h"

#include "Platform/NetKit/Peer.h"

namespace NetKit
{
bool LightweightDatabaseClient::QueryTable(const std::string& tableName, const SystemAddress& target)
{
    BitStream stream;
    stream.Write(static_cast<uint8_t>(kIDDatabaseQuery));
    WriteDatabaseQuery(stream, tableName);
    return SendRequest(stream, target);
}

bool LightweightDatabaseClient::UpdateRow(const std::string& tableName, uint8_t updateMode, const uint32_t* rowID,
                                          const std::vector<DatabaseCell>& cells, const SystemAddress& target)
{
    DatabaseUpdateRow update;
    update.tableName = tableName;
    update.updateMode = updateMode;
    update.hasRowID = rowID != nullptr;
    update.rowID = rowID != nullptr ? *rowID : 0;
    update.cells = cells;
    BitStream stream;
    stream.Write(static_cast<uint8_t>(kIDDatabaseUpdateRow));
    WriteDatabaseUpdateRow(stream, update);
    return SendRequest(stream, target);
}

bool LightweightDatabaseClient::RemoveRow(const std::string& tableName, uint32_t rowID, const SystemAddress& target)
{
    BitStream stream;
    stream.Write(static_cast<uint8_t>(kIDDatabaseRemoveRow));
    WriteDatabaseRemoveRow(stream, tableName, rowID);
    return SendRequest(stream, target);
}

bool LightweightDatabaseClient::SendRequest(const BitStream& stream, const SystemAddress& target)
{
    return m_Peer != nullptr && m_Peer->Send(stream, kHighPriority, kReliableOrdered, 0, target, false);
}
} // namespace NetKit
