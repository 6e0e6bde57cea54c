// SPDX-License-Identifier: MIT
#include "window_stress.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <array>
#include <set>
#include <string_view>

#include "typing_area.h"
#include "window_checks.h"

namespace tapwise::stress {
namespace {

// The key labels' object names, in the order of KeyLabel.
constexpr std::array<const char*, kKeyLabelCount> kLabelNames = {
    "lblA", "lblB", "lblC",    "lblD",   "lblE",     "lblF",    "lblG",  "lblH",
    "lblI", "lblJ", "lblK",    "lblL",   "lblM",     "lblN",    "lblO",  "lblP",
    "lblQ", "lblR", "lblS",    "lblT",   "lblU",     "lblV",    "lblW",  "lblX",
    "lblY", "lblZ", "lblComa", "lblFst", "lblSlash", "lblSemi", "Label1"};

// A click report names the first few faults and counts the rest.
constexpr int kReportedClickFaults = 10;

// What a key label's click switches: its caption in lower case ("space bar" for the space bar).
std::string keyOf(const TForm1& form, KeyLabel label) {
    return QString::fromStdString(form.caption(label)).toLower().toStdString();
}

// Copies the keys into a sorted set, so two key sets can be compared whatever order their keys
// were switched on in.
std::set<std::string> activeKeys(const TForm1& form) {
    std::set<std::string> keys;
    const KeySet& set = *form.trainer().state().FKeyList;
    for (std::int32_t i = 0; i < set.count(); ++i) keys.insert(set.at(i));
    return keys;
}

}  // namespace

// The model takes over the text the area holds at this moment, so the form must already have its
// typing area, and text typed earlier is no difference.
WindowStress::WindowStress(TForm1& form, testing::ManualTick& tick)
    : form_(form),
      tick_(tick),
      model_(form.findChild<TypingArea*>(QStringLiteral("edtText"))->typedText()) {
    // A fixed seed makes each new object draw the same choices, so a run that finds a problem can
    // be repeated.
    choices_.RandSeed = 20'240'601;
}

// Keys and clicks go to the native window, not straight to a widget, so Qt picks the receiver by
// focus and position as it does for a user. The handle is null until the form has a native window.
QWindow* WindowStress::window() const { return form_.windowHandle(); }

std::size_t WindowStress::choose(std::size_t count) {
    // Callers use the result as an index or compare it with 0, so they count on a range of 0 to
    // `count` - 1.
    return static_cast<std::size_t>(choices_.RandInt(static_cast<std::int32_t>(count)));
}

QStringList WindowStress::problems() const {
    return typingProblems(form_, model_) + keyColourProblems(form_);
}

void WindowStress::pressStart() {
    auto* start = form_.findChild<QWidget*>(QStringLiteral("btnStart"));
    // Start does nothing while no key is active.
    const bool starts = anyKeyActive();
    // The click is sent to the form's window, so the button's centre is translated into the form's
    // coordinates.
    QTest::mouseClick(window(), Qt::LeftButton, {}, start->mapTo(&form_, start->rect().center()));
    // The clock has not moved since the click, so the model's tally starts at the same tick the
    // trainer could read.
    if (starts) model_.start(tick_.now);
}

bool WindowStress::anyKeyActive() const { return form_.trainer().state().FKeyList->count() > 0; }

void WindowStress::nextKeystroke() {
    // Moves the clock 60 to 259 ms before the key is sent, so the trainer and the model both see
    // the new time.
    tick_.now += 60 + static_cast<std::int64_t>(choose(200));
    // Refreshed before each key, since the model records and counts only while the trainer does.
    model_.setTrainerTakesKeys(anyKeyActive());
}

void WindowStress::typeCharacter(StressRun& run, QChar character) {
    nextKeystroke();
    if (character == u' ') {
        // The word end compares the keystrokes with the drill word shown before it.
        const std::string drillWord = form_.text(TextControl::edtWord);
        run.timed([this] { QTest::keyClick(window(), ' '); });
        // The model is told after the key was handled, but with the drill word from before it, as
        // the display may show another word by now.
        model_.wordEnd(drillWord, tick_.now);
        return;
    }
    // The key is sent as a Latin-1 character, so a character outside Latin-1 would reach the
    // window as 0 while the model kept the original.
    run.timed([this, character] { QTest::keyClick(window(), character.toLatin1()); });
    model_.type(character);
}

// Only Backspace and Return are passed on to the model. Any other key sent this way would need its
// own model step, or the two would drift apart.
void WindowStress::typeKey(StressRun& run, Qt::Key key) {
    nextKeystroke();
    run.timed([this, key] { QTest::keyClick(window(), key); });
    if (key == Qt::Key_Backspace) model_.backspace();
    if (key == Qt::Key_Return) model_.enter();
}

void WindowStress::typeWanted(StressRun& run, QChar wanted) {
    // A slow key can be any key typed before, Backspace and Enter included, and so can be part
    // of the drill word; those are typed with their keys. Other control characters (Ctrl+V and
    // the like) are left out, as a typist would leave them.
    if (wanted == u'\b') {
        typeKey(run, Qt::Key_Backspace);
    } else if (wanted == u'\r') {
        typeKey(run, Qt::Key_Return);
    } else if (wanted.category() != QChar::Other_Control) {
        typeCharacter(run, wanted);
    }
}

QChar WindowStress::slipFor(QChar wanted) {
    // A neighbour on the home row, never the key wanted.
    constexpr std::string_view kHomeRow = "asdfghjkl;";
    const QChar slip = QChar::fromLatin1(kHomeRow.at(choose(kHomeRow.size())));
    // "q" is not on the home row, so it differs from `wanted` whenever the draw hits the wanted
    // key itself.
    return slip == wanted ? QChar(u'q') : slip;
}

StressRun WindowStress::typeDrillWords(int count) {
    StressRun run{
        QStringLiteral("typing"),
        QStringLiteral("%1 keys: drill words, slips, Backspace, blanks, Enter").arg(count),
        {},
        {}};
    pressStart();
    // Each key sent adds one event, so testing this before every key ends the run at exactly
    // `count` events, even in the middle of a word. Pressing Start is not counted.
    const auto room = [&run, count] { return run.events() < count; };
    int words = 0;
    while (room()) {
        const QString drillWord = QString::fromStdString(form_.text(TextControl::edtWord));
        for (const QChar wanted : drillWord) {
            // About one character in 25 is preceded by a slip. The wanted character is still typed
            // after it.
            if (room() && choose(25) == 0) {
                typeCharacter(run, slipFor(wanted));
                // Three slips in four are taken back. Backspace is recorded as a keystroke too, so
                // for the drill word "fj" the keys d, Backspace, f, j are recorded as "d\bfj" and
                // the word counts as wrong although the area shows it right.
                if (room() && choose(4) != 0) typeKey(run, Qt::Key_Backspace);
            }
            if (room()) typeWanted(run, wanted);
        }
        if (room()) typeCharacter(run, u' ');
        // After every twelfth word. The "\r" comes after the blank that cleared the record, so it
        // is the first keystroke recorded for the next word.
        if (++words % 12 == 0 && room()) typeKey(run, Qt::Key_Return);
    }
    run.problems = problems();
    return run;
}

StressRun WindowStress::holdSpaceBar(int presses, int perSecond) {
    StressRun run{
        QStringLiteral("space bar held"),
        QStringLiteral("%1 presses, %2 a second with the auto-repeat").arg(presses).arg(perSecond),
        {},
        {}};
    pressStart();
    const std::int64_t pressedAt = tick_.now;
    const QString blank = QStringLiteral(" ");
    for (int i = 0; i < presses; ++i) {
        // Worked out from the first press instead of added up, so rounding does not pile up: at 30
        // a second the presses fall at 0, 33, 66 and 100 ms.
        tick_.now = pressedAt + std::int64_t{i} * 1000 / perSecond;
        const std::string drillWord = form_.text(TextControl::edtWord);
        // `nextKeystroke` is not used here because it would move the clock by a random step and
        // spoil the steady rate.
        model_.setTrainerTakesKeys(anyKeyActive());
        const bool repeated = i > 0;
        run.timed([&] {
            // A held key repeats as a release and a press, both marked as auto-repeated.
            if (repeated) QTest::simulateEvent(window(), false, Qt::Key_Space, {}, blank, true);
            QTest::simulateEvent(window(), true, Qt::Key_Space, {}, blank, repeated);
        });
        model_.wordEnd(drillWord, tick_.now);
    }
    // The final release is sent outside the timing, so there is one event per press, and the key
    // is not left held for the next scenario.
    QTest::simulateEvent(window(), false, Qt::Key_Space, {}, blank, false);
    run.problems = problems();
    return run;
}

StressRun WindowStress::clickLabels(int count) {
    StressRun run{QStringLiteral("label clicks"),
                  QStringLiteral("%1 clicks over the 31 key labels").arg(count),
                  {},
                  {}};
    // Starts from the keys active now, so the scenario can follow others. Each click below
    // switches one key in this set, as it should in the trainer's.
    std::set<std::string> expectedKeys = activeKeys(form_);
    int faults = 0;
    // One past the last label, so the first draw is not shifted.
    std::size_t previous = kKeyLabelCount;
    for (int i = 0; i < count; ++i) {
        // Any label but the one just clicked, so that no two clicks make a double click.
        std::size_t next = choose(kLabelNames.size() - 1);
        // Draws from one label fewer and steps over the previous one. With 31 labels and 5 clicked
        // last, a draw of 4 stays 4, 5 becomes 6 and 29 becomes 30, so the others stay equally
        // likely.
        if (next >= previous) ++next;
        previous = next;
        const auto label = static_cast<KeyLabel>(next);
        auto* widget = form_.findChild<QWidget*>(QString::fromLatin1(kLabelNames.at(next)));
        const std::string key = keyOf(form_, label);
        // The erase tells whether the key was active and switches it off in the same step; if it
        // was not there, the next line switches it on.
        const bool wasActive = expectedKeys.erase(key) > 0;
        if (!wasActive) expectedKeys.insert(key);

        run.timed([&] {
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              widget->mapTo(&form_, widget->rect().center()));
        });
        const bool active = form_.trainer().state().FKeyList->indexOf(key) >= 0;
        const bool blue = form_.color(label) == clBlue;
        // A good click flips the key and leaves the label blue exactly when the key is active.
        if (active == wasActive || blue != active) {
            if (++faults <= kReportedClickFaults) {
                run.problems << QStringLiteral("click %1 on %2 left the key %3 and the label %4")
                                    .arg(i + 1)
                                    .arg(QLatin1String(kLabelNames.at(next)),
                                         active ? QStringLiteral("active") : QStringLiteral("idle"),
                                         blue ? QStringLiteral("blue") : QStringLiteral("white"));
            }
        }
    }
    if (faults > kReportedClickFaults) {
        run.problems << QStringLiteral("and %1 more clicks").arg(faults - kReportedClickFaults);
    }
    // Finds a click that also changed some other key, which the check after each click cannot see
    // because it looks only at the clicked one.
    if (activeKeys(form_) != expectedKeys) {
        run.problems << QStringLiteral("the key set holds %1 keys where the clicks leave %2")
                            .arg(form_.trainer().state().FKeyList->count())
                            .arg(expectedKeys.size());
    }
    run.problems += problems();
    return run;
}

QString WindowStress::drillLikeText(qsizetype characters, bool lineBreaks) {
    constexpr std::string_view kKeys = "fjdksla;ghtyrubnvmeic,wox.qpz/";
    QString text;
    text.reserve(characters);
    qsizetype lineStart = 0;
    while (text.size() < characters) {
        // Words of one to five keys.
        const std::size_t length = choose(5) + 1;
        for (std::size_t i = 0; i < length && text.size() < characters; ++i) {
            text.append(QChar::fromLatin1(kKeys.at(choose(kKeys.size()))));
        }
        // Stops before a blank or line break would make the text one character too long.
        if (text.size() == characters) break;
        // Lines break only after a whole word. A word may begin at 60 characters once the blank is
        // counted, so a full line has 60 to 65.
        if (lineBreaks && text.size() - lineStart >= 60) {
            text.append(u'\n');
            lineStart = text.size();
        } else {
            text.append(u' ');
        }
    }
    return text;
}

StressRun WindowStress::paste(qsizetype characters, bool lineBreaks) {
    StressRun run{QStringLiteral("paste"),
                  QStringLiteral("%1 characters %2 with Ctrl+V")
                      .arg(characters)
                      .arg(lineBreaks ? QStringLiteral("in lines of 60")
                                      : QStringLiteral("in one paragraph")),
                  {},
                  {}};
    pressStart();
    // The text is built and put on the clipboard before the timing starts, so the single event
    // measures only the paste.
    const QString text = drillLikeText(characters, lineBreaks);
    QApplication::clipboard()->setText(text);
    nextKeystroke();
    run.timed([this] { QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier); });
    model_.paste(text);
    // The area goes on taking keys behind the pasted text.
    StressRun after;
    // These keys go into a run of their own to keep them out of the paste's times. The blank ends
    // a word, so the control character recorded for Ctrl+V goes through the word comparison as
    // well.
    for (const QChar character : QStringLiteral("fj ")) typeCharacter(after, character);
    run.problems = problems();
    return run;
}

}  // namespace tapwise::stress
