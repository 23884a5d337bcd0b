namespace ZorvoEngine
{
    // One size or stretch request a script passes to a layout call.
    public sealed class GUILayoutHint
    {
        internal const int FixedWidth = 0;
        internal const int FixedHeight = 1;
        internal const int MinWidth = 2;
        internal const int MaxWidth = 3;
        internal const int MinHeight = 4;
        internal const int MaxHeight = 5;
        internal const int StretchWidth = 6;
        internal const int StretchHeight = 7;
        internal const int Spacing = 13;
        // Stands for a hint whose value was refused: no layout reads it.
        internal const int Ignored = -1;

        internal object value;
        internal int kind;

        internal GUILayoutHint(int hintKind, object hintValue)
        {
            kind = hintKind;
            value = hintValue;
        }
    }
}
