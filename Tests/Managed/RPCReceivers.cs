using ZorvoEngine;

namespace ZorvoTests
{
    // Remote procedure calls of every parameter form, for the unpacking fuzz
    // target: each counts its runs, and the unmarked method must never run.
    public class RPCReceiver : MonoBehaviour
    {
        public static int calls;
        // Per instance: the fuzz target reads it after every input, and
        // Mono's read of a static field leaves a handle behind each time.
        public int unmarkedCalls;

        [RPC]
        void Values(bool flag, int number, float real, string text)
        {
            calls += text.Length + (flag ? number : 0) + (real > 0 ? 1 : 0);
        }

        [RPC]
        void Pose(Vector3 position, Quaternion rotation, NetworkViewID viewID, NetworkPlayer player,
                  NetworkMessageInfo info)
        {
            calls += (position.x > rotation.w ? 1 : 0) + viewID.GetHashCode() + player.GetHashCode() +
                     (info.timestamp > 0 ? 1 : 0);
        }

        [RPC]
        void Bytes(byte[] data, int tail)
        {
            calls += data.Length + tail;
        }

        [RPC]
        void Nothing()
        {
            ++calls;
        }

        void Unmarked(int number)
        {
            ++unmarkedCalls;
        }
    }

    // Another script of the same object whose Values takes other arguments:
    // a call that does not fit the first script's method comes to this one.
    public class OtherRPCReceiver : MonoBehaviour
    {
        [RPC]
        void Values(int number)
        {
            RPCReceiver.calls += number;
        }
    }
}
