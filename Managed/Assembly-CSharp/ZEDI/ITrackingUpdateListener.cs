public interface ITrackingUpdateListener
{
    void OnTrackingUpdated();
}
