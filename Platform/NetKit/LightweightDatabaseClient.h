#pragma once

// The client of a lightweight database server: it sends requests over the
// peer it is attached to. Replies arrive as that peer's packets (78, 79, 80)
// and are read by the owner with ReadDatabaseTable.

#include "Platform/NetKit/DatabaseTable.h"
#include "Platform/NetKit/SystemAddress.h"

#include <string>
#include <vector>

namespace NetKit
{
class Peer;

class LightweightDatabaseClient
{
public:
    void Attach(Peer* peer) { m_Peer = peer; }
    void Detach() { m_Peer = nullptr; }

    // Every column of every row; false when detached or the send fails.
    bool QueryTable(const std::string& tableName, const SystemAddress& target);
    // Without rowID the server makes a new row.
    bool UpdateRow(const std::string& tableName, uint8_t updateMode, const uint32_t* rowID,
                   const std::vector<DatabaseCell>& cells, const SystemAddress& target);
    bool RemoveRow(const std::string& tableName, uint32_t rowID, const SystemAddress& target);

private:
    bool SendRequest(const BitStream& stream, const SystemAddress& target);

    Peer* m_Peer = nullptr;
};
} // namespace NetKit
