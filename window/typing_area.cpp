// SPDX-License-Identifier: MIT
#include "typing_area.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "typed_key.h"

namespace tapwise {

TypingArea::TypingArea(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of typing.
    setTabChangesFocus(true);
}

bool TypingArea::offer(const QString& character) const { return !handler_ || handler_(character); }

void TypingArea::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers().testFlag(Qt::AltModifier) && !event->text().isEmpty()) {
        // An Alt combination types nothing; it goes on to the window as a shortcut would.
        event->ignore();
        return;
    }
    const QStringList characters = charactersOf(typedText(*event));
    if (characters.isEmpty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (characters.size() == 1) {
        // The area's own handling applies the character (and does what the key means beyond
        // that, such as Backspace deleting or Ctrl+C copying).
        if (offer(characters.front())) {
            QPlainTextEdit::keyPressEvent(event);
        } else {
            event->accept();
        }
        return;
    }
    // One key that types several characters at once: each is offered and applied in turn, and
    // the first one refused ends the key.
    for (const QString& character : characters) {
        if (!offer(character)) break;
        insertPlainText(character);
    }
    event->accept();
}

void TypingArea::inputMethodEvent(QInputMethodEvent* event) {
    const QStringList characters = charactersOf(event->commitString());
    if (characters.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // A commit (a dead key, a compose sequence, a word from an input method) is applied one
    // character at a time, each after the handler has taken it. The first piece replaces what
    // the event says to replace; the last one carries the new pre-edit text.
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == characters.size();
        if (!offer(characters.at(i))) {
            QInputMethodEvent rest(event->preeditString(), event->attributes());
            QPlainTextEdit::inputMethodEvent(&rest);
            return;
        }
        QInputMethodEvent piece(last ? event->preeditString() : QString(),
                                last ? event->attributes() : QList<QInputMethodEvent::Attribute>());
        piece.setCommitString(characters.at(i), first ? event->replacementStart() : 0,
                              first ? event->replacementLength() : 0);
        QPlainTextEdit::inputMethodEvent(&piece);
    }
}

}  // namespace tapwise
