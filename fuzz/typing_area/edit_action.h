// SPDX-License-Identifier: MIT
// What a user does to a text edit, as the typing area's differential fuzzer does it to a typing
// area and to a plain text edit alike, and how arbitrary bytes are read as a sequence of such
// actions.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <span>
#include <vector>

namespace tapwise::fuzz {

// A point of the viewport as two fractions of its width and height, in 256ths, so that it stays
// inside the view whatever its size.
struct ViewPoint {
    std::uint8_t x = 0;
    std::uint8_t y = 0;
};

struct EditAction {
    enum class Kind {
        Type,               // one key press that carries `text` (one or more characters)
        TypeEach,           // `text` typed one key press a character
        Key,                // `key` with `modifiers`: arrows, Home, End, pages, Backspace...
        Click,              // at `at`, with `modifiers` (Shift extends the selection)
        DoubleClick,        // at `at`
        TripleClick,        // at `at`
        Drag,               // press at `at`, move to `to` and release there
        Wheel,              // `amount` eighths of a degree, at `at`
        Compose,            // an input method shows `text` as its composition
        CommitComposition,  // an input method commits `text`
        CancelComposition,  // an input method drops its composition
        Paste,              // `text` through the clipboard and Ctrl+V
        Drop,               // `text` dropped from another program at `at`
        Undo,               // Ctrl+Z
        Redo,               // Ctrl+Shift+Z
        SelectAll,          // Ctrl+A
        Resize,             // to `amount` wide and `height` high
        SetText,            // setPlainText(`text`)
    };

    Kind kind = Kind::Type;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    ViewPoint at;
    ViewPoint to;
    int amount = 0;
    int height = 0;
};

// A short human-readable account of the action, with characters outside printable ASCII
// written as \u{...}.
[[nodiscard]] QString describe(const EditAction& action);

// Reads bytes as actions. A byte from 0x20 to 0x7e types itself and 0x0a presses Enter; the
// other bytes choose an action and the bytes after it give its details (missing bytes read as
// 0; bytes that choose nothing are skipped):
//   0x01 k m     key k % 11 of Left, Right, Up, Down, Home, End, PageUp, PageDown, Backspace,
//                Delete, Enter, with Shift when m & 1 and Ctrl when m & 2
//   0x02 i       one key typing sample character i: several code units, combining or
//                right-to-left
//   0x03 x y     click;  0x04 x y  Shift+click;  0x05 x y  double click;  0x06 x y  triple click
//   0x07 x y x y drag from one point to the other
//   0x08 d       wheel of (d as a signed byte) * 8 eighths of a degree, at the view's centre
//   0x09 i       compose sample i;  0x0b i  commit sample i;  0x0c  cancel the composition
//   0x0e n ...   paste the next n bytes read as UTF-8
//   0x0f x y n ... drop the next n bytes read as UTF-8
//   0x10 undo;  0x11 redo;  0x12 select all
//   0x13 w h     resize to 120 + 2w by 40 + h pixels
//   0x14 n       set a drill text of 16n characters;  0x15 n  type a drill text of n characters
[[nodiscard]] std::vector<EditAction> decodeActions(std::span<const std::uint8_t> bytes);

}  // namespace tapwise::fuzz
