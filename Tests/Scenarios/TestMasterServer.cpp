#include "Tests/Scenarios/TestMasterServer.h"

#include "Platform/NetKit/Peer.h"

namespace
{
constexpr const char* kOwnColumns[] = {"Row ID", "Entry time", "External address", "Ping"};

NetKit::DatabaseCell OwnCell(const char* name, double number)
{
    NetKit::DatabaseCell cell;
    cell.columnName = name;
    cell.number = number;
    return cell;
}
} // namespace

TestMasterServer::TestMasterServer(uint16_t port)
    : m_Service(port, [this](NetKit::Peer& peer, const NetKit::Packet& packet) { Handle(peer, packet); })
{
}

void TestMasterServer::Handle(NetKit::Peer& peer, const NetKit::Packet& packet)
{
    NetKit::BitStream in(packet.Bytes(), packet.Length());
    uint8_t id = 0;
    in.Read(id);
    NetKit::BitStream out;
    if (id == NetKit::kIDDatabaseQuery)
    {
        std::string name;
        if (!NetKit::ReadDatabaseQuery(in, name))
            return;
        const auto found = m_Tables.find(name);
        out.Write(static_cast<uint8_t>(found != m_Tables.end() ? NetKit::kIDDatabaseQueryResult
                                                                : NetKit::kIDDatabaseUnknownTable));
        if (found != m_Tables.end())
            NetKit::WriteDatabaseTable(out, found->second);
    }
    else if (id == NetKit::kIDDatabaseUpdateRow)
    {
        NetKit::DatabaseUpdateRow update;
        if (!NetKit::ReadDatabaseUpdateRow(in, update))
            return;
        NetKit::DatabaseTable& table = m_Tables[update.tableName];
        if (table.columns.empty())
        {
            for (const char* name : kOwnColumns)
                table.columns.push_back({name, NetKit::kCellNumeric});
            for (const NetKit::DatabaseCell& cell : update.cells)
                table.columns.push_back({cell.columnName, cell.type});
            table.columns.push_back({"GUID", NetKit::kCellString});
        }
        NetKit::DatabaseRow* row = nullptr;
        for (NetKit::DatabaseRow& existing : table.rows)
            if (update.hasRowID && existing.rowID == update.rowID)
                row = &existing;
        const bool added = row == nullptr;
        if (added)
            row = &table.rows.emplace_back(NetKit::DatabaseRow{m_NextRowID++, {}});
        row->cells = {OwnCell(kOwnColumns[0], row->rowID), OwnCell(kOwnColumns[1], 0.0),
                      OwnCell(kOwnColumns[2], packet.systemAddress.port), OwnCell(kOwnColumns[3], 0.0)};
        row->cells.insert(row->cells.end(), update.cells.begin(), update.cells.end());
        NetKit::DatabaseCell guid;
        guid.type = NetKit::kCellString;
        guid.text = packet.guid.ToString();
        row->cells.push_back(guid);
        if (!added)
            return;
        out.Write(static_cast<uint8_t>(200));
        out.Write(row->rowID);
    }
    else if (id == NetKit::kIDDatabaseRemoveRow)
    {
        std::string name;
        uint32_t rowID = 0;
        if (NetKit::ReadDatabaseRemoveRow(in, name, rowID) && m_Tables.count(name) != 0)
            std::erase_if(m_Tables[name].rows, [rowID](const NetKit::DatabaseRow& row) { return row.rowID == rowID; });
        return;
    }
    else
        return;
    peer.Send(out, NetKit::kHighPriority, NetKit::kReliableOrdered, 0, packet.systemAddress, false);
}
