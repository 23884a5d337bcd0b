using System.Globalization;
using ZorvoEngine;

namespace ZorvoTests
{
    // What scripts read from the language, reachability, location and compass services.
    public static class DeviceServiceScenarios
    {
        static string Flag(bool value) { return value ? "1" : "0"; }
        static string Number(double value) { return value.ToString("R", CultureInfo.InvariantCulture); }

        public static string ApplicationServices()
        {
            return Application.systemLanguage + " " + Application.internetReachability;
        }

        public static void Open(string url)
        {
            Application.OpenURL(url);
        }

        // form 2: both values, 1: accuracy only, 0: no arguments; the status after starting.
        public static string LocationStart(int form, float accuracy, float distance)
        {
            LocationService location = Input.location;
            if (form == 2)
                location.Start(accuracy, distance);
            else if (form == 1)
                location.Start(accuracy);
            else
                location.Start();
            return location.status.ToString();
        }

        public static string LocationStop()
        {
            Input.location.Stop();
            return Input.location.status.ToString();
        }

        public static string Location()
        {
            LocationService location = Input.location;
            LocationInfo data = location.lastData;
            return "same=" + Flag(ReferenceEquals(location, Input.location)) + " user=" + Flag(location.isEnabledByUser) +
                   " status=" + location.status + " data=" + Number(data.timestamp) + "," + Number(data.latitude) + "," +
                   Number(data.longitude) + "," + Number(data.altitude) + "," + Number(data.horizontalAccuracy) + "," +
                   Number(data.verticalAccuracy);
        }

        public static string CompassReport(bool enable)
        {
            Compass compass = Input.compass;
            compass.enabled = enable;
            Vector3 raw = compass.rawVector;
            return "same=" + Flag(ReferenceEquals(compass, Input.compass)) + " enabled=" + Flag(compass.enabled) +
                   " magnetic=" + Number(compass.magneticHeading) + " true=" + Number(compass.trueHeading) + " raw=" +
                   Number(raw.x) + "," + Number(raw.y) + "," + Number(raw.z) + " time=" + Number(compass.timestamp);
        }
    }
}
