// SPDX-License-Identifier: MIT
#include "change_reports.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleEvent>

#include "exact_items.h"

namespace tapwise::fuzz {
namespace {

// Keeps one process-wide copy of a text and edits it by the accessibility events that reach the
// installed handler. follow() sets the object and its starting text; from then on record() turns
// each insert, remove or update event of that object into one replacement, which apply() checks
// against the copy before making it. The first event that does not fit is kept as the problem.
struct Copy {
    const QObject* area = nullptr;
    QString text;
    QString problem;
};

Copy& followed() {
    static Copy copy;
    return copy;
}

// Replaces `removed` at `at` by `added` in the copy, where the copy holds `removed` there.
void apply(int at, const QString& removed, const QString& added) {
    Copy& copy = followed();
    if (!copy.problem.isEmpty()) return;
    // An insertion removes nothing, so it fits anywhere from 0 to the text's length. In "abc",
    // removing "c" at 2 fits, while "cd" at 2 would end at 4, past the length of 3.
    if (at < 0 || at + removed.size() > copy.text.size() ||
        copy.text.mid(at, removed.size()) != removed) {
        copy.problem = QStringLiteral(
                           "a change event removes %1 at %2, where the text told so far "
                           "holds %3")
                           .arg(quotedText(removed))
                           .arg(at)
                           .arg(quotedText(copy.text.mid(at, removed.size())));
        return;
    }
    copy.text.replace(at, removed.size(), added);
}

void record(QAccessibleEvent* event) {
    if (event->object() == nullptr || event->object() != followed().area) return;
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            apply(inserted->changePosition(), {}, inserted->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            apply(removed->changePosition(), removed->textRemoved(), {});
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            apply(updated->changePosition(), updated->textRemoved(), updated->textInserted());
            break;
        }
        default:
            break;
    }
}

}  // namespace

void ChangeReports::listen() {
    QAccessible::installUpdateHandler(record);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void ChangeReports::follow(const QObject* area, const QString& text) {
    // Replacing all three members also clears an earlier problem, which would otherwise keep
    // apply() from changing the new copy.
    followed() = {area, text, {}};
}

const QString& ChangeReports::copy() { return followed().text; }

const QString& ChangeReports::problem() { return followed().problem; }

}  // namespace tapwise::fuzz
