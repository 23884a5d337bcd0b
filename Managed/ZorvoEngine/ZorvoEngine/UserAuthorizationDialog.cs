namespace ZorvoEngine
{
    // The engine's consent dialog for the camera and the microphone, made
    // while a request is open. This player has no GUI to draw it with: the
    // devices the user allowed in the player's configuration are granted
    // without asking, and any other request is logged and stays open until a
    // script answers it with Application.ReplyToUserAuthorizationRequest.
    public sealed class UserAuthorizationDialog : MonoBehaviour
    {
        private void Start()
        {
            Debug.Log("User authorization requested for " + RequestedDevices(Application.GetUserAuthorizationRequestMode()) +
                      ": no dialog can be shown on this player, so the request waits for a script's answer." +
                      " Devices allowed in ZORVO_AUTHORIZED_DEVICES are granted without asking.");
        }

        private static string RequestedDevices(UserAuthorization mode)
        {
            switch ((int)mode)
            {
                case 1:
                    return "the camera";
                case 2:
                    return "the microphone";
                default:
                    return "the camera and the microphone";
            }
        }
    }
}
