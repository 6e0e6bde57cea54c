// SPDX-License-Identifier: MIT
// The window as a screen reader is given it: a frame whose children are the controls a user
// meets (keys, captions, banner, text fields, buttons) and the status bar of the spoken notices,
// with nothing in between. The scroll area, its viewport and the canvas are bare containers, and
// the shapes only draw; none of them is anyone's child, so a screen reader never meets them.
#pragma once

#include <QAccessibleWidget>
#include <vector>

class QMainWindow;

namespace tapwise {

class FormCanvas;

// The controls a screen reader is given as the window's children, in creation order: every
// widget on the canvas except the shapes, then the status bar of the window's spoken notices.
[[nodiscard]] std::vector<QWidget*> presentedControls(const QMainWindow& form);

class FormAccessible final : public QAccessibleWidget {
  public:
    // The interface of `form`, whose central widget is a scroll area over a FormCanvas.
    explicit FormAccessible(QMainWindow* form);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    // The topmost presented control at the screen point (x, y), or null.
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
};

// The canvas, reached only as the parent that Qt's own interfaces of the controls report. It
// passes the question on: its parent is the window and its children are the window's, so that
// walking up from a control and down again meets the same objects as walking down from the top.
class CanvasAccessible final : public QAccessibleWidget {
  public:
    explicit CanvasAccessible(FormCanvas* canvas);

    // The window's interface, or null while the canvas stands in no window.
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
};

}  // namespace tapwise
