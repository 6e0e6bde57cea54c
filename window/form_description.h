// SPDX-License-Identifier: MIT
// The window's 93 controls as data: one row per control, in creation order, which is also the
// painting order (each lies over those before it). The thirty keys come from their row's place
// and column; every other control has a row of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colors.h"
#include "key_labels.h"
#include "shape.h"

namespace tapwise {

enum class ControlKind : std::uint8_t {
    Shape,     // a figure (Shape)
    Label,     // a text on its own colour (ColorLabel)
    Edit,      // a single-line text field without a border (QLineEdit)
    RichEdit,  // the multi-line typing area (TypingArea)
    Button,    // a push button (QPushButton)
    Image,     // a picture (QLabel)
};

// Where a label's caption stands.
enum class TextLayout : std::uint8_t { TopLeft, TopCentre, Centre };

// The handler a control's event goes to: clicks for labels and buttons, typed characters for
// the typing area.
enum class Event : std::uint8_t {
    None,
    KeyClick,
    edtTextKeyPress,
    btnStartClick,
    btnResetClick,
    Button1Click,
};

// A place and size in pixels of the window's client area.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The font height of the window, which every control has unless it names its own: the height of
// the characters in pixels, internal leading not counted, given as a negative number.
inline constexpr int kWindowFontHeight = -11;

struct ControlRow {
    std::string_view name;  // the object name
    ControlKind kind = ControlKind::Shape;
    Place place;
    Color color = clWhite;  // a shape's brush, a label's background, a text field's background
    ShapeKind shape = ShapeKind::stRectangle;
    std::string_view text{};  // a label's or button's caption, a text field's text, a picture
    std::string_view hint{};  // shown while the mouse rests on the control
    // What a screen reader calls the control, where neither its caption nor a caption tied to it
    // names it.
    std::string_view accessibleName{};
    // What a screen reader tells about the control after its name (a key's finger).
    std::string_view accessibleDescription{};
    // The keyboard row of a key ("home row"), which its description names after the finger.
    std::string_view keyRow{};
    // The control a caption names for a screen reader (its buddy).
    std::string_view buddy{};
    int fontHeight = kWindowFontHeight;
    bool underline = false;
    TextLayout layout = TextLayout::TopLeft;
    bool autoSize = false;  // a label whose size follows its caption in the font it has here
    bool readOnly = false;
    bool handCursor = false;
    int tabOrder = -1;  // the place among the tab stops; -1 for controls that take no focus
    Event event = Event::None;
};

// The picture of the banner, a Qt resource.
inline constexpr std::string_view kBannerPicture = ":/Image1";

namespace form_detail {

// One key of a keyboard row: its caption and the names of its label and of its rounded square.
struct Key {
    std::string_view caption;
    std::string_view label;
    std::string_view shape;
    bool homeMarker = false;  // F and J carry an underline that fingers find by sight
};

struct KeyRow {
    std::string_view name;  // as a screen reader is told it, "home row"
    int shapeTop = 0;
    int firstShapeLeft = 0;
    std::array<Key, 10> keys;
};

inline constexpr int kKeyPitch = 40;   // from one key's square to the next one's
inline constexpr int kKeySide = 33;    // a key's square
inline constexpr int kLabelInset = 4;  // the margin of finger colour around a key label
inline constexpr int kLabelSide = 25;  // a key label
inline constexpr int kKeyFontHeight = -19;

// The rows in creation order: the home row, the bottom row, the top row.
inline constexpr std::array<KeyRow, 3> kKeyRows{{
    {"home row",
     48,
     16,
     {{{"A", "lblA", "Shape1"},
       {"S", "lblS", "Shape2"},
       {"D", "lblD", "Shape3"},
       {"F", "lblF", "Shape4", true},
       {"G", "lblG", "Shape5"},
       {"H", "lblH", "Shape6"},
       {"J", "lblJ", "Shape7", true},
       {"K", "lblK", "Shape8"},
       {"L", "lblL", "Shape9"},
       {";", "lblSemi", "Shape10"}}}},
    {"bottom row",
     88,
     32,
     {{{"Z", "lblZ", "Shape12"},
       {"X", "lblX", "Shape13"},
       {"C", "lblC", "Shape14"},
       {"V", "lblV", "Shape15"},
       {"B", "lblB", "Shape16"},
       {"N", "lblN", "Shape17"},
       {"M", "lblM", "Shape18"},
       {",", "lblComa", "Shape19"},
       {".", "lblFst", "Shape20"},
       {"/", "lblSlash", "Shape21"}}}},
    {"top row",
     8,
     8,
     {{{"Q", "lblQ", "Shape22"},
       {"W", "lblW", "Shape23"},
       {"E", "lblE", "Shape24"},
       {"R", "lblR", "Shape25"},
       {"T", "lblT", "Shape26"},
       {"Y", "lblY", "Shape27"},
       {"U", "lblU", "Shape28"},
       {"I", "lblI", "Shape29"},
       {"O", "lblO", "Shape30"},
       {"P", "lblP", "Shape31"}}}},
}};

// The finger of a key depends on its column alone (0 to 9): the little fingers take the outer
// columns, then ring, middle, and the index fingers the four in the middle.
constexpr Color fingerColor(std::size_t column) {
    constexpr std::array<Color, 10> kFingers{
        kLittleFinger, kRingFinger,  kMiddleFinger, kIndexFinger, kIndexFinger,
        kIndexFinger,  kIndexFinger, kMiddleFinger, kRingFinger,  kLittleFinger};
    return kFingers.at(column);
}

// The finger that strikes the key of a column (0 to 9), as a screen reader names it: columns 0 to
// 4 belong to the left hand, 5 to 9 to the right.
constexpr std::string_view fingerName(std::size_t column) {
    constexpr std::array<std::string_view, 10> kFingers{
        "Left little finger", "Left ring finger",   "Left middle finger", "Left index finger",
        "Left index finger",  "Right index finger", "Right index finger", "Right middle finger",
        "Right ring finger",  "Right little finger"};
    return kFingers.at(column);
}

// A legend row: colour square, white frame and text field, 24 pixels below the one before.
constexpr int legendTop(int row) { return 8 + 24 * row; }

inline constexpr std::size_t kOtherCount = 33;

// Every control that is not one of the thirty keys, in creation order.
inline constexpr std::array<ControlRow, kOtherCount> kOtherControls{{
    // The space bar: a silver rounded bar with its label inside.
    {.name = "Shape34",
     .place = {112, 128, 193, 33},
     .color = clSilver,
     .shape = ShapeKind::stRoundRect,
     .handCursor = true},
    // The frames of the typing area, the word display and the two figures.
    {.name = "Shape35", .place = {8, 216, 417, 161}},
    {.name = "Shape36", .place = {112, 176, 193, 33}},
    {.name = "Shape37", .place = {456, 232, 113, 33}},
    {.name = "Shape38", .place = {456, 288, 113, 33}},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .place = {118, 132, 181, 25},
     .text = kSpaceBarCaption,
     .accessibleDescription = "Thumb",
     .keyRow = "below the bottom row",
     .layout = TextLayout::Centre,
     .handCursor = true,
     .event = Event::KeyClick},
    // The finger legend: five colour squares, then five white frames.
    {.name = "Shape11",
     .place = {456, legendTop(0), 17, 17},
     .color = kLittleFinger,
     .shape = ShapeKind::stRoundSquare},
    {.name = "Shape32",
     .place = {456, legendTop(1), 17, 17},
     .color = kRingFinger,
     .shape = ShapeKind::stRoundSquare},
    {.name = "Shape33",
     .place = {456, legendTop(2), 17, 17},
     .color = kMiddleFinger,
     .shape = ShapeKind::stRoundSquare},
    {.name = "Shape39",
     .place = {456, legendTop(3), 17, 17},
     .color = kIndexFinger,
     .shape = ShapeKind::stRoundSquare},
    {.name = "Shape40",
     .place = {456, legendTop(4), 17, 17},
     .color = kThumb,
     .shape = ShapeKind::stRoundRect,
     .handCursor = true},
    {.name = "Shape41", .place = {480, legendTop(0), 89, 17}},
    {.name = "Shape42", .place = {480, legendTop(1), 89, 17}},
    {.name = "Shape43", .place = {480, legendTop(2), 89, 17}},
    {.name = "Shape44", .place = {480, legendTop(3), 89, 17}},
    {.name = "Shape45", .place = {480, legendTop(4), 89, 17}},
    // The captions over the two figures.
    {.name = "Label2",
     .kind = ControlKind::Label,
     .place = {456, 216, 62, 13},
     .color = clBtnFace,
     .text = "Speed (wpm)",
     .buddy = "edtSpd",
     .autoSize = true},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .place = {456, 272, 36, 13},
     .color = clBtnFace,
     .text = "Acc (%)",
     .buddy = "edtAcc",
     .autoSize = true},
    // The separator lines: vertical between keyboard and legend, horizontal under the keyboard.
    {.name = "Shape46", .place = {440, 0, 1, 383}},
    {.name = "Shape47", .place = {0, 168, 441, 1}},
    {.name = "Image1",
     .kind = ControlKind::Image,
     .place = {336, 144, 232, 56},
     .color = clBtnFace,
     .text = kBannerPicture,
     .hint = "Tapwise, the touch-typing trainer",
     .accessibleName = "Tapwise"},
    // The controls that take the focus, in tab order.
    {.name = "edtText",
     .kind = ControlKind::RichEdit,
     .place = {16, 224, 401, 145},
     .color = clWindow,
     .accessibleName = "Typing area",
     .fontHeight = -16,
     .tabOrder = 0,
     .event = Event::edtTextKeyPress},
    {.name = "edtWord",
     .kind = ControlKind::Edit,
     .place = {118, 180, 179, 25},
     .color = clWindow,
     .accessibleName = "Drill word",
     .fontHeight = -19,
     .readOnly = true,
     .tabOrder = 1},
    {.name = "btnStart",
     .kind = ControlKind::Button,
     .place = {8, 176, 97, 33},
     .color = clBtnFace,
     .text = "Start",
     .tabOrder = 2,
     .event = Event::btnStartClick},
    {.name = "btnReset",
     .kind = ControlKind::Button,
     .place = {8, 128, 97, 33},
     .color = clBtnFace,
     .text = "Reset",
     .tabOrder = 3,
     .event = Event::btnResetClick},
    {.name = "edtSpd",
     .kind = ControlKind::Edit,
     .place = {462, 240, 99, 17},
     .color = clWindow,
     .fontHeight = -16,
     .readOnly = true,
     .tabOrder = 4},
    {.name = "edtAcc",
     .kind = ControlKind::Edit,
     .place = {464, 296, 89, 21},
     .color = clWindow,
     .fontHeight = -16,
     .readOnly = true,
     .tabOrder = 5},
    {.name = "Edit1",
     .kind = ControlKind::Edit,
     .place = {486, legendTop(0) + 2, 75, 13},
     .color = clWindow,
     .text = "Little Finger",
     .accessibleName = "Little Finger",
     .tabOrder = 6},
    {.name = "Edit2",
     .kind = ControlKind::Edit,
     .place = {486, legendTop(1) + 2, 75, 13},
     .color = clWindow,
     .text = "Ring Finger",
     .accessibleName = "Ring Finger",
     .tabOrder = 7},
    {.name = "Edit3",
     .kind = ControlKind::Edit,
     .place = {486, legendTop(2) + 2, 75, 13},
     .color = clWindow,
     .text = "Middle Finger",
     .accessibleName = "Middle Finger",
     .tabOrder = 8},
    {.name = "Edit4",
     .kind = ControlKind::Edit,
     .place = {486, legendTop(3) + 2, 75, 13},
     .color = clWindow,
     .text = "Index Finger",
     .accessibleName = "Index Finger",
     .tabOrder = 9},
    {.name = "Edit5",
     .kind = ControlKind::Edit,
     .place = {486, legendTop(4) + 2, 75, 13},
     .color = clWindow,
     .text = "Thumb Finger",
     .accessibleName = "Thumb Finger",
     .tabOrder = 10},
    {.name = "Button1",
     .kind = ControlKind::Button,
     .place = {456, 344, 113, 33},
     .color = clBtnFace,
     .text = "Exit",
     .tabOrder = 11,
     .event = Event::Button1Click},
}};

constexpr auto buildControls() {
    // A shape and a label for each of the 30 keys, then the other controls.
    std::array<ControlRow, std::size_t{2} * 30 + kOtherCount> controls{};
    std::size_t next = 0;
    for (const KeyRow& row : kKeyRows) {
        for (std::size_t column = 0; column < row.keys.size(); ++column) {
            const Key& key = row.keys.at(column);
            const int left = row.firstShapeLeft + kKeyPitch * static_cast<int>(column);
            controls.at(next++) = {.name = key.shape,
                                   .place = {left, row.shapeTop, kKeySide, kKeySide},
                                   .color = fingerColor(column),
                                   .shape = ShapeKind::stRoundSquare};
            controls.at(next++) = {
                .name = key.label,
                .kind = ControlKind::Label,
                .place = {left + kLabelInset, row.shapeTop + kLabelInset, kLabelSide, kLabelSide},
                .text = key.caption,
                .accessibleDescription = fingerName(column),
                .keyRow = row.name,
                .fontHeight = kKeyFontHeight,
                .underline = key.homeMarker,
                .layout = TextLayout::TopCentre,
                .handCursor = true,
                .event = Event::KeyClick};
        }
    }
    for (const ControlRow& control : kOtherControls) controls.at(next++) = control;
    return controls;
}

constexpr bool namesAreUnique(const auto& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (controls.at(i).name == controls.at(j).name) return false;
        }
    }
    return true;
}

}  // namespace form_detail

// All 93 controls, in creation order.
inline constexpr auto kControls = form_detail::buildControls();
static_assert(kControls.size() == 93);
static_assert(form_detail::namesAreUnique(kControls));

// The client area's size when the window opens: the controls reach x 569 and y 383, and the
// window keeps the margin right of and below them that its 590 x 420 outer size had within a
// classic frame (4-pixel borders and a 19-pixel title bar).
inline constexpr int kClientWidth = 590 - 2 * 4;
inline constexpr int kClientHeight = 420 - 2 * 4 - 19;

}  // namespace tapwise
