using System;
using ZorvoEngine;
using ZorvoEngine.SocialPlatforms;

// Reports two scores and reads the leaderboard back, as a query and as the best score.
public class SocialLeaderboard : MonoBehaviour
{
    const string kBoard = "arcade";

    void Start()
    {
        SocialService.localPlayer.Authenticate(delegate(bool success) {
            Console.WriteLine("authentication done: " + success);
            SocialService.ReportScore(1200, kBoard, delegate(bool first) {
                Console.WriteLine("score reported: " + first);
                SocialService.ReportScore(800, kBoard, delegate(bool second) {
                    Console.WriteLine("score reported: " + second);
                    LoadBoard();
                });
            });
        });
    }

    void LoadBoard()
    {
        ILeaderboardQuery query = SocialService.NewLeaderboard();
        query.id = kBoard;
        query.LoadScores(delegate(bool loaded) {
            Console.WriteLine("leaderboard loaded: " + loaded + " title '" + query.title + "' max range " +
                              query.maxRange + " loading " + query.loading);
            foreach (IScore score in query.scores)
                Console.WriteLine("score: rank " + score.rank + " value " + score.value + " by " + score.userID +
                                  " '" + score.formattedValue + "'");
            if (query.localUserScore != null)
                Console.WriteLine("local score: " + query.localUserScore.value);
            SocialService.LoadScores(kBoard, delegate(IScore[] best) {
                Console.WriteLine("best scores: " + best.Length + (best.Length > 0 ? " top " + best[0].value : ""));
                LoadFiltered();
            });
        });
        Console.WriteLine("leaderboard loading: " + query.loading);
    }

    // A user filter asks for those players' first ten, whatever range the query names.
    void LoadFiltered()
    {
        ILeaderboardQuery query = SocialService.NewLeaderboard();
        query.id = kBoard;
        query.range = new ZorvoEngine.SocialPlatforms.Range(5, 3);
        query.SetUserFilter(new string[] { "G:1001", "G:1004" });
        query.LoadScores(delegate(bool loaded) {
            Console.WriteLine("filtered leaderboard loaded: " + loaded + ", " + query.scores.Length + " scores");
            Application.Quit();
        });
    }
}
