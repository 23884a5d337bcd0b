using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // The text field editor's actions and key handling over plain texts.
    public static class TextFieldEditorTests
    {
        static TextFieldEditor Editor(string text, int cursor, int select)
        {
            TextFieldEditor editor = new TextFieldEditor();
            editor.content.text = text;
            editor.cursorIndex = cursor;
            editor.selectIndex = select;
            return editor;
        }

        static void Expect(TextFieldEditor editor, string text, int cursor, int select, string what)
        {
            MathCheck.Equal(text, editor.content.text, what + " text");
            MathCheck.Equal(cursor, editor.cursorIndex, what + " cursor");
            MathCheck.Equal(select, editor.selectIndex, what + " select");
        }

        public static void MovesCollapseSelectionsAndStopAtTheEnds()
        {
            TextFieldEditor editor = Editor("abcdefgh", 5, 2);
            editor.altCursorIndex = 3;
            MathCheck.False(editor.PerformOperation(TextEditAction.MoveLeft), "a move changes no text");
            Expect(editor, "abcdefgh", 2, 2, "MoveLeft over a selection");
            MathCheck.Equal(-1, editor.altCursorIndex, "MoveLeft clears the drop cursor");
            editor = Editor("abc", 0, 0);
            editor.PerformOperation(TextEditAction.MoveLeft);
            Expect(editor, "abc", 0, 0, "MoveLeft at 0");
            editor = Editor("abc", 1, 3);
            editor.PerformOperation(TextEditAction.MoveRight);
            Expect(editor, "abc", 3, 3, "MoveRight over a selection");
            editor.PerformOperation(TextEditAction.MoveRight);
            Expect(editor, "abc", 3, 3, "MoveRight at the end");
            editor = Editor("ab\ncd\nef", 4, 4);
            editor.PerformOperation(TextEditAction.MoveLineStart);
            Expect(editor, "ab\ncd\nef", 3, 3, "MoveLineStart");
            editor.PerformOperation(TextEditAction.MoveLineEnd);
            Expect(editor, "ab\ncd\nef", 5, 5, "MoveLineEnd");
        }

        public static void WordBoundariesFollowCharacterClasses()
        {
            TextFieldEditor editor = Editor("ab  cd", 0, 0);
            MathCheck.Equal(4, editor.FindNextSeparator(0), "next separator skips the spaces");
            MathCheck.Equal(4, editor.FindPrevSeparator(6), "previous separator from the end");
            MathCheck.Equal(0, editor.FindPrevSeparator(4), "previous separator from the second word");
            MathCheck.Equal(2, editor.FindEndOfNextWord(0), "end of the next word");
            MathCheck.Equal(4, editor.FindStartOfPreviousWord(6), "start of the previous word");
            MathCheck.Equal(2, editor.FindEndOfClassification(0, 1), "end of a letter run forward");
            MathCheck.Equal(4, editor.FindEndOfClassification(5, -1), "end of a letter run backward");
            editor.content.text = "a\tb";
            MathCheck.Equal(2, editor.FindNextSeparator(1), "a tab is a separator of its own");
            editor.content.text = "don't stop";
            MathCheck.Equal(5, editor.FindEndOfNextWord(0), "the apostrophe belongs to the word");
            editor.content.text = "a+-b";
            MathCheck.Equal(3, editor.FindNextSeparator(1), "a run of punctuation");
        }

        public static void DeletingReportsWhetherTheTextChanged()
        {
            TextFieldEditor editor = Editor("abc", 0, 0);
            MathCheck.False(editor.PerformOperation(TextEditAction.Backspace), "Backspace at 0");
            Expect(editor, "abc", 0, 0, "Backspace at 0");
            editor.cursorIndex = editor.selectIndex = 3;
            MathCheck.False(editor.PerformOperation(TextEditAction.Delete), "Delete at the end");
            MathCheck.True(editor.PerformOperation(TextEditAction.Backspace), "Backspace at the end");
            Expect(editor, "ab", 2, 2, "Backspace at the end");
            editor = Editor("hello big world", 9, 6);
            MathCheck.True(editor.PerformOperation(TextEditAction.Delete), "Delete of a selection");
            Expect(editor, "hello  world", 6, 6, "Delete of a selection");
            editor = Editor("ab cd", 0, 0);
            MathCheck.True(editor.PerformOperation(TextEditAction.DeleteWordForward), "DeleteWordForward");
            Expect(editor, "cd", 0, 0, "DeleteWordForward");
            editor = Editor("ab cd", 5, 5);
            MathCheck.True(editor.PerformOperation(TextEditAction.DeleteWordBack), "DeleteWordBack");
            Expect(editor, "ab ", 3, 3, "DeleteWordBack");
            MathCheck.False(editor.PerformOperation((TextEditAction)8), "an action without an operation");
            MathCheck.False(editor.PerformOperation((TextEditAction)99), "a value outside the actions");
            Expect(editor, "ab ", 3, 3, "actions without an operation");
        }

        public static void CopyBufferIsSharedButNeverGetsAPassword()
        {
            GUIUtility.systemCopyBuffer = "kept";
            TextFieldEditor editor = Editor("secret", 0, 6);
            editor.passwordField = true;
            editor.PerformOperation(TextEditAction.Copy);
            MathCheck.Equal("kept", GUIUtility.systemCopyBuffer, "Copy in a password field");
            MathCheck.False(editor.PerformOperation(TextEditAction.Cut), "Cut in a password field");
            Expect(editor, "secret", 0, 6, "Cut in a password field");

            editor = Editor("one two", 4, 7);
            MathCheck.True(editor.PerformOperation(TextEditAction.Cut), "Cut");
            MathCheck.Equal("two", GUIUtility.systemCopyBuffer, "Cut copies the selection");
            Expect(editor, "one ", 4, 4, "Cut");
            editor.cursorIndex = editor.selectIndex = 0;
            MathCheck.True(editor.PerformOperation(TextEditAction.Paste), "Paste");
            Expect(editor, "twoone ", 3, 3, "Paste");
            MathCheck.True(editor.CanPaste(), "CanPaste with a full buffer");
            GUIUtility.systemCopyBuffer = "";
            MathCheck.False(editor.PerformOperation(TextEditAction.Paste), "Paste of an empty buffer");
            MathCheck.False(editor.CanPaste(), "CanPaste with an empty buffer");
            Expect(editor, "twoone ", 3, 3, "Paste of an empty buffer");
        }

        public static void SelectionsByParagraphsWordsAndDoubleClicks()
        {
            TextFieldEditor editor = Editor("ab\ncd", 1, 4);
            editor.PerformOperation(TextEditAction.SelectParagraphBackward);
            Expect(editor, "ab\ncd", 0, 4, "SelectParagraphBackward at 1");

            editor = Editor("one two three", 5, 5);
            editor.SelectCurrentWord();
            Expect(editor, "one two three", 7, 4, "double click on a word");
            editor.PerformOperation(TextEditAction.SelectLeft);
            Expect(editor, "one two three", 3, 7, "SelectLeft after a double click");

            editor = Editor("ab\ncd\nef", 4, 4);
            editor.SelectCurrentParagraph();
            Expect(editor, "ab\ncd\nef", 6, 3, "SelectCurrentParagraph");

            editor = Editor("one two three", 13, 4);
            editor.PerformOperation(TextEditAction.SelectWordLeft);
            Expect(editor, "one two three", 8, 4, "SelectWordLeft of a forward selection");
            editor.PerformOperation(TextEditAction.SelectWordLeft);
            Expect(editor, "one two three", 4, 4, "SelectWordLeft stops at the other end");

            editor = Editor("abc", 1, 1);
            editor.PerformOperation(TextEditAction.SelectAll);
            Expect(editor, "abc", 0, 3, "SelectAll");
            editor.PerformOperation(TextEditAction.SelectNone);
            Expect(editor, "abc", 0, 0, "SelectNone");
        }

        public static void DropUndoAndClamping()
        {
            TextFieldEditor editor = Editor("abcdef", 2, 0);
            editor.altCursorIndex = 4;
            editor.MoveSelectionToAltCursor();
            Expect(editor, "cdabef", 4, 4, "dropping a selection after itself");
            MathCheck.Equal(-1, editor.altCursorIndex, "the drop clears the drop cursor");

            editor = Editor("abc", 1, 1);
            editor.SaveBackup();
            editor.Insert('x');
            Expect(editor, "axbc", 2, 2, "Insert");
            editor.Undo();
            Expect(editor, "abc", 1, 1, "Undo");

            editor = Editor("abc", 9, -3);
            editor.altCursorIndex = 7;
            editor.ClampPos();
            Expect(editor, "abc", 3, 0, "ClampPos");
            MathCheck.Equal(3, editor.altCursorIndex, "ClampPos limits the drop cursor");
            editor = Editor("abc", 9, 1);
            MathCheck.Equal("bc", editor.SelectedText, "SelectedText clamps to the text");
        }

        public static void KeysRunTheirActions()
        {
            TextFieldEditor editor = Editor("hello world", 11, 11);
            MathCheck.True(editor.HandleKeyEvent(Event.KeyboardEvent("^backspace")), "control backspace is mapped");
            Expect(editor, "hello ", 6, 6, "control backspace deletes a word");

            Event withCapsLock = Event.KeyboardEvent("backspace");
            withCapsLock.modifiers |= EventModifiers.CapsLock;
            MathCheck.True(editor.HandleKeyEvent(withCapsLock), "caps lock does not change the key");
            Expect(editor, "hello", 5, 5, "backspace with caps lock");
            MathCheck.True((withCapsLock.modifiers & EventModifiers.CapsLock) != 0, "the event keeps its caps lock");

            MathCheck.False(editor.HandleKeyEvent(Event.KeyboardEvent("f5")), "an unmapped key");
            Expect(editor, "hello", 5, 5, "an unmapped key");

            editor = Editor("ab\ncd\nef", 0, 0);
            editor.HandleKeyEvent(Event.KeyboardEvent("^down"));
            Expect(editor, "ab\ncd\nef", 2, 2, "paragraph forward");
            editor.HandleKeyEvent(Event.KeyboardEvent("^down"));
            Expect(editor, "ab\ncd\nef", 5, 5, "paragraph forward again");
            editor.HandleKeyEvent(Event.KeyboardEvent("^up"));
            Expect(editor, "ab\ncd\nef", 3, 3, "paragraph backward");
            editor.HandleKeyEvent(Event.KeyboardEvent("^end"));
            Expect(editor, "ab\ncd\nef", 8, 8, "text end");
            editor.HandleKeyEvent(Event.KeyboardEvent("#left"));
            Expect(editor, "ab\ncd\nef", 7, 8, "shift left selects");
            editor.HandleKeyEvent(Event.KeyboardEvent("#^home"));
            Expect(editor, "ab\ncd\nef", 0, 8, "shift control home selects to the start");

            GUIUtility.systemCopyBuffer = "";
            editor = Editor("copy me", 3, 3);
            editor.HandleKeyEvent(Event.KeyboardEvent("^a"));
            editor.HandleKeyEvent(Event.KeyboardEvent("^c"));
            MathCheck.Equal("copy me", GUIUtility.systemCopyBuffer, "select all and copy");
            editor.HandleKeyEvent(Event.KeyboardEvent("^right"));
            editor.HandleKeyEvent(Event.KeyboardEvent("^v"));
            Expect(editor, "copy mecopy me", 14, 14, "word right and paste");
        }
    }
}
