// SPDX-License-Identifier: MIT
// The trainer's one window: the on-screen keyboard, the finger legend, the drill word, the
// typing area, the two figures and the buttons. It forwards every event to the training logic
// and shows any error that escapes a handler in the error box.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "key_labels.h"
#include "notice_collector.h"
#include "notice_text.h"
#include "tick_source.h"
#include "trainer.h"
#include "trainer_window.h"

class QLineEdit;

namespace tapwise {

class ColorLabel;
class TypingArea;

// The key that, in the typing area, has a listening screen reader say the drill word again. A
// screen reader speaks a change of the focused control's description (Orca 48 does), so the drill
// cannot wait in the typing area's description to be read on request without being said at
// every word end as well.
inline constexpr Qt::Key kSayDrillAgainKey = Qt::Key_F2;

class TForm1 final : public QMainWindow, public TrainerWindow {
    Q_OBJECT

  public:
    // The window on the system's millisecond clock.
    TForm1();
    // The window on `tick`, which must outlive it.
    explicit TForm1(const TickSource& tick);
    // Runs FormDestroy while every control still exists.
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    [[nodiscard]] std::string text(TextControl control) const override;
    void setText(TextControl control, std::string_view text) override;
    [[nodiscard]] std::string caption(KeyLabel label) const override;
    [[nodiscard]] Color color(KeyLabel label) const override;
    void setColor(KeyLabel label, Color color) override;
    void focusTypingArea() override;

    // The training logic behind the window, to look at.
    [[nodiscard]] const Trainer& trainer() const noexcept { return trainer_; }

  signals:
    // Emitted each time FormDestroy has run, whether or not it raised: once, while the window is
    // being destroyed. It tells a watcher (a test, a diagnostic tool) that the clean-up ran and
    // how often; nothing in the program itself listens.
    void formDestroyed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A text that the trainer wrote, and the text the control showed right after, so the trainer
    // reads back exactly what it wrote for as long as nobody else has changed the control.
    struct WrittenText {
        std::string written;
        QString shown;
    };

    void setUp();
    void wireControls(const std::vector<QWidget*>& widgets);
    void readDecimalSeparator();
    // Runs one of the program's handlers. An error that escapes it ends it there, with every
    // change made before kept, and is shown in the error box; returns whether it ran through.
    bool runHandler(const std::function<void()>& handler);
    // Runs KeyClick for `label`, however it was clicked.
    void keyLabelClicked(ColorLabel* label);
    // Tells a listening screen reader the drill word the handler just wrote, with the parts of
    // `notice` already filled in (the word typed, the figures) and the keys it must name;
    // nothing when the handler wrote none.
    void sayNewWord(Notice notice);
    // Has a listening screen reader say the drill word again, spelled.
    void sayDrillAgain();
    [[nodiscard]] QString shownText(TextControl control) const;

    void FormCreate();
    void FormDestroy();
    void KeyClick(KeyLabel sender);
    void edtTextKeyPress(const QString& key);
    void btnStartClick();
    void btnResetClick();
    void Button1Click();

    BootClock bootClock_;
    Trainer trainer_;
    TypingArea* edtText = nullptr;
    QLineEdit* edtWord = nullptr;
    QLineEdit* edtSpd = nullptr;
    QLineEdit* edtAcc = nullptr;
    std::array<ColorLabel*, kKeyLabelCount> labels_{};
    std::array<WrittenText, 4> written_{};
    NoticeCollector notices_;
};

// The one window of the program, from the moment its construction begins until it is destroyed.
extern TForm1* Form1;

}  // namespace tapwise
