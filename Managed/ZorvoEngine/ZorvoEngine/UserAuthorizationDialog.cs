namespace ZorvoEngine
{
    // The engine's consent dialog for the camera and the microphone, made
    // while a request is open. This player has no GUI to draw it with: it
    // logs the request and refuses it, so only the devices the user allowed
    // in the player's configuration (granted before any request) are usable.
    public sealed class UserAuthorizationDialog : MonoBehaviour
    {
        private void Start()
        {
            UserAuthorization mode = Application.GetUserAuthorizationRequestMode();
            Debug.Log("User authorization requested for " + RequestedDevices(mode) +
                      ": no dialog can be shown, so the request is refused; allow devices in the player's configuration.");
            Application.ReplyToUserAuthorizationRequest(false);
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
