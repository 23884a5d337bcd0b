using System;
using System.Collections;
using System.Globalization;
using ZorvoEngine;

namespace ZorvoTests
{
    // Notifications as scripts see them: user info crossing to the platform and back.
    public static class NotificationScenarios
    {
        // The type of each value read back, with what it holds.
        public static string UserInfoKinds()
        {
            LocalNotification notification = new LocalNotification();
            Hashtable info = new Hashtable();
            info["name"] = "text";
            info["when"] = new DateTime(2012, 5, 1, 10, 0, 0, DateTimeKind.Utc);
            info["count"] = 3;
            info["data"] = new ArrayList { (byte)1, (byte)255 };
            info["wide"] = 1L << 40;
            info["flag"] = true;
            info["half"] = 0.5f;
            info["list"] = new ArrayList { "a", null, 2.25 };
            info["empty"] = new ArrayList();
            info["nested"] = new Hashtable { { "inner", "x" } };
            info["missing"] = null;
            notification.userInfo = info;
            IDictionary back = notification.userInfo;
            ArrayList data = (ArrayList)back["data"];
            ArrayList list = (ArrayList)back["list"];
            return string.Join(" ", new string[] {
                back["name"].GetType().Name, ((DateTime)back["when"]).ToString("s", CultureInfo.InvariantCulture),
                back["count"].GetType().Name + "=" + back["count"], data[0].GetType().Name + "=" + data[0] + "," + data[1],
                back["wide"].GetType().Name + "=" + back["wide"], back["flag"].GetType().Name,
                back["half"].GetType().Name, "list=" + list.Count + ":" + list[1].GetType().Name,
                "empty=" + ((ArrayList)back["empty"]).Count, "nested=" + ((IDictionary)back["nested"])["inner"],
                "missing=" + back.Contains("missing"), "entries=" + back.Count });
        }

        // Schedules a notification whose user info holds bytes and an empty list.
        public static void ScheduleBytesAndEmptyList()
        {
            LocalNotification notification = new LocalNotification();
            notification.fireDateTime = DateTime.Now.AddHours(1);
            notification.userInfo = new Hashtable { { "bytes", new ArrayList { (byte)7 } }, { "empty", new ArrayList() } };
            NotificationServices.ScheduleLocalNotification(notification);
        }

        public static string Outcome(string which)
        {
            LocalNotification notification = new LocalNotification();
            switch (which)
            {
                case "integer key":
                    return ScriptOutcome.Of(() => notification.userInfo = new Hashtable { { 7, "seven" } });
                case "byte then number":
                    return ScriptOutcome.Of(() => notification.userInfo = new Hashtable { { "b", new ArrayList { (byte)1, 2 } } });
                case "object value":
                    return ScriptOutcome.Of(() => notification.userInfo = new Hashtable { { "o", new object() } });
                case "remote past the end":
                    return ScriptOutcome.Of(() => NotificationServices.GetRemoteNotification(NotificationServices.remoteNotificationCount));
                case "local below zero":
                    return ScriptOutcome.Of(() => NotificationServices.GetLocalNotification(-1));
                case "schedule null":
                    return ScriptOutcome.Of(() => NotificationServices.ScheduleLocalNotification(null));
                default:
                    return "unknown case";
            }
        }

        // The calendar read back after setting the number.
        public static string RepeatCalendarAfterSetting(int calendar)
        {
            LocalNotification notification = new LocalNotification();
            notification.repeatCalendar = (CalendarIdentifier)calendar;
            return ((int)notification.repeatCalendar).ToString();
        }

        // The dates of the first received remote notification, in key order.
        public static string ReceivedDates()
        {
            IDictionary info = NotificationServices.GetRemoteNotification(0).userInfo;
            ArrayList keys = new ArrayList(info.Keys);
            keys.Sort(StringComparer.Ordinal);
            string text = "";
            foreach (string key in keys)
                text += key + "=" + ((DateTime)info[key]).ToString("s", CultureInfo.InvariantCulture) + " ";
            return text.Trim();
        }

        public static string TimeZoneAfterSetting(string name)
        {
            LocalNotification notification = new LocalNotification();
            notification.timeZone = "UTC";
            notification.timeZone = name;
            return notification.timeZone ?? "null";
        }

        public static string FireDateRoundTrip()
        {
            LocalNotification notification = new LocalNotification();
            DateTime when = new DateTime(2001, 1, 2, 0, 0, 1, DateTimeKind.Utc);
            notification.fireDateTime = when;
            return (notification.fireDateTime == when) + " " + notification.alertBody + "|" + notification.hasAction + "|" +
                   LocalNotification.defaultSoundName;
        }
    }
}
