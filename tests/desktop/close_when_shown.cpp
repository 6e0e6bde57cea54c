// SPDX-License-Identifier: MIT
// A Qt plugin for tests of the real program on desktops that no test can click on: loaded into
// the program (QT_QPA_GENERIC_PLUGINS=close_when_shown), it asks the first window that appears
// to close, as a window's close button does, a moment after the window is first shown.
#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

// How long the window stays up, so that its first frames reach the compositor.
constexpr int kShownMilliseconds = 500;

class CloseWhenShown final : public QObject {
  public:
    CloseWhenShown() { QCoreApplication::instance()->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!closing_ && event->type() == QEvent::Expose && window != nullptr &&
            window->isTopLevel() && window->isExposed()) {
            closing_ = true;
            QTimer::singleShot(kShownMilliseconds, window, [target = QPointer<QWindow>(window)] {
                if (target) target->close();
            });
        }
        return false;
    }

  private:
    bool closing_ = false;
};

}  // namespace

class CloseWhenShownPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "close_when_shown.json")

  public:
    QObject* create(const QString& key, const QString& /*parameters*/) override {
        return key == QLatin1String("close_when_shown") ? new CloseWhenShown : nullptr;
    }
};

#include "close_when_shown.moc"
