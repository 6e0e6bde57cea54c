// SPDX-License-Identifier: MIT
#include "edit_input.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "action_tally.h"
#include "typing_area.h"

namespace tapwise::fuzz {
namespace {

void sendInputMethodEvent(QPlainTextEdit& edit, const QString& preedit, const QString& commit) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty()) {
        attributes.append({QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1});
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QApplication::sendEvent(&edit, &event);
}

// Text dragged in from another program: no drag of this process is running, so the drop has no
// source.
void dropFromOutside(QPlainTextEdit& edit, QPoint at, const QString& text) {
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &dropped);
}

void wheel(QPlainTextEdit& edit, int eighths) {
    const QPoint at = edit.viewport()->rect().center();
    QWheelEvent event(at, edit.viewport()->mapToGlobal(at), QPoint(), QPoint(0, eighths),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit.viewport(), &event);
}

// Press, a first move past the drag distance, then the move to the end and the release. A press
// on the selection and that first move start dragging it: the edit then runs the drag's own
// event loop until the button comes up, so the rest of the gesture is queued before the first
// move and runs inside that loop (or right after the move where no drag started).
//
// Qt's drag sends the button's release to the edit once more after the drop, at the drop's
// point of the screen, and the edit then places its cursor there through its own view. The
// views are each edit's own, and the drop may have moved the text under that point, so the point
// stands for no one point of the text: the release is eaten, in both edits alike, and counted.
void drag(QPlainTextEdit& edit, QPoint at, const std::function<QPoint()>& to) {
    QWidget* view = edit.viewport();
    struct ReleaseAfterDrop : QObject {
        bool dropped = false;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Drop) dropped = true;
            if (!dropped || event->type() != QEvent::MouseButtonRelease) return false;
            dropped = false;
            ActionTally::ofProcess().countExcuse(QStringLiteral("QtReleaseAfterADrop"));
            return true;
        }
    } releaseAfterDrop;
    view->installEventFilter(&releaseAfterDrop);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    bool released = false;
    QTimer::singleShot(0, view, [&] {
        const QPoint end = to();
        QTest::mouseMove(view, end);
        QTest::mouseRelease(view, Qt::LeftButton, {}, end);
        released = true;
    });
    const int step = QApplication::startDragDistance() + 1;
    const int right = std::min(at.x() + step, view->width() - 1);
    QTest::mouseMove(view, {right - at.x() >= step ? right : std::max(0, at.x() - step), at.y()});
    for (int round = 0; round < 100 && !released; ++round) QCoreApplication::processEvents();
    // A drag ends by deleting its QDrag later, and until then no other drag can start: as when
    // the event loop runs on between two gestures.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    view->removeEventFilter(&releaseAfterDrop);
}

}  // namespace

void act(QPlainTextEdit& edit, const EditAction& action, const PointInView& pointOf) {
    using Kind = EditAction::Kind;
    QWidget* view = edit.viewport();
    switch (action.kind) {
        case Kind::Type:
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, action.text, Qt::NoModifier);
            break;
        case Kind::Key:
            QTest::keyClick(&edit, action.key, action.modifiers);
            break;
        case Kind::Click:
            QTest::mouseClick(view, Qt::LeftButton, action.modifiers, pointOf(ActionPoint::At));
            break;
        case Kind::DoubleClick:
            QTest::mouseDClick(view, Qt::LeftButton, {}, pointOf(ActionPoint::At));
            break;
        case Kind::TripleClick: {
            const QPoint at = pointOf(ActionPoint::At);
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
            break;
        }
        case Kind::Drag:
            drag(edit, pointOf(ActionPoint::At), [&] { return pointOf(ActionPoint::To); });
            break;
        case Kind::Wheel:
            wheel(edit, action.amount);
            break;
        case Kind::Compose:
            sendInputMethodEvent(edit, action.text, {});
            break;
        case Kind::CommitComposition:
            sendInputMethodEvent(edit, {}, action.text);
            break;
        case Kind::CancelComposition:
            sendInputMethodEvent(edit, {}, {});
            break;
        case Kind::Paste:
            QApplication::clipboard()->setText(action.text);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Drop:
            dropFromOutside(edit, pointOf(ActionPoint::At), action.text);
            break;
        case Kind::Undo:
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Kind::Redo:
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Kind::SelectAll:
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            break;
        case Kind::Resize:
            edit.resize(action.amount, action.height);
            break;
        case Kind::SetText:
            // As the program sets the text: through the area's own setPlainText, which the
            // base class's, reached through a QPlainTextEdit, is not.
            if (auto* area = qobject_cast<TypingArea*>(&edit)) {
                area->setPlainText(action.text);
            } else {
                edit.setPlainText(action.text);
            }
            break;
    }
}

}  // namespace tapwise::fuzz
