// Told when a virtual button is pressed and released.
public interface IVirtualButtonListener
{
    void OnButtonPressed(VirtualButtonBehaviour button);
    void OnButtonReleased(VirtualButtonBehaviour button);
}
