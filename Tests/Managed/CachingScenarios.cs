using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // The bundle cache as a script sees it, for the host to compare with the caching manager.
    public static class CachingScenarios
    {
        // "used used|free free|maximum|delay|ready|enabled|index names in order".
        public static string Describe()
        {
            CacheIndex[] index = Caching.index;
            string[] sorted = new string[index.Length];
            for (int i = 0; i < index.Length; i++)
                sorted[i] = index[i].name;
            Array.Sort(sorted, StringComparer.Ordinal);
            string names = string.Join(",", sorted);
            return Caching.spaceUsed + " " + Caching.spaceOccupied + "|" + Caching.spaceAvailable + " " + Caching.spaceFree + "|" +
                   Caching.maximumAvailableDiskSpace + "|" + Caching.expirationDelay + "|" + Caching.ready + "|" +
                   Caching.enabled + "|" + names;
        }

        public static void Configure(long maximum, int delay, bool enabled)
        {
            Caching.maximumAvailableDiskSpace = maximum;
            Caching.expirationDelay = delay;
            Caching.enabled = enabled;
        }

        // "cleaned|cached|marked|deleted|version" for a URL never cached.
        public static string CleanAndAsk(string name, string url)
        {
            Caching.SetNoBackupFlag(url, 1);
            Caching.ResetNoBackupFlag(url, 1);
            return Caching.CleanNamedCache(name) + "|" + Caching.IsVersionCached(url, 1) + "|" + Caching.MarkAsUsed(url, 1) + "|" +
                   Caching.DeleteFromCache(url) + "|" + Caching.GetVersionFromCache(url);
        }
    }
}
