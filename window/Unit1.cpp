// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <exception>

#include "color_label.h"
#include "error_box.h"
#include "form_accessibility.h"
#include "form_builder.h"
#include "form_canvas.h"
#include "form_description.h"
#include "notice_text.h"
#include "spoken_notice.h"
#include "typing_area.h"
#include "typing_area_accessibility.h"

namespace tapwise {

TForm1* Form1 = nullptr;

namespace {

constexpr auto kCaption = "Tapwise - " TAPWISE_VERSION;

std::size_t slotOf(TextControl control) { return static_cast<std::size_t>(control); }

// The size the controls need: up to the right and bottom edges of the farthest ones.
QSize controlsExtent() {
    QSize extent;
    for (const ControlRow& entry : kControls) {
        extent = extent.expandedTo(
            QSize(entry.place.left + entry.place.width, entry.place.top + entry.place.height));
    }
    return extent;
}

}  // namespace

TForm1::TForm1() : trainer_(*this, bootClock_) { setUp(); }

TForm1::TForm1(const TickSource& tick) : trainer_(*this, tick) { setUp(); }

TForm1::~TForm1() {
    hide();
    runHandler([this] { FormDestroy(); });
    emit formDestroyed();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::setUp() {
    Form1 = this;
    // Before any widget exists, since Qt asks for a widget's interface once and keeps it.
    installFormAccessibility();
    installTypingAreaAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // A frame that can be resized, with a system menu, minimise and close, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(formFont(kWindowFontHeight));

    // The controls keep their places whatever the window's size; a window smaller than they
    // need scrolls.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    setCentralWidget(scroller);
    auto* canvas = new FormCanvas;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setMinimumSize(controlsExtent());
    canvas->setBackgroundRole(QPalette::Window);
    canvas->setAutoFillBackground(true);
    // In place before the controls exist, so that they are built in the window's font.
    scroller->setWidget(canvas);
    wireControls(buildControls(*canvas));
    prepareNotices(*this);

    readDecimalSeparator();
    // Centred on the screen when first shown.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    QSize(kClientWidth, kClientHeight),
                                    screen()->availableGeometry()));
    // The typing area has the focus as soon as the window is first activated.
    edtText->setFocus(Qt::OtherFocusReason);

    runHandler([this] { FormCreate(); });
}

void TForm1::wireControls(const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlRow& entry = kControls.at(i);
        QWidget* widget = widgets.at(i);
        switch (entry.event) {
            case Event::None:
                break;
            case Event::KeyClick: {
                const auto label = entry.text == kSpaceBarCaption
                                       ? KeyLabel::Label1
                                       : keyLabelOfCaption(entry.text.front()).value();
                auto* key = static_cast<ColorLabel*>(widget);
                labels_.at(indexOf(label)) = key;
                connect(key, &ColorLabel::clicked, this, &TForm1::keyLabelClicked);
                break;
            }
            case Event::edtTextKeyPress:
                edtText = static_cast<TypingArea*>(widget);
                edtText->installEventFilter(this);
                // A character whose handler failed is not applied.
                edtText->setCharacterHandler([this](const QString& key) {
                    return runHandler([this, &key] { edtTextKeyPress(key); });
                });
                break;
            case Event::btnStartClick:
                connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                        [this] { runHandler([this] { btnStartClick(); }); });
                break;
            case Event::btnResetClick:
                connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                        [this] { runHandler([this] { btnResetClick(); }); });
                break;
            case Event::Button1Click:
                connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                        [this] { runHandler([this] { Button1Click(); }); });
                break;
        }
        if (entry.name == "edtWord") edtWord = static_cast<QLineEdit*>(widget);
        if (entry.name == "edtSpd") edtSpd = static_cast<QLineEdit*>(widget);
        if (entry.name == "edtAcc") edtAcc = static_cast<QLineEdit*>(widget);
    }
}

void TForm1::readDecimalSeparator() {
    // The default locale is the user's unless the program (or a test) sets another.
    trainer_.setDecimalSeparator(QLocale().decimalPoint().toStdString());
}

bool TForm1::runHandler(const std::function<void()>& handler) {
    // No error may travel on into Qt's event loop: it is reported here and the program goes on.
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        showErrorBox(this, errorBoxText(error.what()));
    } catch (...) {
        showErrorBox(this, QString());
    }
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // F2 types nothing, and the typing area goes on to ignore it as before.
    if (watched == edtText && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == kSayDrillAgainKey &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        sayDrillAgain();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::keyLabelClicked(ColorLabel* label) {
    const auto found = std::find(labels_.begin(), labels_.end(), label);
    if (found == labels_.end()) return;
    const auto key = static_cast<KeyLabel>(found - labels_.begin());
    runHandler([this, key] { KeyClick(key); });
}

void TForm1::sayNewWord(Notice notice) {
    // Without a screen reader nothing is composed, and the notice would do nothing anyway.
    if (!QAccessible::isActive()) return;
    const auto text =
        notices_.noticeAfterHandler(std::move(notice), shownText(TextControl::edtWord),
                                    [this](KeyLabel label) { return color(label) == clBlue; });
    if (text) sayNotice(*edtText, *text);
}

void TForm1::sayDrillAgain() {
    if (!QAccessible::isActive()) return;
    const QString drill = shownText(TextControl::edtWord);
    if (!drill.isEmpty()) sayNotice(*edtText, drillText(drill));
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) readDecimalSeparator();
    QMainWindow::changeEvent(event);
}

QString TForm1::shownText(TextControl control) const {
    switch (control) {
        case TextControl::edtWord:
            return edtWord->text();
        case TextControl::edtSpd:
            return edtSpd->text();
        case TextControl::edtAcc:
            return edtAcc->text();
        case TextControl::edtText:
            return edtText->typedText();
    }
    return {};
}

std::string TForm1::text(TextControl control) const {
    const WrittenText& last = written_.at(slotOf(control));
    const QString shown = shownText(control);
    // A control may show a text a little differently from how it was written (control
    // characters, line breaks); what the trainer wrote is what it reads back.
    return shown == last.shown ? last.written : shown.toStdString();
}

void TForm1::setText(TextControl control, std::string_view text) {
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    switch (control) {
        case TextControl::edtWord:
            edtWord->setText(value);
            break;
        case TextControl::edtSpd:
            edtSpd->setText(value);
            break;
        case TextControl::edtAcc:
            edtAcc->setText(value);
            break;
        case TextControl::edtText:
            edtText->setPlainText(value);
            break;
    }
    written_.at(slotOf(control)) = {std::string(text), shownText(control)};
    if (control == TextControl::edtWord) notices_.drillWritten();
}

std::string TForm1::caption(KeyLabel label) const {
    return labels_.at(indexOf(label))->text().toStdString();
}

Color TForm1::color(KeyLabel label) const { return labels_.at(indexOf(label))->color(); }

void TForm1::setColor(KeyLabel label, Color color) {
    ColorLabel* key = labels_.at(indexOf(label));
    // A listening screen reader is told which keys a handler brought in.
    if (color == clBlue && key->color() != clBlue && QAccessible::isActive()) {
        notices_.keySwitchedOn(label);
    }
    key->setColor(color);
}

void TForm1::focusTypingArea() { edtText->setFocus(Qt::OtherFocusReason); }

void TForm1::FormCreate() { trainer_.FormCreate(); }

void TForm1::FormDestroy() { trainer_.FormDestroy(); }

void TForm1::KeyClick(KeyLabel sender) { trainer_.KeyClick(sender); }

void TForm1::edtTextKeyPress(const QString& key) {
    notices_.handlerStarts();
    // The word a word end compares with the drill word, kept only for a listening screen reader.
    const bool listening = QAccessible::isActive();
    const std::string typed = listening ? trainer_.state().FRecWord : std::string();
    const std::int32_t correctBefore = trainer_.state().FCorrect;
    trainer_.edtTextKeyPress(key.toStdString());
    // Only a word end writes a drill word while typing; it counts the word when it was right.
    if (!notices_.drillWasWritten() || !listening) return;
    Notice notice;
    if (trainer_.state().FCorrect == correctBefore)
        notice.wrongWord = QString::fromStdString(typed);
    notice.speed = shownText(TextControl::edtSpd);
    notice.accuracy = shownText(TextControl::edtAcc);
    sayNewWord(std::move(notice));
}

void TForm1::btnStartClick() {
    notices_.handlerStarts();
    trainer_.btnStartClick();
    sayNewWord({});
}

void TForm1::btnResetClick() { trainer_.btnResetClick(); }

void TForm1::Button1Click() {
    // Ends the event loop with exit code 0, as closing the window does; the window is then
    // destroyed on the way out of the program, which runs FormDestroy.
    QCoreApplication::exit(0);
}

}  // namespace tapwise
