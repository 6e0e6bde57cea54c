// SPDX-License-Identifier: MIT
// What the typing area puts on the clipboard and into a drag: the selected typed text as plain
// text, HTML and OpenDocument text, as a text edit offers it, each made only when asked for.
#pragma once

#include <QMimeData>
#include <QStringList>
#include <QTextDocumentFragment>

namespace tapwise {

class TypedMimeData final : public QMimeData {
    Q_OBJECT

  public:
    explicit TypedMimeData(const QTextDocumentFragment& fragment);

    [[nodiscard]] QStringList formats() const override;

  protected:
    [[nodiscard]] QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    // Turns the fragment into every format at the first request.
    void fill() const;

    mutable QTextDocumentFragment fragment_;
};

}  // namespace tapwise
