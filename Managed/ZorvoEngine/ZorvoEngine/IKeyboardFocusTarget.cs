namespace ZorvoEngine
{
    // A control's state object that wants to know when its control gains or loses the keyboard.
    public interface IKeyboardFocusTarget
    {
        void OnKeyboardFocusGained();
        void OnKeyboardFocusLost();
    }
}
