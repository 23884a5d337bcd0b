public interface ITrackableStatusListener
{
    void OnStatusChanged(int previousStatus, int newStatus);
}
