using System;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // The editing state behind a text field: content, cursor and selection,
    // keyboard actions, mouse selection, the copy buffer and a one-step undo.
    public class TextFieldEditor
    {
        public GUIControlContent content = new GUIControlContent();
        public GUIStyle style = GUIStyle.emptyStyle;
        public int cursorIndex;
        public int selectIndex;
        public int controlID;
        public Rect position;
        public bool multiline;
        public bool passwordField;
        public Vector2 scrollOffset;
        public Vector2 graphicalCursorPos;
        public Vector2 graphicalSelectCursorPos;
        public int altCursorIndex = -1;
        // The on-screen keyboard this field follows, null when none.
        public TouchScreenKeyboard keyboardOnScreen;

        private string m_BackupText;
        private int m_BackupCursorIndex;
        private int m_BackupSelectIndex;
        private bool m_DragSelectsWholeUnits;
        private int m_DragStartIndex;
        private bool m_SnapToParagraphs;
        private bool m_Snapped;

        private static Dictionary<Event, TextEditAction> s_KeyActions;

        private string text
        {
            get { return content.text; }
            set { content.text = value; }
        }

        public bool hasSelection
        {
            get { return cursorIndex != selectIndex; }
        }

        public string SelectedText
        {
            get
            {
                ClampToLength();
                if (cursorIndex == selectIndex)
                    return "";
                return text.Substring(Math.Min(cursorIndex, selectIndex), Math.Abs(cursorIndex - selectIndex));
            }
        }

        public virtual void OnFocus()
        {
            if (multiline)
                cursorIndex = selectIndex = 0;
            else
                SelectAll();
        }

        public virtual void OnLostFocus()
        {
            scrollOffset = Vector2.zero;
        }

        public void ClearCursorPos()
        {
            altCursorIndex = -1;
        }

        // The caps-lock modifier never changes which action a key runs.
        public bool HandleKeyEvent(Event evt)
        {
            InitKeyActions();
            EventModifiers modifiers = evt.modifiers;
            evt.modifiers &= ~EventModifiers.CapsLock;
            TextEditAction action;
            bool found = s_KeyActions.TryGetValue(evt, out action);
            if (found)
                PerformOperation(action);
            evt.modifiers = modifiers;
            return found;
        }

        // True only for the editing actions that changed the text.
        public bool PerformOperation(TextEditAction action)
        {
            switch (action)
            {
                case TextEditAction.MoveLeft: MoveLeft(); break;
                case TextEditAction.MoveRight: MoveRight(); break;
                case TextEditAction.MoveUp: MoveUp(); break;
                case TextEditAction.MoveDown: MoveDown(); break;
                case TextEditAction.MoveLineStart: MoveLineStart(); break;
                case TextEditAction.MoveLineEnd: MoveLineEnd(); break;
                case TextEditAction.MoveTextStart: cursorIndex = selectIndex = 0; break;
                case TextEditAction.MoveTextEnd: cursorIndex = selectIndex = text.Length; break;
                case TextEditAction.MoveGraphicalLineStart: cursorIndex = selectIndex = GetGraphicalLineStart(Math.Min(cursorIndex, selectIndex)); break;
                case TextEditAction.MoveGraphicalLineEnd: cursorIndex = selectIndex = GetGraphicalLineEnd(Math.Max(cursorIndex, selectIndex)); break;
                case TextEditAction.MoveWordLeft: cursorIndex = selectIndex = FindStartOfPreviousWord(Math.Min(cursorIndex, selectIndex)); break;
                case TextEditAction.MoveWordRight: ClearCursorPos(); cursorIndex = selectIndex = FindEndOfNextWord(Math.Max(cursorIndex, selectIndex)); break;
                case TextEditAction.MoveParagraphForward: MoveParagraphForward(); break;
                case TextEditAction.MoveParagraphBackward: MoveParagraphBackward(); break;
                case TextEditAction.MoveToStartOfNextWord: MoveToStartOfNextWord(); break;
                case TextEditAction.MoveToEndOfPreviousWord: MoveToEndOfPreviousWord(); break;
                case TextEditAction.SelectLeft: SelectLeft(); break;
                case TextEditAction.SelectRight: SelectRight(); break;
                case TextEditAction.SelectUp: UpdateGraphicalCursorPositions(); cursorIndex = IndexAtVerticalStep(-1); break;
                case TextEditAction.SelectDown: UpdateGraphicalCursorPositions(); cursorIndex = IndexAtVerticalStep(style.lineHeight + 5.0); break;
                case TextEditAction.SelectTextStart: cursorIndex = 0; break;
                case TextEditAction.SelectTextEnd: cursorIndex = text.Length; break;
                case TextEditAction.ExpandSelectGraphicalLineStart: ExpandSelectGraphicalLineStart(); break;
                case TextEditAction.ExpandSelectGraphicalLineEnd: ExpandSelectGraphicalLineEnd(); break;
                case TextEditAction.SelectGraphicalLineStart: ClearCursorPos(); cursorIndex = GetGraphicalLineStart(cursorIndex); break;
                case TextEditAction.SelectGraphicalLineEnd: ClearCursorPos(); cursorIndex = GetGraphicalLineEnd(cursorIndex); break;
                case TextEditAction.SelectWordLeft: SelectWordLeft(); break;
                case TextEditAction.SelectWordRight: SelectWordRight(); break;
                case TextEditAction.SelectToEndOfPreviousWord: ClearCursorPos(); cursorIndex = FindPrevSeparator(cursorIndex); break;
                case TextEditAction.SelectToStartOfNextWord: ClearCursorPos(); cursorIndex = FindNextSeparator(cursorIndex); break;
                case TextEditAction.SelectParagraphBackward: SelectParagraphBackward(); break;
                case TextEditAction.SelectParagraphForward: SelectParagraphForward(); break;
                case TextEditAction.Delete: return Delete();
                case TextEditAction.Backspace: return Backspace();
                case TextEditAction.DeleteWordBack: return DeleteWordBack();
                case TextEditAction.DeleteWordForward: return DeleteWordForward();
                case TextEditAction.Cut: return Cut();
                case TextEditAction.Copy: Copy(); break;
                case TextEditAction.Paste: return Paste();
                case TextEditAction.SelectAll: SelectAll(); break;
                case TextEditAction.SelectNone: SelectNone(); break;
                default: Debug.Log("TextFieldEditor: no operation for " + action); break;
            }
            return false;
        }

        public void MoveLeft()
        {
            ClearCursorPos();
            if (hasSelection)
                cursorIndex = selectIndex = Math.Min(cursorIndex, selectIndex);
            else
                cursorIndex = selectIndex = Math.Max(cursorIndex - 1, 0);
        }

        public void MoveRight()
        {
            ClearCursorPos();
            if (hasSelection)
            {
                cursorIndex = selectIndex = Math.Max(cursorIndex, selectIndex);
                return;
            }
            cursorIndex++;
            ClampPos();
            selectIndex = cursorIndex;
        }

        public void MoveUp()
        {
            cursorIndex = selectIndex = Math.Max(cursorIndex, selectIndex);
            UpdateGraphicalCursorPositions();
            cursorIndex = selectIndex = IndexAtVerticalStep(-1);
            if (cursorIndex == 0)
                ClearCursorPos();
        }

        public void MoveDown()
        {
            cursorIndex = selectIndex = Math.Min(cursorIndex, selectIndex);
            UpdateGraphicalCursorPositions();
            cursorIndex = selectIndex = IndexAtVerticalStep(style.lineHeight + 5.0);
            if (cursorIndex == text.Length)
                ClearCursorPos();
        }

        // Moves the stored cursor position itself, then finds the index there.
        private int IndexAtVerticalStep(double step)
        {
            graphicalCursorPos.y = (float)(graphicalCursorPos.y + step);
            return style.GetCursorStringIndex(position, content, graphicalCursorPos);
        }

        public void MoveLineStart()
        {
            int p = Math.Min(cursorIndex, selectIndex);
            while (p > 0 && text[p - 1] != '\n')
                p--;
            cursorIndex = selectIndex = p;
        }

        public void MoveLineEnd()
        {
            int p = Math.Max(cursorIndex, selectIndex);
            while (p < text.Length && text[p] != '\n')
                p++;
            cursorIndex = selectIndex = p;
        }

        private void MoveParagraphForward()
        {
            cursorIndex = Math.Max(cursorIndex, selectIndex);
            if (cursorIndex < text.Length)
                cursorIndex = selectIndex = NextLineBreakOrEnd(cursorIndex + 1);
        }

        private void MoveParagraphBackward()
        {
            cursorIndex = Math.Min(cursorIndex, selectIndex);
            cursorIndex = selectIndex = cursorIndex >= 2 ? LastLineBreakAtOrBefore(cursorIndex - 2) + 1 : 0;
        }

        private void MoveToStartOfNextWord()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveRight();
            else
                cursorIndex = selectIndex = FindNextSeparator(cursorIndex);
        }

        private void MoveToEndOfPreviousWord()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveLeft();
            else
                cursorIndex = selectIndex = FindPrevSeparator(cursorIndex);
        }

        // After a double click the word's far end stays put while the near end moves.
        public void SelectLeft()
        {
            if (m_Snapped && selectIndex < cursorIndex)
                SwapEnds();
            m_Snapped = false;
            cursorIndex = Math.Max(cursorIndex - 1, 0);
        }

        public void SelectRight()
        {
            if (m_Snapped && cursorIndex < selectIndex)
                SwapEnds();
            m_Snapped = false;
            cursorIndex = Math.Min(cursorIndex + 1, text.Length);
        }

        private void SwapEnds()
        {
            int swap = cursorIndex;
            cursorIndex = selectIndex;
            selectIndex = swap;
        }

        private void ExpandSelectGraphicalLineStart()
        {
            ClearCursorPos();
            if (cursorIndex < selectIndex)
            {
                cursorIndex = GetGraphicalLineStart(cursorIndex);
                return;
            }
            int old = cursorIndex;
            cursorIndex = GetGraphicalLineStart(selectIndex);
            selectIndex = old;
        }

        private void ExpandSelectGraphicalLineEnd()
        {
            ClearCursorPos();
            if (selectIndex < cursorIndex)
            {
                cursorIndex = GetGraphicalLineEnd(cursorIndex);
                return;
            }
            int old = cursorIndex;
            cursorIndex = GetGraphicalLineEnd(selectIndex);
            selectIndex = old;
        }

        private void SelectWordLeft()
        {
            ClearCursorPos();
            bool forward = cursorIndex > selectIndex;
            cursorIndex = FindStartOfPreviousWord(cursorIndex);
            if (forward)
                cursorIndex = Math.Max(cursorIndex, selectIndex);
        }

        private void SelectWordRight()
        {
            ClearCursorPos();
            bool backward = cursorIndex < selectIndex;
            cursorIndex = FindEndOfNextWord(cursorIndex);
            if (backward)
                cursorIndex = Math.Min(cursorIndex, selectIndex);
        }

        private void SelectParagraphBackward()
        {
            ClearCursorPos();
            bool forward = cursorIndex > selectIndex;
            if (cursorIndex > 1)
            {
                cursorIndex = LastLineBreakAtOrBefore(cursorIndex - 2) + 1;
                if (forward && cursorIndex < selectIndex)
                    cursorIndex = selectIndex;
            }
            else
            {
                cursorIndex = 0;
            }
        }

        private void SelectParagraphForward()
        {
            ClearCursorPos();
            bool backward = cursorIndex < selectIndex;
            if (cursorIndex >= text.Length)
                return;
            cursorIndex = NextLineBreakOrEnd(cursorIndex + 1);
            if (backward && selectIndex < cursorIndex)
                cursorIndex = selectIndex;
        }

        public void SelectAll()
        {
            ClearCursorPos();
            cursorIndex = 0;
            selectIndex = text.Length;
        }

        public void SelectNone()
        {
            ClearCursorPos();
            selectIndex = cursorIndex;
        }

        public bool Delete()
        {
            if (hasSelection)
                return DeleteSelection();
            if (cursorIndex >= text.Length)
                return false;
            text = text.Remove(cursorIndex, 1);
            return true;
        }

        public bool Backspace()
        {
            ClearCursorPos();
            if (hasSelection)
                return DeleteSelection();
            if (cursorIndex <= 0)
                return false;
            text = text.Remove(cursorIndex - 1, 1);
            cursorIndex = selectIndex = cursorIndex - 1;
            return true;
        }

        private bool DeleteWordBack()
        {
            if (hasSelection)
                return DeleteSelection();
            int p = FindPrevSeparator(cursorIndex);
            if (p >= cursorIndex)
                return false;
            text = text.Remove(p, cursorIndex - p);
            cursorIndex = selectIndex = p;
            return true;
        }

        private bool DeleteWordForward()
        {
            if (hasSelection)
                return DeleteSelection();
            int p = FindNextSeparator(cursorIndex);
            if (cursorIndex >= text.Length)
                return false;
            text = text.Remove(cursorIndex, p - cursorIndex);
            return true;
        }

        // A password never leaves the field.
        public bool Cut()
        {
            if (passwordField)
                return false;
            Copy();
            return DeleteSelection();
        }

        public void Copy()
        {
            if (!hasSelection || passwordField)
                return;
            GUIUtility.systemCopyBuffer = SelectedText;
        }

        public bool Paste()
        {
            string pasted = GUIUtility.systemCopyBuffer;
            if (string.IsNullOrEmpty(pasted))
                return false;
            ReplaceSelection(pasted);
            return true;
        }

        public bool CanPaste()
        {
            return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer);
        }

        public bool DeleteSelection()
        {
            ClampToLength();
            if (cursorIndex == selectIndex)
                return false;
            int start = Math.Min(cursorIndex, selectIndex);
            text = text.Remove(start, Math.Abs(cursorIndex - selectIndex));
            cursorIndex = selectIndex = start;
            ClearCursorPos();
            return true;
        }

        public void ReplaceSelection(string replacement)
        {
            DeleteSelection();
            text = text.Insert(cursorIndex, replacement);
            cursorIndex = selectIndex = cursorIndex + replacement.Length;
            ClearCursorPos();
        }

        public void Insert(char character)
        {
            ReplaceSelection(character.ToString());
        }

        public void MoveCursorToPosition(Vector2 point)
        {
            selectIndex = IndexAtPoint(point);
            Event evt = Event.current;
            if (evt == null || (evt.modifiers & EventModifiers.Shift) == 0)
                cursorIndex = selectIndex;
            ClampPos();
        }

        public void MoveAltCursorToPosition(Vector2 point)
        {
            altCursorIndex = IndexAtPoint(point);
            ClampPos();
        }

        public bool IsOverSelection(Vector2 point)
        {
            int index = IndexAtPoint(point);
            return index < Math.Max(cursorIndex, selectIndex) && index > Math.Min(cursorIndex, selectIndex);
        }

        public void SelectToPosition(Vector2 point)
        {
            int index = IndexAtPoint(point);
            if (!m_DragSelectsWholeUnits)
            {
                cursorIndex = index;
                return;
            }
            if (!m_SnapToParagraphs)
            {
                if (index < m_DragStartIndex)
                {
                    cursorIndex = FindEndOfClassification(index, -1);
                    selectIndex = FindEndOfClassification(m_DragStartIndex, 1);
                }
                else
                {
                    index = Math.Min(index, text.Length - 1);
                    cursorIndex = FindEndOfClassification(index, 1);
                    selectIndex = FindEndOfClassification(m_DragStartIndex - 1, -1);
                }
                return;
            }
            if (index < m_DragStartIndex)
            {
                cursorIndex = index > 0 ? LastLineBreakAtOrBefore(index - 2) + 1 : 0;
                // The selection keeps the whole paragraph the drag started in.
                selectIndex = IndexAfterNextLineBreak(m_DragStartIndex);
            }
            else
            {
                cursorIndex = index >= text.Length ? text.Length : IndexAfterNextLineBreak(index + 1);
                selectIndex = LastLineBreakAtOrBefore(m_DragStartIndex - 2) + 1;
            }
        }

        private int IndexAtPoint(Vector2 point)
        {
            return style.GetCursorStringIndex(position, content, point + scrollOffset);
        }

        public void SelectCurrentWord()
        {
            selectIndex = cursorIndex;
            if (text.Length == 0)
                return;
            cursorIndex = Math.Min(cursorIndex, text.Length - 1);
            selectIndex = Math.Min(selectIndex, text.Length - 1);
            bool forward = cursorIndex >= selectIndex;
            cursorIndex = FindEndOfClassification(cursorIndex, forward ? 1 : -1);
            selectIndex = FindEndOfClassification(selectIndex, forward ? -1 : 1);
            m_Snapped = true;
        }

        public void SelectCurrentParagraph()
        {
            if (cursorIndex < text.Length)
                cursorIndex = IndexAfterNextLineBreak(cursorIndex);
            if (selectIndex != 0)
                selectIndex = LastLineBreakAtOrBefore(selectIndex - 1) + 1;
        }

        public void MouseDragSelectsWholeWords(bool on)
        {
            m_DragSelectsWholeUnits = on;
            m_DragStartIndex = cursorIndex;
        }

        public void DblClickSnap(bool paragraphs)
        {
            m_SnapToParagraphs = paragraphs;
        }

        // Drops the dragged selection at the alternative cursor.
        public void MoveSelectionToAltCursor()
        {
            int drop = altCursorIndex;
            if (drop == -1)
                return;
            string moved = SelectedText;
            text = text.Insert(drop, moved);
            if (drop < cursorIndex)
            {
                cursorIndex += moved.Length;
                selectIndex += moved.Length;
            }
            DeleteSelection();
            cursorIndex = selectIndex = drop;
            altCursorIndex = -1;
        }

        public int GetGraphicalLineStart(int index)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, index);
            return style.GetCursorStringIndex(position, content, new Vector2(0, point.y));
        }

        public int GetGraphicalLineEnd(int index)
        {
            Vector2 point = style.GetCursorPixelPosition(position, content, index);
            return style.GetCursorStringIndex(position, content, new Vector2(point.x + 5000, point.y));
        }

        // 0 letters, digits and the apostrophe; 3 white space; 1 anything else.
        private static int ClassifyChar(char c)
        {
            if (char.IsWhiteSpace(c))
                return 3;
            return IsWordChar(c) ? 0 : 1;
        }

        private static bool IsWordChar(char c)
        {
            return char.IsLetterOrDigit(c) || c == '\'';
        }

        public int FindNextSeparator(int index)
        {
            int length = text.Length;
            if (index >= length)
                return index;
            char c = text[index];
            int kind = ClassifyChar(c);
            int end = index;
            if (kind != 3)
            {
                while (end < length && ClassifyChar(text[end]) == kind)
                    end++;
            }
            else if (c == '\t' || c == '\n')
            {
                return index + 1;
            }
            if (end == length || text[end] != ' ')
                return end;
            while (end < length && char.IsWhiteSpace(text[end]))
                end++;
            return end;
        }

        public int FindPrevSeparator(int index)
        {
            if (index <= 0)
                return 0;
            int p = index - 1;
            while (p > 0 && text[p] == ' ')
                p--;
            if (char.IsWhiteSpace(text[p]))
                return p;
            while (p > 0 && ClassifyChar(text[p - 1]) == ClassifyChar(text[p]))
                p--;
            return p;
        }

        public int FindEndOfNextWord(int index)
        {
            int length = text.Length;
            while (index < length && !IsWordChar(text[index]))
                index++;
            while (index < length && IsWordChar(text[index]))
                index++;
            return index;
        }

        public int FindStartOfPreviousWord(int index)
        {
            int p = index - 1;
            while (p > 0 && !IsWordChar(text[p]))
                p--;
            while (p >= 0 && IsWordChar(text[p]))
                p--;
            return p + 1;
        }

        public int FindEndOfClassification(int index, int direction)
        {
            int length = text.Length;
            if (index < 0 || index >= length)
                return index;
            int kind = ClassifyChar(text[index]);
            do
            {
                index += direction;
                if (index < 0)
                    return 0;
                if (index >= length)
                    return length;
            } while (ClassifyChar(text[index]) == kind);
            return direction == 1 ? index : index + 1;
        }

        // -1 when there is none.
        private int LastLineBreakAtOrBefore(int index)
        {
            for (int i = Math.Min(index, text.Length - 1); i >= 0; --i)
                if (text[i] == '\n')
                    return i;
            return -1;
        }

        private int NextLineBreakOrEnd(int index)
        {
            int found = text.IndexOf('\n', Math.Min(Math.Max(index, 0), text.Length));
            return found < 0 ? text.Length : found;
        }

        private int IndexAfterNextLineBreak(int index)
        {
            int found = NextLineBreakOrEnd(index);
            return found == text.Length ? found : found + 1;
        }

        public void UpdateGraphicalCursorPositions()
        {
            graphicalCursorPos = style.GetCursorPixelPosition(position, content, cursorIndex);
            graphicalSelectCursorPos = style.GetCursorPixelPosition(position, content, selectIndex);
        }

        public void SaveBackup()
        {
            m_BackupText = text;
            m_BackupCursorIndex = cursorIndex;
            m_BackupSelectIndex = selectIndex;
        }

        public void Undo()
        {
            text = m_BackupText;
            cursorIndex = m_BackupCursorIndex;
            selectIndex = m_BackupSelectIndex;
        }

        public void ClampPos()
        {
            int length = text.Length;
            cursorIndex = Mathf.Clamp(cursorIndex, 0, length);
            selectIndex = Mathf.Clamp(selectIndex, 0, length);
            altCursorIndex = Math.Min(altCursorIndex, length);
        }

        private void ClampToLength()
        {
            cursorIndex = Math.Min(cursorIndex, text.Length);
            selectIndex = Math.Min(selectIndex, text.Length);
        }

        // Draws the field with the composition string shown at the cursor and
        // the text scrolled so the cursor stays inside the padded rect.
        public void DrawCursor(string newText)
        {
            string kept = text;
            string composition = Input.compositionString;
            text = string.IsNullOrEmpty(composition) ? newText
                : newText.Substring(0, cursorIndex) + composition + newText.Substring(selectIndex);
            graphicalCursorPos = style.GetCursorPixelPosition(new Rect(0, 0, position.width, position.height), content, cursorIndex);
            float lineHeight = style.lineHeight;
            Input.compositionCursorPos = graphicalCursorPos + new Vector2(position.x, position.y + lineHeight);
            Rect inner = style.padding.Remove(position);
            Vector2 size = style.CalcSize(content);
            ScrollToCursor(inner, size, lineHeight);
            style.contentOffset = -scrollOffset;
            style.clipOffset = scrollOffset;
            if (string.IsNullOrEmpty(composition))
                style.DrawWithTextSelection(position, content, controlID, cursorIndex, selectIndex);
            else
                style.DrawWithTextSelection(position, content, controlID, cursorIndex, cursorIndex + composition.Length, true);
            if (altCursorIndex != -1)
                style.DrawCursor(position, content, controlID, altCursorIndex);
            style.contentOffset = Vector2.zero;
            style.clipOffset = Vector2.zero;
            text = kept;
        }

        private void ScrollToCursor(Rect inner, Vector2 size, float lineHeight)
        {
            RectEdges padding = style.padding;
            if (size.x < inner.width)
            {
                scrollOffset.x = 0;
            }
            else
            {
                if (scrollOffset.x + inner.width < graphicalCursorPos.x + 1)
                    scrollOffset.x = graphicalCursorPos.x - inner.width;
                if (graphicalCursorPos.x < scrollOffset.x + padding.left)
                    scrollOffset.x = graphicalCursorPos.x - padding.left;
            }
            if (size.y < inner.height)
            {
                scrollOffset.y = 0;
            }
            else
            {
                if (scrollOffset.y + inner.height + padding.top < graphicalCursorPos.y + lineHeight)
                    scrollOffset.y = graphicalCursorPos.y - inner.height - padding.top + lineHeight;
                if (graphicalCursorPos.y < scrollOffset.y + padding.top)
                    scrollOffset.y = graphicalCursorPos.y - padding.top;
            }
            if (scrollOffset.y > 0 && size.y - scrollOffset.y < inner.height)
                scrollOffset.y = size.y - inner.height - padding.top - padding.bottom;
            if (scrollOffset.y < 0)
                scrollOffset.y = 0;
        }

        private static void MapKey(string key, TextEditAction action)
        {
            s_KeyActions[Event.KeyboardEvent(key)] = action;
        }

        private static void InitKeyActions()
        {
            if (s_KeyActions != null)
                return;
            s_KeyActions = new Dictionary<Event, TextEditAction>();
            MapKey("left", TextEditAction.MoveLeft);
            MapKey("right", TextEditAction.MoveRight);
            MapKey("up", TextEditAction.MoveUp);
            MapKey("down", TextEditAction.MoveDown);
            MapKey("#left", TextEditAction.SelectLeft);
            MapKey("#right", TextEditAction.SelectRight);
            MapKey("#up", TextEditAction.SelectUp);
            MapKey("#down", TextEditAction.SelectDown);
            MapKey("delete", TextEditAction.Delete);
            MapKey("backspace", TextEditAction.Backspace);
            MapKey("#backspace", TextEditAction.Backspace);
            RuntimePlatform platform = Application.platform;
            if ((int)platform == 2 || (int)platform == 5 || (int)platform == 7)
                MapCommandKeys();
            else
                MapControlKeys();
        }

        // Platforms whose shortcuts use the command and alt keys.
        private static void MapCommandKeys()
        {
            MapKey("^left", TextEditAction.MoveGraphicalLineStart);
            MapKey("^right", TextEditAction.MoveGraphicalLineEnd);
            MapKey("&left", TextEditAction.MoveWordLeft);
            MapKey("&right", TextEditAction.MoveWordRight);
            MapKey("&up", TextEditAction.MoveParagraphBackward);
            MapKey("&down", TextEditAction.MoveParagraphForward);
            MapKey("%left", TextEditAction.MoveToEndOfPreviousWord);
            MapKey("%right", TextEditAction.MoveToStartOfNextWord);
            MapKey("%up", TextEditAction.MoveParagraphBackward);
            MapKey("%down", TextEditAction.MoveParagraphForward);
            MapKey("#&left", TextEditAction.SelectToEndOfPreviousWord);
            MapKey("#&right", TextEditAction.SelectToStartOfNextWord);
            MapKey("#&up", TextEditAction.SelectParagraphBackward);
            MapKey("#&down", TextEditAction.SelectParagraphForward);
            MapKey("#^left", TextEditAction.SelectGraphicalLineStart);
            MapKey("#^right", TextEditAction.SelectGraphicalLineEnd);
            MapKey("&delete", TextEditAction.DeleteWordForward);
            MapKey("&backspace", TextEditAction.DeleteWordBack);
            MapKey("%a", TextEditAction.SelectAll);
            MapKey("%x", TextEditAction.Cut);
            MapKey("%c", TextEditAction.Copy);
            MapKey("%v", TextEditAction.Paste);
            MapKey("^x", TextEditAction.Cut);
            MapKey("^c", TextEditAction.Copy);
            MapKey("^v", TextEditAction.Paste);
        }

        // Every other platform, this one included: control-key shortcuts.
        private static void MapControlKeys()
        {
            MapKey("home", TextEditAction.MoveGraphicalLineStart);
            MapKey("end", TextEditAction.MoveGraphicalLineEnd);
            MapKey("^left", TextEditAction.MoveWordLeft);
            MapKey("^right", TextEditAction.MoveWordRight);
            MapKey("^up", TextEditAction.MoveParagraphBackward);
            MapKey("^down", TextEditAction.MoveParagraphForward);
            MapKey("%left", TextEditAction.MoveGraphicalLineStart);
            MapKey("%right", TextEditAction.MoveGraphicalLineEnd);
            MapKey("^home", TextEditAction.MoveTextStart);
            MapKey("^end", TextEditAction.MoveTextEnd);
            MapKey("#^home", TextEditAction.SelectTextStart);
            MapKey("#^end", TextEditAction.SelectTextEnd);
            MapKey("#home", TextEditAction.ExpandSelectGraphicalLineStart);
            MapKey("#end", TextEditAction.ExpandSelectGraphicalLineEnd);
            MapKey("#^up", TextEditAction.SelectParagraphBackward);
            MapKey("#^down", TextEditAction.SelectParagraphForward);
            MapKey("#^left", TextEditAction.SelectWordLeft);
            MapKey("#^right", TextEditAction.SelectWordRight);
            MapKey("#&up", TextEditAction.SelectParagraphBackward);
            MapKey("#&down", TextEditAction.SelectParagraphForward);
            MapKey("#%left", TextEditAction.ExpandSelectGraphicalLineStart);
            MapKey("#%right", TextEditAction.ExpandSelectGraphicalLineEnd);
            MapKey("#%up", TextEditAction.SelectTextStart);
            MapKey("#%down", TextEditAction.SelectTextEnd);
            MapKey("^a", TextEditAction.SelectAll);
            MapKey("^x", TextEditAction.Cut);
            MapKey("^c", TextEditAction.Copy);
            MapKey("^v", TextEditAction.Paste);
            MapKey("#delete", TextEditAction.Delete);
            MapKey("#^backspace", TextEditAction.Backspace);
            MapKey("&left", TextEditAction.MoveLeft);
            MapKey("&right", TextEditAction.MoveRight);
            MapKey("&home", TextEditAction.MoveLineStart);
            MapKey("&end", TextEditAction.MoveLineEnd);
            MapKey("^delete", TextEditAction.DeleteWordForward);
            MapKey("^backspace", TextEditAction.DeleteWordBack);
        }
    }
}
