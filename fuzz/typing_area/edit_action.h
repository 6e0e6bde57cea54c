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

// A point of the text, not of the view: a typed position and an offset from where the cursor
// would stand there. Each edit maps it through its own view (see text_point.h), so the two can
// scroll differently and still be clicked at the same place of the text.
struct TextPoint {
    // Below 128: the position is `place / 127` of the way through the text. From 128: it is
    // the cursor's position plus `place - 192`. Either is clamped to the text.
    std::uint8_t place = 0;
    // High four bits: pixels right of the cursor's x, (n - 6) * 6; low four bits: how far down
    // the cursor's line, in sixteenths of its height.
    std::uint8_t offset = 0;
};

struct EditAction {
    enum class Kind {
        Type,               // one key press that carries `text` (one or more characters)
        Key,                // `key` with `modifiers`: arrows, Home, End, pages, Backspace...
        Click,              // at `at`, with `modifiers` (Shift extends the selection)
        DoubleClick,        // at `at`
        TripleClick,        // at `at`
        Drag,               // press at `at`, move to `to` and release there
        Wheel,              // `amount` eighths of a degree, at the view's centre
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
    TextPoint at;
    TextPoint to;
    int amount = 0;
    int height = 0;
};

// Whether `action` is Page Up or Page Down, with or without Shift: the keys that page the view,
// whose rule is the typing area's own.
[[nodiscard]] bool pagesTheView(const EditAction& action);

// A short human-readable account of the action, with characters outside printable ASCII
// written as \u{...}.
[[nodiscard]] QString describe(const EditAction& action);

// Reads bytes as actions. A byte from 0x20 to 0x7e types itself and 0x0a presses Enter; the
// other bytes choose an action and the bytes after it give its details (missing bytes read as
// 0; bytes that choose nothing are skipped). A point p is two bytes (see TextPoint):
//   0x01 k m     key k % 15 of Left, Right, Up, Down, Home, End, PageUp, PageDown, Backspace,
//                Delete, Enter, Left, Right, Backspace, Delete, with Shift when m & 1 and Ctrl
//                when m & 2 (the second four always with Ctrl: moves and deletions by words)
//   0x02 i       one key typing sample character i: several code units, combining or
//                right-to-left
//   0x03 p       click;  0x04 p  Shift+click;  0x05 p  double click;  0x06 p  triple click
//   0x07 p p     drag from one point to the other (from the selection: drag and drop it)
//   0x08 d       wheel of (d as a signed byte) * 8 eighths of a degree, at the view's centre
//   0x09 i       compose sample i;  0x0b i  commit sample i;  0x0c  cancel the composition
//   0x0e n ...   paste the next n bytes read as UTF-8
//   0x0f p n ... drop the next n bytes read as UTF-8
//   0x10 undo;  0x11 redo;  0x12 select all
//   0x13 w h     resize to 120 + 2w by 40 + h pixels
//   0x14 n       set a drill text of 16n characters;  0x15 n  type a drill text of n characters,
//                a key press a character
//   0x16 n s     a burst: 8n + 8 bytes made by the generator x = x * 1103515245 + 12345 from
//                x = s + 1, each byte (x >> 16) % 128, read as above (bursts within skipped)
[[nodiscard]] std::vector<EditAction> decodeActions(std::span<const std::uint8_t> bytes);

}  // namespace tapwise::fuzz
