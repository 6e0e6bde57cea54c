// SPDX-License-Identifier: MIT
// The built window against its description: all 93 controls with their kind, place, size,
// colour, font, tab order, text and cursor, their stacking order, and the window's own frame.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "Unit1.h"
#include "color_label.h"
#include "controls.h"
#include "manual_tick.h"
#include "shape.h"
#include "typing_area.h"

using tapwise::TForm1;
using tapwise::TypingArea;
using tapwise::testing::control;
using tapwise::testing::ManualTick;

namespace {

// Colours as 0x00BBGGRR, typed from the description.
constexpr quint32 kLittle = 0x4080FF;
// The low byte is red, so 0x400080 means red 80, green 00, blue 40. Typed in the usual RGB order,
// red and blue would change places.
constexpr quint32 kRing = 0x400080;
constexpr quint32 kMiddle = 0x008000;
constexpr quint32 kIndex = 0xFF8080;
constexpr quint32 kSilver = 0xC0C0C0;
constexpr quint32 kWhite = 0xFFFFFF;
// With blue in the high byte, this is full blue and not red.
constexpr quint32 kBlue = 0xFF0000;
// This value is compared as it stands with what a label reports as its colour, so Label2 and
// Label3 must report 0x8000000F itself and not the RGB colour the desktop currently gives it.
constexpr quint32 kFace = 0x8000000F;    // the desktop's face colour
// It is never compared with a widget's colour. It sends a row to the branch that checks the
// widget's palette against the application's.
constexpr quint32 kWindow = 0x80000005;  // the desktop's text-field background
// The buttons and the banner carry this value. For them the test checks no colour on the widget,
// only that the row really says kNone.
constexpr quint32 kNone = 0xFFFFFFFF;    // the control has no colour of its own

// One expected control. The same table feeds the check of each control, the creation order and the
// focus checks, so a row's position matters as much as its values.
struct Row {
    const char* name;
    const char* kind;
    // In pixels, relative to the parent widget, as QWidget::pos() reports them.
    int left, top, width, height;
    // What it is checked against depends on the widget: the brush of a shape, the background of a
    // label, the palette role of a text field.
    quint32 colour;
    int fontHeight;  // negative pixels
    // Position among the tab stops counted from edtText, which is 0; -1 marks a control that Tab
    // must not reach.
    int tabOrder;
    const char* text;
    // Besides the pointing-hand cursor, this decides the alignment expected of a label: top and
    // centred with the hand, top and left without it, Label1 apart.
    bool hand;
    // Looked at for QLineEdit rows only; for other kinds the value has no effect.
    bool readOnly;
    bool underline;
    // When set, width and height in the row are not compared, because the size depends on the font
    // in use.
    bool autoSize;
};

// Full class names as the meta-object gives them, namespace included. A widget of a derived class
// would report its own name and not match.
constexpr const char* kShape = "tapwise::Shape";
constexpr const char* kLabel = "tapwise::ColorLabel";
constexpr const char* kEdit = "QLineEdit";
constexpr const char* kRich = "tapwise::TypingArea";
constexpr const char* kButton = "QPushButton";
constexpr const char* kImage = "tapwise::Banner";

// In creation order. F and J are blue: creating the window has activated their keys.
const Row kRows[] = {
    // clang-format off
    {"Shape1",   kShape,  16, 48, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblA",     kLabel,  20, 52, 25, 25, kWhite,  -19, -1, "A", true,  false, false, false},
    {"Shape2",   kShape,  56, 48, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblS",     kLabel,  60, 52, 25, 25, kWhite,  -19, -1, "S", true,  false, false, false},
    {"Shape3",   kShape,  96, 48, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblD",     kLabel, 100, 52, 25, 25, kWhite,  -19, -1, "D", true,  false, false, false},
    {"Shape4",   kShape, 136, 48, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblF",     kLabel, 140, 52, 25, 25, kBlue,   -19, -1, "F", true,  false, true,  false},
    {"Shape5",   kShape, 176, 48, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblG",     kLabel, 180, 52, 25, 25, kWhite,  -19, -1, "G", true,  false, false, false},
    {"Shape6",   kShape, 216, 48, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblH",     kLabel, 220, 52, 25, 25, kWhite,  -19, -1, "H", true,  false, false, false},
    {"Shape7",   kShape, 256, 48, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblJ",     kLabel, 260, 52, 25, 25, kBlue,   -19, -1, "J", true,  false, true,  false},
    {"Shape8",   kShape, 296, 48, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblK",     kLabel, 300, 52, 25, 25, kWhite,  -19, -1, "K", true,  false, false, false},
    {"Shape9",   kShape, 336, 48, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblL",     kLabel, 340, 52, 25, 25, kWhite,  -19, -1, "L", true,  false, false, false},
    {"Shape10",  kShape, 376, 48, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblSemi",  kLabel, 380, 52, 25, 25, kWhite,  -19, -1, ";", true,  false, false, false},

    {"Shape12",  kShape,  32, 88, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblZ",     kLabel,  36, 92, 25, 25, kWhite,  -19, -1, "Z", true,  false, false, false},
    {"Shape13",  kShape,  72, 88, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblX",     kLabel,  76, 92, 25, 25, kWhite,  -19, -1, "X", true,  false, false, false},
    {"Shape14",  kShape, 112, 88, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblC",     kLabel, 116, 92, 25, 25, kWhite,  -19, -1, "C", true,  false, false, false},
    {"Shape15",  kShape, 152, 88, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblV",     kLabel, 156, 92, 25, 25, kWhite,  -19, -1, "V", true,  false, false, false},
    {"Shape16",  kShape, 192, 88, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblB",     kLabel, 196, 92, 25, 25, kWhite,  -19, -1, "B", true,  false, false, false},
    {"Shape17",  kShape, 232, 88, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblN",     kLabel, 236, 92, 25, 25, kWhite,  -19, -1, "N", true,  false, false, false},
    {"Shape18",  kShape, 272, 88, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblM",     kLabel, 276, 92, 25, 25, kWhite,  -19, -1, "M", true,  false, false, false},
    {"Shape19",  kShape, 312, 88, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblComa",  kLabel, 316, 92, 25, 25, kWhite,  -19, -1, ",", true,  false, false, false},
    {"Shape20",  kShape, 352, 88, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblFst",   kLabel, 356, 92, 25, 25, kWhite,  -19, -1, ".", true,  false, false, false},
    {"Shape21",  kShape, 392, 88, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblSlash", kLabel, 396, 92, 25, 25, kWhite,  -19, -1, "/", true,  false, false, false},

    {"Shape22",  kShape,   8,  8, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblQ",     kLabel,  12, 12, 25, 25, kWhite,  -19, -1, "Q", true,  false, false, false},
    {"Shape23",  kShape,  48,  8, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblW",     kLabel,  52, 12, 25, 25, kWhite,  -19, -1, "W", true,  false, false, false},
    {"Shape24",  kShape,  88,  8, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblE",     kLabel,  92, 12, 25, 25, kWhite,  -19, -1, "E", true,  false, false, false},
    {"Shape25",  kShape, 128,  8, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblR",     kLabel, 132, 12, 25, 25, kWhite,  -19, -1, "R", true,  false, false, false},
    {"Shape26",  kShape, 168,  8, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblT",     kLabel, 172, 12, 25, 25, kWhite,  -19, -1, "T", true,  false, false, false},
    {"Shape27",  kShape, 208,  8, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblY",     kLabel, 212, 12, 25, 25, kWhite,  -19, -1, "Y", true,  false, false, false},
    {"Shape28",  kShape, 248,  8, 33, 33, kIndex,  -11, -1, "",  false, false, false, false},
    {"lblU",     kLabel, 252, 12, 25, 25, kWhite,  -19, -1, "U", true,  false, false, false},
    {"Shape29",  kShape, 288,  8, 33, 33, kMiddle, -11, -1, "",  false, false, false, false},
    {"lblI",     kLabel, 292, 12, 25, 25, kWhite,  -19, -1, "I", true,  false, false, false},
    {"Shape30",  kShape, 328,  8, 33, 33, kRing,   -11, -1, "",  false, false, false, false},
    {"lblO",     kLabel, 332, 12, 25, 25, kWhite,  -19, -1, "O", true,  false, false, false},
    {"Shape31",  kShape, 368,  8, 33, 33, kLittle, -11, -1, "",  false, false, false, false},
    {"lblP",     kLabel, 372, 12, 25, 25, kWhite,  -19, -1, "P", true,  false, false, false},

    {"Shape34",  kShape, 112, 128, 193,  33, kSilver, -11, -1, "", true,  false, false, false},
    {"Shape35",  kShape,   8, 216, 417, 161, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape36",  kShape, 112, 176, 193,  33, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape37",  kShape, 456, 232, 113,  33, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape38",  kShape, 456, 288, 113,  33, kWhite,  -11, -1, "", false, false, false, false},
    {"Label1",   kLabel, 118, 132, 181,  25, kWhite,  -11, -1, "Space Bar", true, false, false, false},
    {"Shape11",  kShape, 456,   8,  17,  17, kLittle, -11, -1, "", false, false, false, false},
    {"Shape32",  kShape, 456,  32,  17,  17, kRing,   -11, -1, "", false, false, false, false},
    {"Shape33",  kShape, 456,  56,  17,  17, kMiddle, -11, -1, "", false, false, false, false},
    {"Shape39",  kShape, 456,  80,  17,  17, kIndex,  -11, -1, "", false, false, false, false},
    {"Shape40",  kShape, 456, 104,  17,  17, kSilver, -11, -1, "", true,  false, false, false},
    {"Shape41",  kShape, 480,   8,  89,  17, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape42",  kShape, 480,  32,  89,  17, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape43",  kShape, 480,  56,  89,  17, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape44",  kShape, 480,  80,  89,  17, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape45",  kShape, 480, 104,  89,  17, kWhite,  -11, -1, "", false, false, false, false},
    {"Label2",   kLabel, 456, 216,  62,  13, kFace,   -11, -1, "Speed (wpm)", false, false, false, true},
    {"Label3",   kLabel, 456, 272,  36,  13, kFace,   -11, -1, "Acc (%)", false, false, false, true},
    {"Shape46",  kShape, 440,   0,   1, 383, kWhite,  -11, -1, "", false, false, false, false},
    {"Shape47",  kShape,   0, 168, 441,   1, kWhite,  -11, -1, "", false, false, false, false},
    {"Image1",   kImage, 336, 144, 232,  56, kNone,   -11, -1, "", false, false, false, false},

    {"edtText",  kRich,   16, 224, 401, 145, kWindow, -16,  0, "", false, false, false, false},
    {"edtWord",  kEdit,  118, 180, 179,  25, kWindow, -19,  1, "", false, true,  false, false},
    {"btnStart", kButton,  8, 176,  97,  33, kNone,   -11,  2, "Start", false, false, false, false},
    {"btnReset", kButton,  8, 128,  97,  33, kNone,   -11,  3, "Reset", false, false, false, false},
    {"edtSpd",   kEdit,  462, 240,  99,  17, kWindow, -16,  4, "", false, true,  false, false},
    {"edtAcc",   kEdit,  464, 296,  89,  21, kWindow, -16,  5, "", false, true,  false, false},
    {"Edit1",    kEdit,  486,  10,  75,  13, kWindow, -11,  6, "Little Finger", false, false, false, false},
    {"Edit2",    kEdit,  486,  34,  75,  13, kWindow, -11,  7, "Ring Finger", false, false, false, false},
    {"Edit3",    kEdit,  486,  58,  75,  13, kWindow, -11,  8, "Middle Finger", false, false, false, false},
    {"Edit4",    kEdit,  486,  82,  75,  13, kWindow, -11,  9, "Index Finger", false, false, false, false},
    {"Edit5",    kEdit,  486, 106,  75,  13, kWindow, -11, 10, "Thumb Finger", false, false, false, false},
    {"Button1",  kButton, 456, 344, 113, 33, kNone,   -11, 11, "Exit", false, false, false, false},
    // clang-format on
};

// Compares the text of the names and returns the first match, so names in the table must be
// unique: a second row with the same name would never be examined. The pointer leads into the
// static table and stays valid for the whole run.
const Row* rowNamed(const QByteArray& name) {
    for (const Row& row : kRows) {
        if (name == row.name) return &row;
    }
    // Reached only for a name outside the table. The one caller takes its names from kRows and
    // dereferences the result without a check.
    return nullptr;
}

// The tab stops in the order Tab visits them, starting at `first`.
QStringList tabCycle(QWidget* first) {
    // Qt's focus chain is a ring that also holds widgets Tab skips, so the walk visits each link
    // and keeps only the enabled ones that accept Tab focus. It ends on coming back to the start;
    // testing at the bottom of the loop lets the first widget be looked at before it is compared
    // with itself.
    QStringList names;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled()) {
            names.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return names;
}

// What the control shows as its text or caption.
QString textOf(const QWidget* widget) {
    // The banner also takes this branch, since it is a QLabel, and a label that shows a picture
    // has an empty text.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (const auto* area = qobject_cast<const TypingArea*>(widget)) return area->typedText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    // Shapes end here. A null QString compares equal to the empty text in their rows.
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test, apart from the special names: init and cleanup
// surround every test, and a slot ending in _data supplies the rows for the test it is named
// after. Each test starts from a newly built form, so scrolling, resizing or moving the focus in
// one cannot affect the next.
class ControlsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each data row as well as each plain test, so the check of the controls builds
    // one form per table row.
    void init() { form_ = std::make_unique<TForm1>(tick_); }
    // Destroys the form before the next init builds another. Left to the assignment in init, the
    // new form would be constructed while the old one still existed.
    void cleanup() { form_.reset(); }

    void hasEveryControlAsDescribed_data();
    void hasEveryControlAsDescribed();
    void createsTheControlsInOrder();
    void visitsTheTabStopsInTabOrder();
    void controlsWithoutTabOrderTakeNoFocus();
    void buttonsAreNeitherDefaultNorCancel();
    void bannerShowsItsPictureAndHint();
    void windowHasItsCaptionAndFrame();
    void opensCentredAtItsClientSize();
    void scrollsWhenSmallerThanItsControls_data();
    void scrollsWhenSmallerThanItsControls();
    void usesAnInstalledSansSerifFace();
    void isTheGlobalForm();

  private:
    // Declared before form_ because members are destroyed in reverse order: the form, which is
    // built from this object, goes first. One instance serves all the tests.
    ManualTick tick_;
    // Null outside the span between init and cleanup.
    std::unique_ptr<TForm1> form_;
};

// Only the name goes through Qt's data table; the test looks the full row up again. The name is
// also the row's tag, so a failure names the control and a single one can be run, for example
// hasEveryControlAsDescribed:lblA.
void ControlsTest::hasEveryControlAsDescribed_data() {
    QTest::addColumn<QByteArray>("name");
    for (const Row& row : kRows) QTest::newRow(row.name) << QByteArray(row.name);
}

// Checks one control against its row. The checks stop at the first failure, since each macro
// returns from the function, so later ones may rely on earlier ones. A control that the table
// lacks goes unnoticed here; createsTheControlsInOrder finds it.
void ControlsTest::hasEveryControlAsDescribed() {
    QFETCH(QByteArray, name);
    const Row& row = *rowNamed(name);
    QWidget* widget = control(*form_, row.name);
    // Returns on null, which keeps the following lines from dereferencing it, and prints the name
    // of the control.
    QVERIFY2(widget != nullptr, row.name);

    // For two C strings QCOMPARE compares the text, not the pointers.
    QCOMPARE(widget->metaObject()->className(), row.kind);
    QCOMPARE(widget->pos(), QPoint(row.left, row.top));
    if (row.autoSize) {
        // The size follows the caption in the face used here.
        QCOMPARE(widget->size(), widget->sizeHint());
        // The size hint alone could agree with a label too narrow for its caption, so the width of
        // the text is measured as well.
        QVERIFY(widget->fontMetrics().horizontalAdvance(textOf(widget)) <= widget->width());
    } else {
        QCOMPARE(widget->size(), QSize(row.width, row.height));
    }
    // Asks whether the control would show once the form does, so the form need not be on screen.
    // isVisible() would be false for every child of a hidden window.
    QVERIFY(widget->isVisibleTo(form_.get()));
    QVERIFY(widget->isEnabled());

    if (auto* shape = qobject_cast<tapwise::Shape*>(widget)) {
        QCOMPARE(shape->brushColor(), row.colour);
    } else if (auto* label = qobject_cast<tapwise::ColorLabel*>(widget)) {
        QCOMPARE(label->color(), row.colour);
        // A child widget paints no background of its own unless this is set; the colour could be
        // stored correctly and still not appear.
        QVERIFY(label->autoFillBackground());
    } else if (row.colour == kWindow) {
        // In a scroll area the text background is painted by the viewport, so that is the widget
        // whose role and palette count.
        const QWidget* surface = widget;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) surface = area->viewport();
        QCOMPARE(surface->backgroundRole(), QPalette::Base);
        // Compared with the application's palette and not with a fixed colour, so the check holds
        // under any desktop theme.
        QCOMPARE(surface->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    } else {
        // Guards the table: a colour given to a kind of control that none of the branches above
        // can check fails here and is not silently ignored.
        QCOMPARE(row.colour, kNone);
    }

    // A row height of -19 expects 19 pixels. A font set in points reports a pixel size of -1 and
    // fails.
    QCOMPARE(widget->font().pixelSize(), -row.fontHeight);
    QCOMPARE(widget->font().underline(), row.underline);
    QCOMPARE(widget->font().bold(), false);
    QCOMPARE(widget->font().italic(), false);

    // Starting the walk at edtText makes the list index equal to the tab order.
    const QStringList tabStops = tabCycle(control(*form_, "edtText"));
    // indexOf gives -1 for a name not in the list, which is just what rows without a tab order
    // hold. Button1 must come out at 11; one extra tab stop ahead of it would make that 12.
    QCOMPARE(tabStops.indexOf(widget->objectName()), row.tabOrder);

    QCOMPARE(textOf(widget), QString::fromUtf8(row.text));
    // Text fields keep their own text cursor; the rest show the arrow unless they show the hand.
    const Qt::CursorShape cursor = row.hand                        ? Qt::PointingHandCursor
                                   : QByteArray(row.kind) == kEdit ? Qt::IBeamCursor
                                                                   : Qt::ArrowCursor;
    // For edtText this reads the cursor of the widget itself, where the arrow is expected; a
    // viewport's own cursor is not looked at.
    QCOMPARE(widget->cursor().shape(), cursor);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QCOMPARE(edit->isReadOnly(), row.readOnly);
        QCOMPARE(edit->hasFrame(), false);
        // The mask drops the vertical part of the alignment, which is left unchecked.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }
    if (auto* label = qobject_cast<tapwise::ColorLabel*>(widget)) {
        // Label1 has the hand cursor too, but is centred both ways, so its name is tested before
        // the cursor flag.
        const Qt::Alignment expected = QByteArray(row.name) == "Label1"
                                           ? Qt::Alignment(Qt::AlignCenter)
                                       : row.hand ? (Qt::AlignTop | Qt::AlignHCenter)
                                                  : (Qt::AlignTop | Qt::AlignLeft);
        QCOMPARE(label->alignment(), expected);
    }
}

// Compares whole lists, so a missing, extra, renamed or misplaced child of the surface fails.
void ControlsTest::createsTheControlsInOrder() {
    // The order is visible on screen: Shape1 covers x 16 to 48 and lblA lies inside it with 4
    // pixels to spare on each side. Were the shape created after the label, it would hide the
    // letter.
    QStringList expected;
    for (const Row& row : kRows) expected.append(QString::fromLatin1(row.name));
    // The controls sit on an inner surface, not directly on the form, and any one of them leads to
    // it.
    QWidget* canvas = control(*form_, "lblA")->parentWidget();
    QStringList created;
    for (QObject* child : canvas->children()) {
        // Skips children that are not widgets, such as layouts or timers, which have no place in
        // the stacking.
        if (child->isWidgetType()) created.append(child->objectName());
    }
    // Later children paint over earlier ones, so this is also the stacking order.
    QCOMPARE(created, expected);
}

// Sends real key presses, where the table check only reads the focus chain. It therefore also
// shows that the typing area lets Tab move on and does not take it as text.
void ControlsTest::visitsTheTabStopsInTabOrder() {
    form_->show();
    // QApplication::focusWidget() is null while no window of the program is active, and the next
    // line dereferences it.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edtText"));
    // The list ends with edtText to prove that Tab wraps round. An extra stop after Button1 would
    // leave every index in the table check right, yet fail here.
    const QStringList order{"edtWord", "btnStart", "btnReset", "edtSpd", "edtAcc",  "Edit1",
                            "Edit2",   "Edit3",    "Edit4",    "Edit5",  "Button1", "edtText"};
    for (const QString& next : order) {
        // The key goes to the window and from there to whichever widget has the focus, as a key
        // from the keyboard would. Sent to a fixed widget, it would not follow the focus.
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // The focus is back on edtText, so one step backwards must wrap to the last stop.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));
}

// Stricter than the index of -1 in the table check, which would still accept a control that takes
// the focus by a mouse click.
void ControlsTest::controlsWithoutTabOrderTakeNoFocus() {
    for (const Row& row : kRows) {
        if (row.tabOrder >= 0) continue;
        QCOMPARE(control(*form_, row.name)->focusPolicy(), Qt::NoFocus);
    }
}

void ControlsTest::buttonsAreNeitherDefaultNorCancel() {
    for (const char* name : {"btnStart", "btnReset", "Button1"}) {
        auto* button = control<QPushButton>(*form_, name);
        QVERIFY(!button->isDefault());
        // Qt derives a shortcut from an ampersand in the caption, so that "E&xit" would answer to
        // Alt+X. Both the shortcut and the caption are checked, which also rules out a shortcut
        // set directly.
        QVERIFY(button->shortcut().isEmpty());
        QVERIFY(!button->text().contains(u'&'));
    }
}

void ControlsTest::bannerShowsItsPictureAndHint() {
    auto* banner = control<QLabel>(*form_, "Image1");
    // QPixmap::size() counts the picture's own pixels, so the copy for denser screens would give
    // 464 x 112 here.
    QCOMPARE(banner->pixmap().size(), QSize(232, 56));
    // Only the presence of the hint is checked; its wording may change freely.
    QVERIFY(!banner->toolTip().isEmpty());
}

void ControlsTest::windowHasItsCaptionAndFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tapwise - 1.0"));
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Together with the size check below, this means the window can be resized by its edges but
    // offers no maximize button.
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Resizable: nothing pins the size.
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    // The form must keep the desktop's own background colour and not set one.
    QCOMPARE(form_->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));
}

// The expected size follows from the frame: 590 - 2 * 4 = 582 wide, and 420 - 19 - 2 * 4 = 393
// high. That leaves 13 pixels to the right of x 569 and 10 below y 383.
void ControlsTest::opensCentredAtItsClientSize() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The controls reach x 569 and y 383; the window keeps the margin of a 590 x 420 classic
    // frame with 4-pixel borders and a 19-pixel title bar.
    QCOMPARE(form_->size(), QSize(582, 393));
    // The available area leaves out taskbars and panels, so the centre may differ from that of the
    // full screen.
    const QPoint screenCentre = form_->screen()->availableGeometry().center();
    // geometry() excludes the window frame, so the client area is what must be centred. The pixel
    // of tolerance absorbs the rounding of QRect::center() to whole numbers.
    QVERIFY(std::abs(form_->geometry().center().x() - screenCentre.x()) <= 1);
    QVERIFY(std::abs(form_->geometry().center().y() - screenCentre.y()) <= 1);
}

// A bar that appears takes room from the other direction and could call up the second bar. The
// rows for a single bar leave slack against that: 500 is well above the 393 that needs no vertical
// bar, and 700 well above 582.
void ControlsTest::scrollsWhenSmallerThanItsControls_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("as opened") << QSize(582, 393) << false << false;
    QTest::newRow("larger") << QSize(800, 600) << false << false;
    QTest::newRow("narrower") << QSize(400, 500) << true << false;
    QTest::newRow("lower") << QSize(700, 250) << false << true;
    QTest::newRow("smaller") << QSize(300, 200) << true << true;
}

void ControlsTest::scrollsWhenSmallerThanItsControls() {
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    // The scroll bars report themselves visible only while the window is shown, so it has to be on
    // screen before they are read.
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->resize(size);
    auto* scroller = qobject_cast<QScrollArea*>(form_->centralWidget());
    QVERIFY(scroller != nullptr);
    // Resizing and the layout that follows may finish only after events are processed, so these
    // checks poll until they hold or time out.
    QTRY_COMPARE(form_->size(), size);
    QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(scroller->verticalScrollBar()->isVisible(), vertical);
    // Every control keeps its place on the scrolled surface.
    QCOMPARE(control(*form_, "Button1")->geometry(), QRect(456, 344, 113, 33));
    // geometry() is relative to the surface, so the values must not change with the window size or
    // the scroll position. Button1 reaches the right edge at 456 + 113 = 569, and this line the
    // bottom at 383; neither may stretch or shrink with the window.
    QCOMPARE(control(*form_, "Shape46")->geometry(), QRect(440, 0, 1, 383));
    if (horizontal) {
        // The far end must bring the rightmost controls fully into view. With a viewport 400 wide,
        // for instance, the bar has to reach at least 569 - 400 = 169.
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        const QPoint exitRight =
            control(*form_, "Button1")->mapTo(scroller->viewport(), QPoint(113, 0));
        QVERIFY(exitRight.x() <= scroller->viewport()->width());
    }
}

// QFontInfo tells which face the system really picked, whereas QFont::family() would only repeat
// the request. The test therefore needs the face to be available where it runs. The four names
// cover labels, the typing area and a button, at three font sizes.
void ControlsTest::usesAnInstalledSansSerifFace() {
    for (const char* name : {"lblA", "Label1", "edtText", "btnStart"}) {
        const QFontInfo face(control(*form_, name)->font());
        QCOMPARE(face.family(), QStringLiteral("Liberation Sans"));
        QVERIFY(!face.fixedPitch());
    }
}

// Compares addresses. Every test builds a new form, so the global pointer has to be set by each
// construction and not just by the first.
void ControlsTest::isTheGlobalForm() { QCOMPARE(tapwise::Form1, form_.get()); }

// This macro creates a QApplication before the tests run; widgets cannot be constructed without
// one.
QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
