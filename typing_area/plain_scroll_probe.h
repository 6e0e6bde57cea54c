// SPDX-License-Identifier: MIT
// Where a plain text edit would scroll to bring its cursor into view. The typing area's own
// scrolling walks back over its short blocks, where a plain edit walks back over whole
// paragraphs and measures the lines of the document's first paragraph from the document margin
// above it; the two can put different lines at the top. Rather than copy that rule, the area
// asks a hidden plain edit, set up as the area is, that holds the lines around the cursor.
#pragma once

#include <QString>
#include <memory>

class QPlainTextEdit;

namespace tapwise {

class PlainScrollProbe {
  public:
    PlainScrollProbe();
    ~PlainScrollProbe();
    PlainScrollProbe(const PlainScrollProbe&) = delete;
    PlainScrollProbe& operator=(const PlainScrollProbe&) = delete;

    // Lays out `text` (paragraphs split at '\n') in a plain edit of the font, wrapping, margin
    // and viewport size of `like`, with its view at the text's first line and its cursor at
    // `cursor` (a position in `text`), lets it bring the cursor into view, and returns the
    // position in `text` where the line then at the top starts. `text` must start at the start
    // of one of the lines of the text it is taken from; `startsDocument` tells whether its first
    // paragraph is the document's first one, since a plain edit treats that one apart.
    [[nodiscard]] int topAfterShowing(const QPlainTextEdit& like, const QString& text,
                                      bool startsDocument, int cursor);

  private:
    class HiddenEdit;
    std::unique_ptr<HiddenEdit> edit_;  // made when first asked
};

}  // namespace tapwise
