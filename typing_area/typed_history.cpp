// SPDX-License-Identifier: MIT
#include "typed_history.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <algorithm>

namespace tapwise {
namespace {

// A document reports its changes only while it has a layout; this one lays nothing out.
class NoLayout final : public QAbstractTextDocumentLayout {
  public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;

    void draw(QPainter* /*painter*/, const PaintContext& /*context*/) override {}
    [[nodiscard]] int hitTest(const QPointF& /*point*/,
                              Qt::HitTestAccuracy /*accuracy*/) const override {
        return -1;
    }
    [[nodiscard]] int pageCount() const override { return 1; }
    [[nodiscard]] QSizeF documentSize() const override { return {}; }
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame* /*frame*/) const override { return {}; }
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock& /*block*/) const override {
        return {};
    }

  protected:
    void documentChanged(int /*from*/, int /*removed*/, int /*added*/) override {}
};

}  // namespace

TypedHistory::TypedHistory(QObject* parent) : QObject(parent), cursor_(&document_) {
    document_.setDocumentLayout(new NoLayout(&document_));
    connect(&document_, &QTextDocument::undoAvailable, this, &TypedHistory::undoAvailable);
    connect(&document_, &QTextDocument::redoAvailable, this, &TypedHistory::redoAvailable);
    connect(&document_, &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                if (!replaying_) return;
                // A change of a paragraph's format is reported over the whole paragraph, the
                // document's final separator included, which the typed text does not hold.
                const int beyond = std::max(0, from + added - length());
                removed -= beyond;
                added -= beyond;
                if (replayed_) replayedMore_ = true;
                replayed_ = TypedEdit{from, removed, text(from, from + added)};
            });
}

void TypedHistory::record(const TypedEdit& reported, EditKind kind,
                          std::optional<int> changeStart) {
    // A step of its own may be reported wider than it is: an input method marks its whole
    // block as changed. Its undo is to put the cursor where the change was.
    const TypedEdit edit = kind == EditKind::Step || kind == EditKind::Pasted
                               ? narrowed(reported, changeStart)
                               : reported;
    if (edit.removed == 0 && edit.added.isEmpty()) return;
    const bool removedBreak = removesBreak(edit);
    bool newStep = true;
    if (stepDepth_ > 0 && !stepOpen_) {
        // A step of several edits opens where its first edit is (see below).
        moveCursor(edit.from);
        cursor_.beginEditBlock();
        stepOpen_ = true;
    } else if (stepOpen_ || joins(edit, kind)) {
        newStep = false;
    }
    // Every edit is made in an edit block: outside one, a cursor lays out the paragraph it is
    // in, which here is as long as the typed paragraph. So the document never merges two edits
    // into one step by itself; an edit that the area's document would merge with the last step
    // joins that step's edit block.
    if (stepOpen_) {
        cursor_.beginEditBlock();
    } else if (!newStep) {
        cursor_.joinPreviousEditBlock();
    } else {
        // Started where the step's change is: a block started elsewhere would also record the
        // cursor's place, and undoing it would put the cursor back there rather than where the
        // area's document puts it.
        moveCursor(edit.from);
        cursor_.beginEditBlock();
    }
    cursor_.setPosition(edit.from);
    cursor_.setPosition(edit.from + edit.removed, QTextCursor::KeepAnchor);
    if (edit.added.isEmpty()) {
        cursor_.removeSelectedText();
    } else if (kind == EditKind::Pasted) {
        // As a fragment: at the start of a paragraph, a text edit then also sets the
        // paragraph's format, and undoing that puts the cursor at the start of the next
        // paragraph (or the end of the text) rather than where the text was.
        cursor_.insertFragment(QTextDocumentFragment::fromPlainText(edit.added));
        ++insertions_;
    } else {
        cursor_.insertText(edit.added);
        ++insertions_;
    }
    cursor_.endEditBlock();

    // The places of the characters removed: those of the whole run where this removal joins
    // the last one.
    const int last = edit.removed > 0 ? place(edit.from + edit.removed - 1) : 0;
    int storeStart =
        edit.removed > 0 && inOneRun(edit.from, edit.removed) ? place(edit.from) : last;
    int storeEnd = last + 1;
    if (!newStep && openEnd_ && !openEnd_->insertion) {
        storeStart = std::min(storeStart, openEnd_->storeStart);
        storeEnd = std::max(storeEnd, openEnd_->storeEnd);
    }
    const StoreEdit inStore = storeEdit(edit);
    if (newStep || undoneFrom_ == 0) {
        storeSteps_.resize(undoneFrom_);
        storeSteps_.push_back({inStore});
        undoneFrom_ = storeSteps_.size();
    } else {
        storeSteps_[undoneFrom_ - 1].push_back(inStore);
    }

    // A single insertion joins a step that ended with an insertion right before it, even one
    // made in an edit block (a paste); a single removal joins removals right next to it.
    if (edit.added.isEmpty()) {
        openEnd_ = kind == EditKind::Deleting && !removedBreak
                       ? std::optional(OpenEnd{false, edit.from, storeStart, storeEnd})
                       : std::nullopt;
    } else if (edit.added.back() != QChar(QChar::ParagraphSeparator)) {
        openEnd_ = OpenEnd{true, edit.from + static_cast<int>(edit.added.size())};
    } else {
        openEnd_.reset();
    }
    rememberOpenEnd();
}

void TypedHistory::rememberOpenEnd() {
    const auto steps = static_cast<std::size_t>(document_.availableUndoSteps());
    stepEnds_.resize(steps);
    if (steps > 0) stepEnds_.back() = StepEnd{openEnd_, insertions_};
}

void TypedHistory::endStep() {
    if (--stepDepth_ > 0 || !stepOpen_) return;
    cursor_.endEditBlock();
    stepOpen_ = false;
}

TypedEdit TypedHistory::narrowed(const TypedEdit& edit, std::optional<int> changeStart) const {
    if (edit.removed == 0 || edit.added.isEmpty()) return edit;
    const QString old = text(edit.from, edit.from + edit.removed);
    const QString& now = edit.added;
    qsizetype same = 0;  // at the start
    while (same < old.size() && same < now.size() && old.at(same) == now.at(same)) ++same;
    if (same > 0 && old.at(same - 1).isHighSurrogate()) --same;
    // Where the text repeats around the change, it could start at several places; it starts
    // where the edit began.
    if (changeStart && *changeStart >= edit.from) {
        same = std::min<qsizetype>(same, *changeStart - edit.from);
    }
    qsizetype sameEnd = 0;
    while (sameEnd < old.size() - same && sameEnd < now.size() - same &&
           old.at(old.size() - 1 - sameEnd) == now.at(now.size() - 1 - sameEnd)) {
        ++sameEnd;
    }
    if (sameEnd > 0 && now.at(now.size() - sameEnd).isLowSurrogate()) --sameEnd;
    return TypedEdit{edit.from + static_cast<int>(same),
                     static_cast<int>(old.size() - same - sameEnd),
                     now.mid(same, now.size() - same - sameEnd)};
}

bool TypedHistory::joins(const TypedEdit& edit, EditKind kind) const {
    if (!openEnd_) return false;
    if (kind == EditKind::Typing && edit.removed == 0 &&
        !edit.added.contains(QChar(QChar::ParagraphSeparator))) {
        return openEnd_->insertion && openEnd_->position == edit.from;
    }
    if (kind == EditKind::Deleting && edit.added.isEmpty()) {
        // Backspace removes before the last removal, Delete at it; a paragraph break removed
        // is a step of its own. The characters must sit next to the last ones in the store.
        if (openEnd_->insertion || removesBreak(edit) || !inOneRun(edit.from, edit.removed)) {
            return false;
        }
        if (openEnd_->position == edit.from + edit.removed) {
            return place(edit.from + edit.removed - 1) + 1 == openEnd_->storeStart;
        }
        return openEnd_->position == edit.from && place(edit.from) == openEnd_->storeEnd;
    }
    return false;
}

bool TypedHistory::inOneRun(int from, int length) const {
    for (int i = from + 1; i < from + length; ++i) {
        if (place(i) != place(i - 1) + 1) return false;
    }
    return true;
}

TypedHistory::StoreEdit TypedHistory::storeEdit(const TypedEdit& edit) {
    StoreEdit done{edit.from, {}, {}};
    const auto at = store_.begin() + edit.from;
    done.removed.assign(at, at + edit.removed);
    store_.erase(at, at + edit.removed);
    done.added.resize(static_cast<std::size_t>(edit.added.size()));
    for (int& place : done.added) place = storeLength_++;
    store_.insert(store_.begin() + edit.from, done.added.begin(), done.added.end());
    return done;
}

void TypedHistory::replayInStore(bool undo) {
    if (undo ? undoneFrom_ == 0 : undoneFrom_ >= storeSteps_.size()) return;
    if (undo) --undoneFrom_;
    const std::vector<StoreEdit>& step = storeSteps_[undoneFrom_];
    const auto replace = [this](const StoreEdit& edit, const std::vector<int>& out,
                                const std::vector<int>& in) {
        const auto at = store_.begin() + edit.from;
        store_.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
        store_.insert(store_.begin() + edit.from, in.begin(), in.end());
    };
    if (undo) {
        // The step's edits taken back last first.
        std::for_each(step.rbegin(), step.rend(),
                      [&](const StoreEdit& edit) { replace(edit, edit.added, edit.removed); });
    } else {
        for (const StoreEdit& edit : step) replace(edit, edit.removed, edit.added);
        ++undoneFrom_;
    }
}

bool TypedHistory::removesBreak(const TypedEdit& edit) const {
    return edit.removed > 0 &&
           text(edit.from, edit.from + edit.removed).contains(QChar(QChar::ParagraphSeparator));
}

void TypedHistory::moveCursor(int position) {
    // An empty edit block moves the cursor without laying anything out and records nothing.
    cursor_.beginEditBlock();
    cursor_.setPosition(position);
    cursor_.endEditBlock();
}

void TypedHistory::reset(const QString& text) {
    document_.setUndoRedoEnabled(false);
    document_.setPlainText(text);
    document_.setUndoRedoEnabled(true);
    document_.setModified(false);
    cursor_ = QTextCursor(&document_);
    openEnd_.reset();
    stepEnds_.clear();
    store_.resize(static_cast<std::size_t>(length()));
    for (int& place : store_) place = storeLength_++;
    storeSteps_.clear();
    undoneFrom_ = 0;
}

std::optional<HistoryStep> TypedHistory::undo() { return replay(true); }

std::optional<HistoryStep> TypedHistory::redo() { return replay(false); }

std::optional<HistoryStep> TypedHistory::replay(bool undo) {
    const int length = this->length();
    replayed_.reset();
    replayedMore_ = false;
    replaying_ = true;
    if (undo) {
        document_.undo(&cursor_);
    } else {
        document_.redo(&cursor_);
    }
    replaying_ = false;
    if (replayed_) replayInStore(undo);
    const auto steps = static_cast<std::size_t>(document_.availableUndoSteps());
    openEnd_.reset();
    if (steps > 0 && steps <= stepEnds_.size()) {
        const StepEnd& top = stepEnds_[steps - 1];
        if (top.end && (!top.end->insertion || top.insertions == insertions_)) openEnd_ = top.end;
    }
    if (!replayed_) return std::nullopt;
    HistoryStep step{*replayed_, cursor_.position()};
    // One step is one edit block and reports one change; should it ever report more, the whole
    // text is replaced.
    if (replayedMore_) step.edit = TypedEdit{0, length, text(0, this->length())};
    return step;
}

template <typename Read>
auto TypedHistory::readRange(int from, int to, Read read) const {
    // A cursor needs a document it may change; this one only reads, in an edit block so that
    // it does not lay out the paragraph it is in.
    QTextCursor range(const_cast<QTextDocument*>(&document_));
    range.beginEditBlock();
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    auto result = read(range);
    range.endEditBlock();
    return result;
}

QString TypedHistory::text(int from, int to) const {
    return readRange(from, to, [](const QTextCursor& range) { return range.selectedText(); });
}

std::pair<int, int> TypedHistory::paragraphAround(int position) const {
    const QTextBlock block = document_.findBlock(position);
    return {block.position(), block.position() + block.length() - 1};
}

QTextDocumentFragment TypedHistory::fragment(int from, int to) const {
    return readRange(from, to,
                     [](const QTextCursor& range) { return QTextDocumentFragment(range); });
}

}  // namespace tapwise
