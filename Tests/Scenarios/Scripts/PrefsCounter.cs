using System;
using ZorvoEngine;

// Counts its launches in the preferences and keeps a text and a number
// written by the run before.
public class PrefsCounter : MonoBehaviour
{
    void Start()
    {
        int launches = PlayerPrefs.GetInt("launches", 0) + 1;
        Console.WriteLine("launch " + launches + ", last text '" + PlayerPrefs.GetString("text", "none") +
                          "', last number " + PlayerPrefs.GetFloat("number", -1.0f).ToString("R"));
        PlayerPrefs.SetInt("launches", launches);
        PlayerPrefs.SetString("text", "written by launch " + launches);
        PlayerPrefs.SetFloat("number", launches + 0.25f);
        Application.Quit();
    }
}
