// SPDX-License-Identifier: MIT
// The banner: a picture shown at its own size, painted from a copy drawn at twice the size where
// the screen has more than one device pixel per pixel, so that it stays sharp there.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace tapwise {

class Banner final : public QLabel {
    Q_OBJECT

  public:
    // Shows the JPEG picture at `path`. On a denser screen it paints the JPEG at `path` + "@2x"
    // instead, twice as wide and high, loaded when first needed; where that copy is missing it
    // shows the picture enlarged.
    Banner(QString path, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString path_;
    QPixmap doubled_;
    bool doubledLoaded_ = false;
};

}  // namespace tapwise
