// SPDX-License-Identifier: MIT
#include "checked_session.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "errors.h"
#include "key_set.h"
#include "shown_number.h"

namespace tapwise::fuzz {
namespace {

// The only errors typing may raise: a text that is not one character, and a counter at its end.
constexpr std::string_view kInvalidCharacterMessage =
    "A typed key must be exactly one UTF-8 character";
constexpr std::string_view kIntOverflowMessage = "Integer overflow";

// Figures are held as whole hundredths so they compare exactly: 10'000 stands for 100.00.
constexpr std::int64_t kFullAccuracy = 10'000;                                    // hundredths
// The largest value the type holds, so the range given for the speed display has no practical
// upper end.
constexpr std::int64_t kHighestSpeed = std::numeric_limits<std::int64_t>::max();  // hundredths
constexpr std::int64_t kIntroductionSpeed = 1'800;  // hundredths of a word per minute
// Positions in figureSeparators_. They must match the order of the figures array in finish, which
// writes the entries by index.
constexpr std::size_t kSpeedDisplay = 0;
constexpr std::size_t kAccuracyDisplay = 1;
constexpr std::int32_t kCounterLimit = std::numeric_limits<std::int32_t>::max();

// The length of the UTF-8 character that starts with `lead`; 1 for a byte that starts none.
std::size_t characterLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    // The high bits of the lead byte give the length: 0xC3 & 0xE0 is 0xC0, so 2 bytes; 0xE2 & 0xF0
    // is 0xE0, so 3.
    if ((byte & 0xE0) == 0xC0) return 2;
    if ((byte & 0xF0) == 0xE0) return 3;
    if ((byte & 0xF8) == 0xF0) return 4;
    // ASCII and stray continuation bytes both count as one, so a caller stepping by this length
    // always moves forward.
    return 1;
}

// Whether every key of the introduction order is active (the key set being well-formed).
bool allLettersActive(const std::vector<std::string>& keys) {
    // The space bar is left out because it is not an entry of LetterSet. Comparing counts is
    // enough only while the keys are distinct, since a duplicate would be counted twice.
    return std::count_if(keys.begin(), keys.end(), [](const std::string& key) {
               return key != "space bar";
           }) == static_cast<std::ptrdiff_t>(LetterSet.size());
}

}  // namespace

// FormCreate runs outside run(), so an exception from it leaves the constructor instead of
// becoming a Problem.
CheckedSession::CheckedSession() { trainer_.FormCreate(); }

Problem CheckedSession::apply(const FuzzEvent& event) {
    // Overload resolution picks the handler for the event's type, so a new alternative in
    // FuzzEvent needs its own on() to compile.
    return std::visit([this](const auto& concrete) { return on(concrete); }, event);
}

// Belongs after the last apply: finish demands a key set after each event, and this one requires
// that it has been released.
Problem CheckedSession::close() {
    if (const auto raised = run([this] { trainer_.FormDestroy(); })) {
        return "FormDestroy " + describeRaised(*raised);
    }
    if (trainer_.state().FKeyList != nullptr) return "FormDestroy kept the key set";
    if (!trainer_.state().FRecWord.empty()) return "FormDestroy kept the recorded keystrokes";
    return std::nullopt;
}

// Turns exceptions into values so handlers can report them as broken rules. The specific types
// stand before std::exception because the first matching catch wins. checkKeystroke compares the
// type names as strings, so they must stay in step with it.
std::optional<CheckedSession::Raised> CheckedSession::run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EInvalidCharacter& error) {
        return Raised{"EInvalidCharacter", error.what()};
    } catch (const EIntOverflow& error) {
        return Raised{"EIntOverflow", error.what()};
    } catch (const EDivByZero& error) {
        return Raised{"EDivByZero", error.what()};
    } catch (const EStringListError& error) {
        return Raised{"EStringListError", error.what()};
    } catch (const EConvertError& error) {
        return Raised{"EConvertError", error.what()};
    } catch (const std::exception& error) {
        return Raised{"std::exception", error.what()};
    } catch (...) {
        return Raised{"an exception of unknown type", ""};
    }
    return std::nullopt;
}

std::string CheckedSession::describeRaised(const Raised& raised) {
    return "raised " + raised.type + " " + quoted(raised.message);
}

// The pattern shared by most handlers: snapshot, run the trainer, build the expected state from
// the earlier snapshot, and let finish compare. A field not touched in `expected` is thereby
// required to stay unchanged.
Problem CheckedSession::on(const ClickLabel& event) {
    const TrainerSnapshot before = snapshot();
    if (const auto raised = run([&] { trainer_.KeyClick(event.label); })) {
        return describeRaised(*raised);
    }
    // The click flips the label's colour and switches its key to match.
    TrainerSnapshot expected = before;
    const bool wasBlue = before.colours[indexOf(event.label)] == clBlue;
    expected.colours[indexOf(event.label)] = wasBlue ? clWhite : clBlue;
    const std::string key = keyStringOf(event.label);
    // Erasing on both paths leaves the key absent after switching off, and present exactly once
    // after the push_back when switching on.
    std::erase(expected.keys, key);
    if (!wasBlue) {
        expected.keys.push_back(key);
        // The key list is ordered by compareKeys, so the appended key has to be moved to its place
        // before the comparison.
        std::sort(expected.keys.begin(), expected.keys.end(),
                  [](const std::string& a, const std::string& b) { return compareKeys(a, b) < 0; });
    }
    return finish(expected, before, snapshot());
}

Problem CheckedSession::on(const ClickStart& /*event*/) {
    const TrainerSnapshot before = snapshot();
    if (const auto raised = run([this] { trainer_.btnStartClick(); })) {
        return describeRaised(*raised);
    }
    const TrainerSnapshot after = snapshot();
    TrainerSnapshot expected = before;
    // With no active keys `expected` stays equal to `before`, so Start must then change nothing.
    // Otherwise it resets timing and counters but not recWord: a half-typed word is expected to
    // survive.
    if (!before.keys.empty()) {
        expected.startTick = tick_.now;
        expected.lastTick = tick_.now;
        expected.total = 0;
        expected.correct = 0;
        expected.weakDur1 = 0;
        expected.weakDur2 = 0;
        // The slow-key slots restart on the first two active keys with zero durations; with a
        // single key the second slot is empty.
        expected.weakLetter1 = before.keys[0];
        expected.weakLetter2 = before.keys.size() > 1 ? before.keys[1] : std::string();
        ++expected.focusCount;
        // The drawn word and the new seed can't be predicted here, so they are copied from the
        // result; checkDrillWord judges the word below.
        expected.text(TextControl::edtWord) = after.text(TextControl::edtWord);
        expected.randSeed = after.randSeed;
    }
    if (auto problem = finish(expected, before, after)) return problem;
    if (before.keys.empty()) return std::nullopt;
    return checkDrillWord(after.text(TextControl::edtWord), after.keys, after.weakLetter1,
                          after.weakLetter2);
}

Problem CheckedSession::on(const ClickReset& /*event*/) {
    const TrainerSnapshot before = snapshot();
    if (const auto raised = run([this] { trainer_.btnResetClick(); })) {
        return describeRaised(*raised);
    }
    TrainerSnapshot expected = before;
    // Only the texts are emptied; keys, colours, counters and the recorded word must stay as they
    // were.
    for (std::string& text : expected.texts) text.clear();
    return finish(expected, before, snapshot());
}

Problem CheckedSession::on(const TypeText& event) {
    return keystroke(event.text, event.wellFormed);
}

Problem CheckedSession::on(const TypeDrillWord& event) {
    // Every drill word is made of characters that were accepted once, so each must be again.
    const std::string word = window_.text(TextControl::edtWord);
    // Walks a copy of the word, so a change of the displayed word while typing can't disturb the
    // loop. The min keeps a character cut short at the end of the word within its bounds.
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t length = std::min(characterLength(word[at]), word.size() - at);
        if (auto problem = keystroke(std::string_view(word).substr(at, length), true)) {
            return problem;
        }
        at += length;
    }
    return event.endWord ? keystroke(" ", true) : std::nullopt;
}

Problem CheckedSession::on(const AdvanceTick& event) {
    const TrainerSnapshot before = snapshot();
    tick_.advance(event.milliseconds);
    // Passing `before` as the expected state says that time passing alone changes nothing in the
    // trainer.
    return finish(before, before, snapshot());
}

Problem CheckedSession::on(const SwitchSeparator& event) {
    const TrainerSnapshot before = snapshot();
    trainer_.setDecimalSeparator(event.separator);
    TrainerSnapshot expected = before;
    // The displays are not expected to be rewritten, so figures already shown keep the old
    // separator until a later event changes them.
    expected.separator = event.separator;
    return finish(expected, before, snapshot());
}

Problem CheckedSession::keystroke(std::string_view text, bool wellFormed) {
    if (auto problem = checkKeystroke(text, wellFormed)) {
        return "typing " + quoted(text) + ": " + *problem;
    }
    return std::nullopt;
}

Problem CheckedSession::checkKeystroke(std::string_view text, bool wellFormed) {
    const TrainerSnapshot before = snapshot();
    const auto raised = run([&] { trainer_.edtTextKeyPress(text); });
    const TrainerSnapshot after = snapshot();

    if (!wellFormed) {
        if (!raised) return "taken as one character";
        if (raised->type != "EInvalidCharacter" || raised->message != kInvalidCharacterMessage) {
            return "rejected, but " + describeRaised(*raised);
        }
        // Compared ahead of finish so that a change made by a rejected key gets its own message;
        // finish then applies the general rules.
        if (auto difference = firstDifference(before, after))
            return "rejected, yet changed " + *difference;
        return finish(before, before, after);
    }
    if (raised) {
        // An overflow is accepted only for a space typed while a counter stands at 2147483647,
        // where adding one more word can't be represented.
        const bool counterAtLimit =
            before.total == kCounterLimit || before.correct == kCounterLimit;
        if (text != " " || !counterAtLimit || raised->type != "EIntOverflow" ||
            raised->message != kIntOverflowMessage) {
            return describeRaised(*raised);
        }
        // Passing `after` as the expected state skips the comparison: how far the word end got
        // before the overflow is left open, but the general rules must still hold.
        return finish(after, before, after);
    }

    TrainerSnapshot expected = before;
    if (before.keys.empty()) return finish(expected, before, after);  // no keys: nothing happens
    if (text != " ") {
        // A character is recorded and timed; which keys are slow is the trainer's to work out.
        expected.recWord += text;
        expected.lastTick = tick_.now;
        // The slow-key fields are taken from the result, so only checkSlowKeys in finish
        // constrains them here.
        expected.weakLetter1 = after.weakLetter1;
        expected.weakDur1 = after.weakDur1;
        expected.weakLetter2 = after.weakLetter2;
        expected.weakDur2 = after.weakDur2;
        return finish(expected, before, after);
    }
    expected.total = before.total + 1;
    // Uses the earlier snapshot because the word end clears the recording and replaces the drill
    // word. Word "fj" with "fj" recorded adds one; "fk" recorded adds none.
    expected.correct =
        before.correct + (before.text(TextControl::edtWord) == before.recWord ? 1 : 0);
    expected.endTick = tick_.now;
    expected.recWord.clear();
    for (const TextControl shown :
         {TextControl::edtWord, TextControl::edtSpd, TextControl::edtAcc}) {
        expected.text(shown) = after.text(shown);
    }
    // Introduced keys and their colours are accepted here and limited afterwards by checkWordEnd.
    expected.keys = after.keys;
    expected.colours = after.colours;
    expected.randSeed = after.randSeed;
    // Must come before checkWordEnd, which divides by after.total and relies on it having been
    // confirmed as one more than before.
    if (auto problem = finish(expected, before, after)) return problem;
    return checkWordEnd(before, after);
}

Problem CheckedSession::checkWordEnd(const TrainerSnapshot& before,
                                     const TrainerSnapshot& after) const {
    // Widened to 64 bits because the product can exceed 32. The division truncates: 2 correct of 3
    // gives 20'000 / 3 = 6666, shown as 66.66.
    const std::int64_t accuracy = std::int64_t{after.correct} * kFullAccuracy / after.total;
    // Raised to at least 1 so that a word ending on the starting tick doesn't divide by zero.
    const std::int64_t elapsed = std::max<std::int64_t>(after.endTick - after.startTick, 1);
    // 6'000'000 is 60'000 milliseconds a minute times 100 hundredths. Three words in 10'000 ms
    // give 1800, or 18.00, which is not above the introduction threshold.
    const std::int64_t speed = std::int64_t{after.total} * 6'000'000 / elapsed;
    const auto shownAccuracy =
        testing::readShownHundredths(after.text(TextControl::edtAcc), after.separator);
    const auto shownSpeed =
        testing::readShownHundredths(after.text(TextControl::edtSpd), after.separator);
    if (shownAccuracy != accuracy) {
        return "accuracy shows " + quoted(after.text(TextControl::edtAcc)) + " for " +
               std::to_string(accuracy) + " hundredths";
    }
    if (shownSpeed != speed) {
        return "speed shows " + quoted(after.text(TextControl::edtSpd)) + " for " +
               std::to_string(speed) + " hundredths";
    }

    // A word end only ever adds keys: above 18 words per minute the next one or two, while any
    // are left, and none otherwise.
    for (const std::string& key : before.keys) {
        if (std::find(after.keys.begin(), after.keys.end(), key) == after.keys.end()) {
            return "the word end switched off " + quoted(key);
        }
    }
    // The loop above showed that no earlier key is missing, so with distinct keys this unsigned
    // subtraction can't wrap.
    const std::size_t added = after.keys.size() - before.keys.size();
    const bool fast = speed > kIntroductionSpeed;
    // Above the threshold, three or more new keys break the rule, and so does none while a letter
    // is still off. At or below it, any new key does. With one letter left, a single new key
    // passes.
    if (fast ? added > 2 || (added == 0 && !allLettersActive(before.keys)) : added != 0) {
        return std::to_string(added) + " keys came in at a speed of " + std::to_string(speed) +
               " hundredths";
    }
    // The next word is checked against the keys active after the introduction step, so it may use
    // those that just came in.
    return checkDrillWord(after.text(TextControl::edtWord), after.keys, after.weakLetter1,
                          after.weakLetter2);
}

Problem CheckedSession::finish(const TrainerSnapshot& expected, const TrainerSnapshot& before,
                               const TrainerSnapshot& after) {
    // Reports the first mismatch and stops, so the rules below run only on a state that matched
    // the expected one.
    if (auto difference = firstDifference(expected, after)) return difference;

    const std::array<TextControl, 2> figures = {TextControl::edtSpd, TextControl::edtAcc};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // A display's separator is noted only when its text changes. If "18.00" is shown and the
        // separator becomes ",", the text is still read with "."; once a word end writes "20,00",
        // "," is recorded. This must precede the checkFigure calls, which read the entries.
        if (after.text(figures[i]) != before.text(figures[i])) {
            figureSeparators_[i] = after.separator;
        }
    }

    if (!after.hasKeySet) return "the key set is gone";
    if (auto problem = checkKeySet(after.keys)) return problem;
    if (auto problem = checkLabelColours(after.colours, after.keys)) return problem;
    if (auto problem = checkCounters(after.correct, after.total)) return problem;
    if (auto problem = checkSlowKeys(after.weakLetter1, after.weakLetter2)) return problem;
    if (auto problem = checkFigure("edtSpd", after.text(TextControl::edtSpd),
                                   figureSeparators_[kSpeedDisplay], 0, kHighestSpeed)) {
        return problem;
    }
    // Same check as for the speed, but with an upper end of 100.00.
    return checkFigure("edtAcc", after.text(TextControl::edtAcc),
                       figureSeparators_[kAccuracyDisplay], 0, kFullAccuracy);
}

}  // namespace tapwise::fuzz
