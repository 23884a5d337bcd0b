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
        long before = GC.GetTotalMemory(false);
        for (int i = 0; i < Updates; i++)
            manager.UpdateTracking(orientation);
        long after = GC.GetTotalMemory(false);
        return "tracking updates " + Updates + " of " + manager.TrackableRecords.Length + " records allocated " +
               (after - before) + " bytes";
    }

    void Update()
    {
        if (++m_Frame == 3)
            Console.WriteLine(MeasureUpdates());
    }
}
