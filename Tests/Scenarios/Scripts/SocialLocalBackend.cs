using System;
using ZorvoEngine;
using ZorvoEngine.SocialPlatforms;

// The local backend with its sample data: a score and an achievement reported and read back.
public class SocialLocalBackend : MonoBehaviour
{
    void Start()
    {
        SocialService.Active = new LocalSocialBackend();
        SocialService.LoadAchievements(delegate(IAchievement[] none) {
            Console.WriteLine("called back before authentication");
        });
        SocialService.localPlayer.Authenticate(delegate(bool success) {
            Console.WriteLine("local authentication: " + success + " as " + SocialService.localPlayer.displayName);
        });
        SocialService.localPlayer.LoadFriends(delegate(bool loaded) {
            Console.WriteLine("local friends: " + SocialService.localPlayer.friends.Length);
        });
        SocialService.ReportScore(400, "sample.leaderboard", delegate(bool reported) {
            Console.WriteLine("local score reported: " + reported);
        });
        SocialService.LoadScores("sample.leaderboard", delegate(IScore[] scores) {
            foreach (IScore score in scores)
                Console.WriteLine("local score: " + score.value + " rank " + score.rank);
        });
        SocialService.ReportProgress("Achievement01", 100.0, delegate(bool reported) {
            Console.WriteLine("local progress reported: " + reported);
        });
        SocialService.ReportProgress("NoSuchAchievement", 10.0, delegate(bool reported) {
            Console.WriteLine("unknown progress reported: " + reported);
        });
        SocialService.LoadAchievements(delegate(IAchievement[] achievements) {
            foreach (IAchievement achievement in achievements)
                Console.WriteLine("local achievement: " + achievement.id + " completed " + achievement.completed);
        });
        Application.Quit();
    }
}
