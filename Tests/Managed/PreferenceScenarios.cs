using ZorvoEngine;

namespace ZorvoTests
{
    // Preferences as scripts see them: each value is read back only as its own type.
    public static class PreferenceScenarios
    {
        public static void SetInt(string key, int value) { PlayerPrefs.SetInt(key, value); }
        public static void SetFloat(string key, float value) { PlayerPrefs.SetFloat(key, value); }
        public static void SetString(string key, string value) { PlayerPrefs.SetString(key, value); }

        // "int/float/string/has" read back with the defaults 7, 2.5 and "none".
        public static string Read(string key)
        {
            return PlayerPrefs.GetInt(key, 7) + "/" + PlayerPrefs.GetFloat(key, 2.5f).ToString("R") + "/" +
                   PlayerPrefs.GetString(key, "none") + "/" + (PlayerPrefs.HasKey(key) ? "has" : "absent");
        }

        // The one-argument forms: 0, 0.0 and the empty string for a missing key.
        public static string ReadWithoutDefaults(string key)
        {
            return PlayerPrefs.GetInt(key) + "/" + PlayerPrefs.GetFloat(key).ToString("R") + "/[" + PlayerPrefs.GetString(key) + "]";
        }

        public static void DeleteKey(string key) { PlayerPrefs.DeleteKey(key); }
        public static void DeleteAll() { PlayerPrefs.DeleteAll(); }
        public static void Save() { PlayerPrefs.Save(); }

        public static string SetIntOutcome(string key, int value)
        {
            return ScriptOutcome.Of(() => PlayerPrefs.SetInt(key, value));
        }
    }
}
