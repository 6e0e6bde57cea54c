// SPDX-License-Identifier: MIT
// Stress scenarios on the real window, sent as the window system delivers a user's input: long
// typing, the space bar held down, rapid clicks on the key labels and a large paste. Each one
// times every event it sends and checks the window against what was sent.
#pragma once

#include <QStringList>

#include "Unit1.h"
#include "manual_tick.h"
#include "rand_int.h"
#include "stress_run.h"
#include "typing_model.h"

class QWindow;

namespace tapwise::stress {

class WindowStress {
  public:
    // Drives `form`, a window fresh from its construction that runs on `tick`, is shown and has
    // the keyboard. Both must outlive the driver.
    WindowStress(TForm1& form, testing::ManualTick& tick);

    // Presses Start, then types `count` keys: the drill words shown, now and then with a slip
    // (a wrong letter, mostly taken back with Backspace), a blank after each word and Enter after
    // every twelfth word, 60 to 259 ms apart.
    StressRun typeDrillWords(int count);
    // Presses Start, then holds the space bar down for `presses` key presses, the first one and
    // those the auto-repeat makes, `perSecond` of them a second.
    StressRun holdSpaceBar(int presses, int perSecond);
    // Clicks the 31 key labels `count` times in a fixed random order, never one label twice in a
    // row, and checks after each click that the label and its key switched.
    StressRun clickLabels(int count);
    // Presses Start, puts `characters` of drill-like text on the clipboard (in lines of about 60
    // characters, or as one paragraph) and pastes it into the typing area with Ctrl+V; then types
    // a word behind it. Only the paste is timed.
    StressRun paste(qsizetype characters, bool lineBreaks);

    // Every difference between the window and all that was sent to it so far.
    [[nodiscard]] QStringList problems() const;

  private:
    [[nodiscard]] QWindow* window() const;
    // The next of the scenarios' choices: a number from 0 to count - 1.
    [[nodiscard]] std::size_t choose(std::size_t count);
    [[nodiscard]] bool anyKeyActive() const;
    void pressStart();
    // Moves the clock on to the next keystroke and tells the model whether the trainer takes it.
    void nextKeystroke();
    // Types one character: a blank ends a word, anything else is recorded.
    void typeCharacter(StressRun& run, QChar character);
    void typeKey(StressRun& run, Qt::Key key);
    // Types one character of a drill word with the key that types it.
    void typeWanted(StressRun& run, QChar wanted);
    [[nodiscard]] QChar slipFor(QChar wanted);
    [[nodiscard]] QString drillLikeText(qsizetype characters, bool lineBreaks);

    TForm1& form_;
    testing::ManualTick& tick_;
    TypingModel model_;
    // The scenarios' own choices, a fixed sequence apart from the trainer's drill words.
    RandomSource choices_;
};

}  // namespace tapwise::stress
