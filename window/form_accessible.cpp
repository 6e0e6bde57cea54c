// SPDX-License-Identifier: MIT
#include "form_accessible.h"

#include <QMainWindow>
#include <QScrollArea>
#include <algorithm>

#include "form_canvas.h"
#include "shape.h"
#include "spoken_notice.h"

namespace tapwise {
namespace {

// window() returns the canvas itself while it has no parent, so the cast then yields null; the
// helpers below accept that null.
QMainWindow* formOf(QWidget* canvas) { return qobject_cast<QMainWindow*>(canvas->window()); }

// The list is built afresh on each call, so an index is good only until a control is added or
// removed.
QAccessibleInterface* presentedChild(const QMainWindow* form, int index) {
    if (form == nullptr || index < 0) return nullptr;
    const std::vector<QWidget*> controls = presentedControls(*form);
    // The cast to an unsigned type is sound only because negative indexes were turned away above.
    if (static_cast<std::size_t>(index) >= controls.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(controls[static_cast<std::size_t>(index)]);
}

// The inverse of presentedChild: it compares the widget behind the interface, not the interface
// pointer. A shape or the scroll area is not in the list and gives -1.
int presentedIndex(const QMainWindow* form, const QAccessibleInterface* child) {
    if (form == nullptr || child == nullptr) return -1;
    const std::vector<QWidget*> controls = presentedControls(*form);
    const auto found = std::find(controls.begin(), controls.end(), child->object());
    return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

QAccessibleInterface* presentedAt(const QMainWindow* form, QPoint point) {
    if (form == nullptr) return nullptr;
    const std::vector<QWidget*> controls = presentedControls(*form);
    // Later controls lie over earlier ones.
    for (std::size_t i = controls.size(); i-- > 0;) {
        // Both the rectangle and the point are in screen coordinates. With three controls the loop
        // visits 2, 1, 0, and an empty list skips it.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(controls[i]);
        if (iface != nullptr && iface->rect().contains(point)) return iface;
    }
    return nullptr;
}

}  // namespace

std::vector<QWidget*> presentedControls(const QMainWindow& form) {
    std::vector<QWidget*> controls;
    // Without a central scroll area both casts give null, and only the form's notice bars are
    // listed.
    const auto* scroller = qobject_cast<const QScrollArea*>(form.centralWidget());
    if (const auto* canvas = scroller ? qobject_cast<FormCanvas*>(scroller->widget()) : nullptr) {
        for (QObject* child : canvas->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // Only direct children are looked at, so a control's inner widgets stay out;
            // isWindow() drops dialogs and other top-level widgets that the canvas owns.
            if (widget != nullptr && !widget->isWindow() &&
                qobject_cast<Shape*>(widget) == nullptr) {
                controls.push_back(widget);
            }
        }
    }
    for (QObject* child : form.children()) {
        if (auto* bar = qobject_cast<NoticeBar*>(child)) controls.push_back(bar);
    }
    return controls;
}

FormAccessible::FormAccessible(QMainWindow* form) : QAccessibleWidget(form, QAccessible::Window) {}

int FormAccessible::childCount() const {
    // The cast holds because the constructor accepts nothing but a QMainWindow.
    return static_cast<int>(presentedControls(*static_cast<QMainWindow*>(widget())).size());
}

QAccessibleInterface* FormAccessible::child(int index) const {
    return presentedChild(static_cast<QMainWindow*>(widget()), index);
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return presentedIndex(static_cast<QMainWindow*>(widget()), child);
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const {
    return presentedAt(static_cast<QMainWindow*>(widget()), QPoint(x, y));
}

CanvasAccessible::CanvasAccessible(FormCanvas* canvas)
    : QAccessibleWidget(canvas, QAccessible::Client) {}

QAccessibleInterface* CanvasAccessible::parent() const {
    // Outside a main window this queries null, which Qt answers with null.
    return QAccessible::queryAccessibleInterface(formOf(widget()));
}

int CanvasAccessible::childCount() const {
    const QMainWindow* form = formOf(widget());
    // presentedControls takes a reference, so null must be caught here; the other methods leave
    // that check to the helpers.
    return form == nullptr ? 0 : static_cast<int>(presentedControls(*form).size());
}

QAccessibleInterface* CanvasAccessible::child(int index) const {
    return presentedChild(formOf(widget()), index);
}

int CanvasAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return presentedIndex(formOf(widget()), child);
}

QAccessibleInterface* CanvasAccessible::childAt(int x, int y) const {
    return presentedAt(formOf(widget()), QPoint(x, y));
}

}  // namespace tapwise
