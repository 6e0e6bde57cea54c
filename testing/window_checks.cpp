// SPDX-License-Identifier: MIT
#include "window_checks.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <optional>

#include "shown_number.h"
#include "typing_area.h"

namespace tapwise::stress {
namespace {

std::string lowerCase(std::string text) {
    // Changes only the ASCII letters and leaves other bytes alone, so "Space Bar" becomes "space
    // bar" and ";" stays as it is.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Where two texts first differ, to keep a report on a megabyte of text short.
QString firstDifference(const QString& shown, const QString& expected) {
    // Given both ends, mismatch stops at the end of the shorter text. When "abc" is shown for
    // "abcd", the difference is at 3 and the report gives "" instead of "d".
    const auto [inShown, inExpected] =
        std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
    const qsizetype at = inShown - shown.begin();
    return QStringLiteral(
               "the typing area holds %1 characters where %2 were typed; first "
               "difference at %3: \"%4\" instead of \"%5\"")
        .arg(shown.size())
        .arg(expected.size())
        .arg(at)
        .arg(shown.mid(at, 20), expected.mid(at, 20));
}

// Escapes `<`, `>`, `&` and double quotes, so that typed keys are not taken for markup where a
// report is shown as HTML.
QString quoted(const std::string& text) {
    return QStringLiteral("\"%1\"").arg(QString::fromStdString(text).toHtmlEscaped());
}

// The figure a display shows against the one the counters give, in hundredths.
void compareFigure(QStringList& problems, const char* name, const std::string& shown,
                   const std::string& separator, std::int64_t expected) {
    const std::optional<std::int64_t> figure = testing::readShownHundredths(shown, separator);
    // An optional without a value is unequal to any number, so a malformed display text is
    // reported here too, not just a wrong figure.
    if (figure != expected) {
        problems << QStringLiteral("%1 shows %2 where the counters give %3 hundredths")
                        .arg(QLatin1String(name), quoted(shown))
                        .arg(expected);
    }
}

}  // namespace

QStringList keyColourProblems(const TForm1& form) {
    QStringList problems;
    const KeySet* keys = form.trainer().state().FKeyList.get();
    // Returns at once, because the loop below looks up every label's key in this set.
    if (keys == nullptr) return {QStringLiteral("the key set does not exist")};
    for (std::size_t i = 0; i < kKeyLabelCount; ++i) {
        const auto label = static_cast<KeyLabel>(i);
        const std::string key = lowerCase(form.caption(label));
        const bool active = keys->indexOf(key) >= 0;
        const Color colour = form.color(label);
        // Checks both directions: an active key must be blue and an idle one white, so a third
        // colour is a problem in either case.
        if (colour != (active ? clBlue : clWhite)) {
            problems << QStringLiteral("the label of %1 is %2 while the key is %3")
                            .arg(quoted(key), QString::number(colour, 16),
                                 active ? QStringLiteral("active") : QStringLiteral("idle"));
        }
    }
    return problems;
}

QStringList typingProblems(const TForm1& form, const TypingModel& model) {
    QStringList problems;
    const auto* area = form.findChild<const TypingArea*>(QStringLiteral("edtText"));
    if (const QString shown = area->typedText(); shown != model.text()) {
        problems << firstDifference(shown, model.text());
    }
    const TrainerState& state = form.trainer().state();
    if (state.FTotal != model.words()) {
        problems << QStringLiteral("%1 words counted where %2 were ended")
                        .arg(state.FTotal)
                        .arg(model.words());
    }
    if (state.FCorrect != model.correct()) {
        problems << QStringLiteral("%1 correct words counted where %2 were typed")
                        .arg(state.FCorrect)
                        .arg(model.correct());
    }
    if (state.FRecWord != model.recorded()) {
        problems << QStringLiteral("the keystrokes recorded are %1 where %2 were typed")
                        .arg(quoted(state.FRecWord), quoted(model.recorded()));
    }
    // Without a finished word there is nothing to divide by, so the two displays are left
    // unchecked.
    if (model.words() > 0) {
        const std::string& separator = form.trainer().decimalSeparator();
        // Percent in hundredths, cut off and not rounded: 2 correct of 3 words give 20,000 / 3 =
        // 6666, which the display must show as 66.66 with its own separator.
        compareFigure(problems, "the accuracy display", form.text(TextControl::edtAcc), separator,
                      std::int64_t{model.correct()} * 10'000 / model.words());
        // At least 1 ms, so that a word ended on the same tick as Start does not divide by zero.
        const std::int64_t elapsed = std::max<std::int64_t>(model.endTick() - model.startTick(), 1);
        // Words a minute in hundredths: 60,000 ms times 100 is the 6,000,000. Ten words in 30,000
        // ms give 2000, shown as 20. This division is cut off as well.
        compareFigure(problems, "the speed display", form.text(TextControl::edtSpd), separator,
                      std::int64_t{model.words()} * 6'000'000 / elapsed);
    }
    return problems;
}

}  // namespace tapwise::stress
