using System;
using System.Collections;
using ZorvoEngine;

// Looks for microphones before and after the user allows them, records two
// seconds from the first one, reads what it captured after thirty frames,
// ends the recording and quits.
public class MicrophoneRecorder : MonoBehaviour
{
    const int Rate = 44100;

    static void Report(string what)
    {
        Console.WriteLine("MicrophoneRecorder " + what);
    }

    IEnumerator Start()
    {
        Report("before consent devices " + Microphone.devices.Length + " clip " +
               (Microphone.Start(null, false, 2, Rate) == null));
        AsyncOperation request = Application.RequestUserAuthorization(UserAuthorization.Microphone);
        Application.ReplyToUserAuthorizationRequest(true);
        yield return request;
        string[] devices = Microphone.devices;
        Report("devices " + devices.Length + " " + devices[0]);
        int lowest, highest;
        Microphone.GetDeviceCaps(devices[0], out lowest, out highest);
        Report("caps " + lowest + " " + highest);
        Microphone.Start(devices[0], false, 0, 0);
        AudioClip clip = Microphone.Start(devices[0], false, 2, Rate);
        Report("clip " + clip.name + " channels " + clip.channels + " frequency " + clip.frequency + " samples " +
               clip.samples + " recording " + Microphone.IsRecording(devices[0]));
        for (int frame = 0; frame < 30; ++frame)
            yield return null;

        int position = Microphone.GetPosition(devices[0]);
        float[] samples = new float[position];
        clip.GetData(samples, 0);
        int crossings = 0;
        for (int i = 1; i < samples.Length; ++i)
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
                ++crossings;
        Report("heard " + position + " samples " + crossings + " rises sample 100 " +
               Mathf.RoundToInt(samples[100] * 32768.0f) + " sample 5000 " + Mathf.RoundToInt(samples[5000] * 32768.0f));
        Microphone.End(null);
        yield return null;
        Report("ended recording " + Microphone.IsRecording(devices[0]) + " position kept " +
               (Microphone.GetPosition(devices[0]) == position));
        Application.Quit();
    }
}
