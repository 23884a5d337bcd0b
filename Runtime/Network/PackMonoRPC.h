#pragma once

// The arguments of a remote procedure call: checked against the method of
// that name on every script of the game object and packed once before the
// call leaves; unpacked into the declared types and invoked on arrival.
// Only methods marked with the RPC attribute are ever called.

#include "Platform/NetKit/SystemAddress.h"
#include "Runtime/Network/NetworkViewID.h"

#include <mono/metadata/object.h>

#include <string>

namespace NetKit
{
class BitStream;
}
namespace Zorvo
{
class GameObject;
}
class NetworkView;
class MonoBehaviour;

// The managed layout of NetworkMessageInfo: time stamp (seconds), sender, view ID.
struct ScriptMessageInfo
{
    double timestamp;
    int32_t sender;
    uint32_t viewID[3];
};

ScriptMessageInfo MakeMessageInfo(double timestamp, int sender, const NetworkViewID& viewID);

// False, with the reason reported, when the call must not be sent.
bool PackRPCArguments(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                      MonoArray* arguments, NetworkView& view);
// Reads the arguments from the stream's read position; the first script whose method takes them runs it.
void UnpackAndInvokeRPC(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                        const NetKit::SystemAddress& sender, const NetworkViewID& viewID, double timestamp,
                        NetworkView& view);
// The same for a call made on behalf of that player.
void UnpackAndInvokeRPC(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream, int sender,
                        const NetworkViewID& viewID, double timestamp, NetworkView& view);
// False when a script of the game object has the RPC method but the arguments
// at the stream's read position unpack for none (short, garbled or of other
// types); nothing is reported or run, and the read position stays.
bool RPCArgumentsUnpack(Zorvo::GameObject& gameObject, const std::string& name, NetKit::BitStream& stream,
                        NetworkView& view);
// Calls the script's method of that name, when it has one, with a network
// message info of the sender, view and time.
void InvokeWithMessageInfo(MonoBehaviour& script, const char* name, const NetKit::SystemAddress& sender,
                           const NetworkViewID& viewID, double timestamp);
