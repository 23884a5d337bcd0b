using System;
using ZorvoEngine;
using ZorvoEngine.SocialPlatforms;

// Reports achievement progress twice and loads achievements and their descriptions.
public class SocialAchievements : MonoBehaviour
{
    void Start()
    {
        SocialService.localPlayer.Authenticate(delegate(bool success) {
            Console.WriteLine("authentication done: " + success);
            SocialService.ReportProgress("first.steps", 50.0, delegate(bool first) {
                Console.WriteLine("progress reported: " + first);
                SocialService.ReportProgress("first.steps", 50.0, delegate(bool again) {
                    Console.WriteLine("same progress reported again: " + again);
                    LoadAll();
                });
            });
        });
    }

    void LoadAll()
    {
        SocialService.LoadAchievements(delegate(IAchievement[] achievements) {
            Console.WriteLine("achievements loaded: " + achievements.Length);
            foreach (IAchievement achievement in achievements)
                Console.WriteLine("achievement: " + achievement.id + " " + achievement.percentCompleted + "% completed " +
                                  achievement.completed + " reported this year " +
                                  (achievement.lastReportedDate.Year >= 2020));
            SocialService.LoadAchievementDescriptions(delegate(IAchievementDescription[] descriptions) {
                Console.WriteLine("descriptions loaded: " + descriptions.Length);
                foreach (IAchievementDescription description in descriptions)
                    Console.WriteLine("description: " + description.id + " '" + description.title + "' " +
                                      description.points + " points hidden " + description.hidden + " image " +
                                      (description.image == null ? "none" : description.image.width + "x" +
                                                                                description.image.height));
                Application.Quit();
            });
        });
    }
}
