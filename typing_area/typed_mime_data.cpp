// SPDX-License-Identifier: MIT
#include "typed_mime_data.h"

#include <QBuffer>
#include <QTextDocumentWriter>

namespace tapwise {
namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kHtml = QStringLiteral("text/html");
const QString kOpenDocument = QStringLiteral("application/vnd.oasis.opendocument.text");

}  // namespace

TypedMimeData::TypedMimeData(const QTextDocumentFragment& fragment) : fragment_(fragment) {}

QStringList TypedMimeData::formats() const {
    if (fragment_.isEmpty()) return QMimeData::formats();
    return {kPlain, kHtml, kOpenDocument};
}

QVariant TypedMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!fragment_.isEmpty()) fill();
    return QMimeData::retrieveData(mimeType, type);
}

void TypedMimeData::fill() const {
    auto* self = const_cast<TypedMimeData*>(this);
    self->setData(kHtml, fragment_.toHtml().toUtf8());
    {
        QBuffer buffer;
        QTextDocumentWriter writer(&buffer, "ODF");
        writer.write(fragment_);
        buffer.close();
        self->setData(kOpenDocument, buffer.data());
    }
    self->setText(fragment_.toPlainText());
    fragment_ = QTextDocumentFragment();
}

}  // namespace tapwise
