using System;
using System.Collections;
using System.Globalization;
using ZorvoEngine;

// Schedules a local notification one second ahead, then prints it when it
// fires and every remote notification the input script delivered.
public class NotificationReader : MonoBehaviour
{
    DateTime m_Scheduled;
    bool m_LocalSeen;
    bool m_RemoteSeen;
    bool m_TokenSeen;
    bool m_ErrorSeen;

    void Start()
    {
        LocalNotification notification = new LocalNotification();
        notification.alertBody = "Time to play";
        notification.applicationIconBadgeNumber = 2;
        notification.repeatCalendar = CalendarIdentifier.JapaneseCalendar;
        Hashtable info = new Hashtable();
        info["level"] = 3;
        info["name"] = "cave";
        info["ratio"] = 0.5f;
        info["seed"] = new ArrayList { (byte)9, (byte)8 };
        info["when"] = new DateTime(2013, 2, 3, 4, 5, 6, DateTimeKind.Utc);
        info["wide"] = -5000000000L;
        notification.userInfo = info;
        m_Scheduled = DateTime.Now;
        notification.fireDateTime = m_Scheduled.AddSeconds(1);
        NotificationServices.ScheduleLocalNotification(notification);

        LocalNotification cancelled = new LocalNotification();
        cancelled.alertBody = "Never shown";
        cancelled.fireDateTime = m_Scheduled.AddSeconds(0.5);
        NotificationServices.ScheduleLocalNotification(cancelled);
        NotificationServices.CancelLocalNotification(cancelled);

        LocalNotification now = new LocalNotification();
        now.alertBody = "Right now";
        now.alertAction = "Open";
        now.soundName = LocalNotification.defaultSoundName;
        now.hasAction = false;
        NotificationServices.PresentLocalNotificationNow(now);
        LocalNotification presented = NotificationServices.localNotificationArray[0];
        Console.WriteLine("presented now: " + NotificationServices.localNotificationCount + " " + presented.alertBody + ", " +
                          presented.alertAction + ", " + presented.soundName + ", has action " + presented.hasAction);
        NotificationServices.ClearLocalNotifications();

        NotificationServices.RegisterForRemoteNotificationTypes(RemoteNotificationType.Alert | RemoteNotificationType.Badge);
        Console.WriteLine("token before the answer: " + (NotificationServices.deviceToken == null) + ", types " +
                          NotificationServices.enabledRemoteNotificationTypes);
        Console.WriteLine("scheduled: " + NotificationServices.scheduledLocalNotifications.Length);
        try
        {
            Hashtable bad = new Hashtable();
            bad[7] = "seven";
            notification.userInfo = bad;
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("integer key: " + e.Message);
        }
        try
        {
            NotificationServices.GetRemoteNotification(NotificationServices.remoteNotificationCount);
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("past the end: " + e.Message);
        }
    }

    // "key Type value" per entry in key order; lists give their element type and elements.
    static string Describe(IDictionary info)
    {
        ArrayList keys = new ArrayList(info.Keys);
        keys.Sort(StringComparer.Ordinal);
        string text = "";
        foreach (string key in keys)
        {
            object value = info[key];
            string shown;
            if (value is ArrayList)
            {
                ArrayList list = (ArrayList)value;
                shown = (list.Count > 0 ? list[0].GetType().Name : "empty");
                foreach (object item in list)
                    shown += " " + item;
            }
            else if (value is DateTime)
                shown = ((DateTime)value).ToString("s", CultureInfo.InvariantCulture);
            else
                shown = Convert.ToString(value, CultureInfo.InvariantCulture);
            text += (text.Length > 0 ? ", " : "") + key + " " + value.GetType().Name + " " + shown;
        }
        return text;
    }

    void Update()
    {
        if (!m_LocalSeen && NotificationServices.localNotificationCount > 0)
        {
            m_LocalSeen = true;
            LocalNotification fired = NotificationServices.GetLocalNotification(0);
            IDictionary info = fired.userInfo;
            Console.WriteLine("local fired after a second: " + ((DateTime.Now - m_Scheduled).TotalSeconds >= 0.99));
            Console.WriteLine("local: " + fired.alertBody + ", badge " + fired.applicationIconBadgeNumber +
                              ", calendar " + fired.repeatCalendar);
            Console.WriteLine("local info: " + Describe(info));
            NotificationServices.ClearLocalNotifications();
            NotificationServices.CancelAllLocalNotifications();
            Console.WriteLine("after clearing: " + NotificationServices.localNotificationCount +
                              ", scheduled " + NotificationServices.scheduledLocalNotifications.Length);
        }
        if (!m_RemoteSeen && NotificationServices.remoteNotificationCount > 0)
        {
            m_RemoteSeen = true;
            RemoteNotification remote = NotificationServices.remoteNotificationArray[0];
            Console.WriteLine("remote: " + remote.alertBody + ", has action " + remote.hasAction + ", badge " +
                              remote.applicationIconBadgeNumber + ", sound " + (remote.soundName ?? "none"));
            Console.WriteLine("remote info: " + Describe(remote.userInfo));
        }
        if (!m_TokenSeen && NotificationServices.deviceToken != null)
        {
            m_TokenSeen = true;
            Console.WriteLine("device token: " + BitConverter.ToString(NotificationServices.deviceToken) + ", error " +
                              (NotificationServices.registrationError ?? "none"));
        }
        if (m_TokenSeen && !m_ErrorSeen && NotificationServices.registrationError != null)
        {
            m_ErrorSeen = true;
            Console.WriteLine("registration error: " + NotificationServices.registrationError);
            NotificationServices.UnregisterForRemoteNotifications();
            Console.WriteLine("after unregistering: " + NotificationServices.enabledRemoteNotificationTypes + ", token " +
                              (NotificationServices.deviceToken == null ? "none" : "kept") + ", error " +
                              (NotificationServices.registrationError ?? "none"));
        }
        if (m_LocalSeen && m_RemoteSeen && m_ErrorSeen)
            Application.Quit();
    }
}
