using System;
using ZorvoEngine;

// Runs the AR manager's tracking update many times over in one frame and
// prints how much managed memory the updates took.
public class TrackingAllocationProbe : MonoBehaviour
{
    const int Updates = 300;
    int m_Frame;

    public static string MeasureUpdates()
    {
        ZEDIManager manager = ZEDIManager.Instance;
        int orientation = ZEDIBehaviour.GetSurfaceOrientation();
        manager.UpdateTracking(orientation);
        // The total counts every thread's allocations, a heap block at a time;
        // the least of three rounds is what the updates themselves took.
        long least = long.MaxValue;
        for (int round = 0; round < 3; round++)
        {
            long before = GC.GetTotalMemory(false);
            for (int i = 0; i < Updates; i++)
                manager.UpdateTracking(orientation);
            least = Math.Min(least, GC.GetTotalMemory(false) - before);
        }
        return "tracking updates " + Updates + " of " + manager.TrackableRecords.Length + " records allocated " +
               least + " bytes";
    }

    void Update()
    {
        if (++m_Frame == 3)
            Console.WriteLine(MeasureUpdates());
    }
}
