using System;
using ZorvoEngine;
using ZorvoEngine.SocialPlatforms;

// Authenticates the local player through the default backend and loads its friends.
public class SocialAuthenticator : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("social backend: " + SocialService.Active.GetType().Name);
        ILocalPlayerProfile player = SocialService.localPlayer;
        Console.WriteLine("authenticated before: " + player.authenticated);
        SocialService.LoadAchievements(delegate(IAchievement[] achievements) {
            Console.WriteLine("achievements before authentication: " + achievements.Length);
        });
        player.Authenticate(delegate(bool success) {
            Console.WriteLine("authentication done: " + success);
            Console.WriteLine("local player: '" + player.playerId + "' '" + player.displayName + "' authenticated " +
                              player.authenticated + " underage " + player.underage + " photo " + Describe(player.photo));
            if (!success)
            {
                Application.Quit();
                return;
            }
            player.LoadFriends(delegate(bool loaded) {
                Console.WriteLine("friends loaded: " + loaded + ", " + player.friends.Length + " friends");
                foreach (IUserProfile friend in player.friends)
                    Console.WriteLine("friend: " + friend.playerId + " " + friend.displayName + " friend " +
                                      friend.isFriend + " photo " + Describe(friend.photo));
                SocialService.LoadUsers(new string[] { "G:1004", "G:1002" }, delegate(IUserProfile[] users) {
                    foreach (IUserProfile user in users)
                        Console.WriteLine("user: " + user.playerId + " " + user.displayName + " friend " + user.isFriend);
                    Application.Quit();
                });
            });
        });
    }

    static string Describe(Texture2D texture)
    {
        return texture == null ? "none" : texture.width + "x" + texture.height;
    }
}
