// SPDX-License-Identifier: MIT
#include "edit_action.h"

#include <QKeySequence>
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

#include "sample_text.h"

namespace tapwise::fuzz {
namespace {

// Turns bytes into a list of edit actions and puts actions into words. decodeActions() hands the
// input to decodeInto(), which reads a choice byte and then that action's details through one
// ByteReader, so an action that read a byte more or less would shift the meaning of everything
// after it. A burst generates bytes of its own and sends them through decodeInto() again, into the
// same list. The order and length of the key and sample tables are part of the input format:
// changing them changes what saved inputs do.
constexpr std::array kKeys{Qt::Key_Left,      Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                           Qt::Key_Home,      Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
                           Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return};
// The keys that move or delete by words, always with Ctrl.
constexpr std::array kWordKeys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete};

// Characters of one key press that are more than one plain code unit: surrogate pairs,
// combining marks, right-to-left letters and marks, a no-break space, a wide letter.
QStringList typedSamples() {
    return {QStringLiteral(u"\u00e9"),     QStringLiteral(u"\u0301"),
            QStringLiteral(u"\U0001F600"), QStringLiteral(u"\u05e9"),
            QStringLiteral(u"\u0645"),     QStringLiteral(u"\u200f"),
            QStringLiteral(u"\U0001D11E"), QStringLiteral(u"\u4e2d"),
            QStringLiteral(u"e\u0301"),    QStringLiteral(u"\U0001F44D\U0001F3FD"),
            QStringLiteral(u"\u00a0"),     QStringLiteral(u"\u0627\u0644")};
}

QStringList compositionSamples() {
    return {QStringLiteral(u"n"),      QStringLiteral(u"ni"),      QStringLiteral(u"\u4f60"),
            QStringLiteral(u"\u3131"), QStringLiteral(u"a\u0301"), QStringLiteral(u"\U0001F600x")};
}

// The empty entry commits nothing, which act() sends as the same event as a cancelled composition.
QStringList commitSamples() {
    return {QStringLiteral(u"\u4f60\u597d"), QStringLiteral(u"\u00f1"),     QString(),
            QStringLiteral(u"\u00e9"),       QStringLiteral(u"\U0001F600"), QStringLiteral(u" ")};
}

// Reads the input one byte at a time; past its end every byte reads as 0.
class ByteReader {
  public:
    // The reader only views the bytes, so their owner must outlive it.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    [[nodiscard]] bool atEnd() const { return next_ >= bytes_.size(); }
    std::uint8_t next() { return atEnd() ? std::uint8_t{0} : bytes_[next_++]; }
    TextPoint point() {
        const std::uint8_t place = next();
        return {place, next()};
    }
    // The next `length` bytes (fewer at the end), read as UTF-8.
    QString utf8(std::size_t length) {
        // next_ never passes the size, so the subtraction cannot wrap around. With 3 bytes left
        // and a length of 10, 3 are taken and the reader is at its end.
        const std::size_t available = bytes_.size() - std::min(next_, bytes_.size());
        const std::size_t taken = std::min(length, available);
        const auto* start = reinterpret_cast<const char*>(bytes_.data() + next_);
        next_ += taken;
        // Arbitrary bytes need not be valid UTF-8; fromUtf8() puts replacement characters where
        // they are not.
        return QString::fromUtf8(start, static_cast<qsizetype>(taken));
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
};

// The index wraps around, so each byte value picks an entry: 14 among the twelve typed samples
// gives entry 2. The list must not be empty, as the remainder would divide by zero.
QString sample(const QStringList& samples, std::uint8_t index) {
    return samples.at(static_cast<qsizetype>(index % samples.size()));
}

// Long texts are cut to their start and their length.
QString escaped(const QString& text) {
    constexpr qsizetype kShown = 24;
    QString out;
    for (const char32_t character : text.left(kShown).toUcs4()) {
        if (character >= 0x20 && character < 0x7f && character != u'\\') {
            out += QChar(static_cast<char16_t>(character));
        } else {
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(character), 0, 16);
        }
    }
    if (text.size() > kShown) out += QStringLiteral("... (%1 characters)").arg(text.size());
    return out;
}

// Place 64 reads "64/127 of the text", 200 reads "cursor+8" and 180 "cursor-12", where the minus
// comes from the number itself. Offset 0x7c gives (7 - 6) * 6 = 6 px and 12/16 down.
QString pointText(TextPoint point) {
    const QString place = point.place < 128
                              ? QStringLiteral("%1/127 of the text").arg(point.place)
                              : QStringLiteral("cursor%1%2")
                                    .arg(point.place < 192 ? QString() : QStringLiteral("+"))
                                    .arg(point.place - 192);
    return QStringLiteral("(%1, %2 px, %3/16 down)")
        .arg(place)
        .arg(((point.offset >> 4) - 6) * 6)
        .arg(point.offset & 15);
}

// The bytes of a burst (see decodeActions).
std::vector<std::uint8_t> burstBytes(std::uint8_t count, std::uint8_t seed) {
    // From 8 bytes for a count of 0 to 2048 for 255.
    std::vector<std::uint8_t> bytes(8 * std::size_t{count} + 8);
    std::uint32_t x = seed + 1u;
    for (std::uint8_t& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, so a seed gives the same burst on
        // every platform. Seed 0 starts from 1, and its first byte comes out as 16838 % 128 = 70,
        // which types "F".
        x = x * 1103515245u + 12345u;
        // Staying below 128 means that points in a burst lie a fraction of the way through the
        // text, never relative to the cursor, and that its wheel turns are never negative.
        byte = static_cast<std::uint8_t>((x >> 16) % 128);
    }
    return bytes;
}

// Appends the actions `bytes` stand for; a burst within a burst is skipped.
void decodeInto(std::span<const std::uint8_t> bytes, bool bursts,
                std::vector<EditAction>& actions) {
    using Kind = EditAction::Kind;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        const std::uint8_t choice = in.next();
        // A fresh action each round keeps details of the one before from leaking in. Its kind
        // starts as Type, which the typing cases rely on without setting it.
        EditAction action;
        if (choice >= 0x20 && choice <= 0x7e) {
            action.text = QChar(static_cast<char16_t>(choice));
        } else {
            switch (choice) {
                case 0x0a:
                    action.kind = Kind::Key;
                    action.key = Qt::Key_Return;
                    break;
                case 0x01: {
                    action.kind = Kind::Key;
                    // Values from 11 to 14 fall in the word keys: 13 gives 13 - 11 = 2,
                    // Ctrl+Backspace. A byte of 20 wraps to 5, End.
                    const std::size_t key = in.next() % (kKeys.size() + kWordKeys.size());
                    // Read before the key is looked up, so that both key tables use up the same
                    // number of bytes.
                    const std::uint8_t modifiers = in.next();
                    if ((modifiers & 1) != 0) action.modifiers |= Qt::ShiftModifier;
                    if ((modifiers & 2) != 0) action.modifiers |= Qt::ControlModifier;
                    if (key < kKeys.size()) {
                        action.key = kKeys.at(key);
                    } else {
                        action.key = kWordKeys.at(key - kKeys.size());
                        action.modifiers |= Qt::ControlModifier;
                    }
                    break;
                }
                case 0x02:
                    action.text = sample(typedSamples(), in.next());
                    break;
                case 0x03:
                case 0x04:
                    action.kind = Kind::Click;
                    action.at = in.point();
                    if (choice == 0x04) action.modifiers = Qt::ShiftModifier;
                    break;
                case 0x05:
                    action.kind = Kind::DoubleClick;
                    action.at = in.point();
                    break;
                case 0x06:
                    action.kind = Kind::TripleClick;
                    action.at = in.point();
                    break;
                case 0x07:
                    action.kind = Kind::Drag;
                    action.at = in.point();
                    action.to = in.point();
                    break;
                case 0x08:
                    action.kind = Kind::Wheel;
                    // The cast makes the upper half of the byte range negative: 15 gives 120, one
                    // notch of a common wheel, and 0xf1 is -15 and gives -120.
                    action.amount = static_cast<std::int8_t>(in.next()) * 8;
                    break;
                case 0x09:
                    action.kind = Kind::Compose;
                    action.text = sample(compositionSamples(), in.next());
                    break;
                case 0x0b:
                    action.kind = Kind::CommitComposition;
                    action.text = sample(commitSamples(), in.next());
                    break;
                case 0x0c:
                    action.kind = Kind::CancelComposition;
                    break;
                case 0x0e:
                    action.kind = Kind::Paste;
                    // The length byte is read first and counts bytes, not characters. At the end
                    // of the input it reads as 0 and the pasted text is empty.
                    action.text = in.utf8(in.next());
                    break;
                case 0x0f:
                    action.kind = Kind::Drop;
                    action.at = in.point();
                    action.text = in.utf8(in.next());
                    break;
                case 0x10:
                    action.kind = Kind::Undo;
                    break;
                case 0x11:
                    action.kind = Kind::Redo;
                    break;
                case 0x12:
                    action.kind = Kind::SelectAll;
                    break;
                case 0x13:
                    action.kind = Kind::Resize;
                    // Widths run from 120 to 630 and heights from 40 to 295. EditPair shows its
                    // plain edit 300 pixels below the area, so a greater height range could make
                    // the two overlap.
                    action.amount = 120 + 2 * in.next();
                    action.height = 40 + in.next();
                    break;
                case 0x14:
                    action.kind = Kind::SetText;
                    // At most 16 * 255 = 4080 characters.
                    action.text = testing::drillText(16 * in.next());
                    break;
                case 0x15:
                    // One action a key press, so that the steps of the history fall between
                    // actions.
                    for (const QChar character : testing::drillText(in.next())) {
                        action.text = character;
                        actions.push_back(action);
                    }
                    // The loop has already added its actions; going on to the push below would add
                    // the last character twice, or an empty key press for a count of 0.
                    continue;
                case 0x16: {
                    // Count and seed are read even where the burst is then skipped, or they would
                    // be taken for actions themselves.
                    const std::uint8_t count = in.next();
                    const std::uint8_t seed = in.next();
                    // Passing false limits the recursion to one level. The burst has its own
                    // reader, so an action cut off at its end is filled with zeros and takes
                    // nothing from the outer input.
                    if (bursts) decodeInto(burstBytes(count, seed), false, actions);
                    continue;
                }
                default:
                    // Only the choice byte is used up. Without the continue, an unknown byte would
                    // add a key press with no text.
                    continue;
            }
        }
        actions.push_back(action);
    }
}

}  // namespace

std::vector<EditAction> decodeActions(std::span<const std::uint8_t> bytes) {
    std::vector<EditAction> actions;
    decodeInto(bytes, true, actions);
    return actions;
}

QString describe(const EditAction& action) {
    using Kind = EditAction::Kind;
    QString modifiers;
    if (action.modifiers & Qt::ControlModifier) modifiers += QStringLiteral("Ctrl+");
    if (action.modifiers & Qt::ShiftModifier) modifiers += QStringLiteral("Shift+");
    // The text is joined on with + and never passed through arg(), so a "%1" typed by the input
    // stays as it is.
    const QString text = u'"' + escaped(action.text) + u'"';
    switch (action.kind) {
        case Kind::Type:
            return QStringLiteral("type ") + text;
        case Kind::Key:
            // The key sequence writes its own modifiers, so the prefix built above serves clicks
            // alone. PortableText keeps the wording the same across platforms and languages.
            return QStringLiteral("key ") +
                   QKeySequence(QKeyCombination(action.modifiers, action.key))
                       .toString(QKeySequence::PortableText);
        case Kind::Click:
            return QStringLiteral("%1click at ").arg(modifiers) + pointText(action.at);
        case Kind::DoubleClick:
            return QStringLiteral("double click at ") + pointText(action.at);
        case Kind::TripleClick:
            return QStringLiteral("triple click at ") + pointText(action.at);
        case Kind::Drag:
            return QStringLiteral("drag from ") + pointText(action.at) + QStringLiteral(" to ") +
                   pointText(action.to);
        case Kind::Wheel:
            return QStringLiteral("wheel %1").arg(action.amount);
        case Kind::Compose:
            return QStringLiteral("compose ") + text;
        case Kind::CommitComposition:
            return QStringLiteral("commit ") + text;
        case Kind::CancelComposition:
            return QStringLiteral("cancel the composition");
        case Kind::Paste:
            return QStringLiteral("paste ") + text;
        case Kind::Drop:
            return QStringLiteral("drop at ") + pointText(action.at) + u' ' + text;
        case Kind::Undo:
            return QStringLiteral("undo");
        case Kind::Redo:
            return QStringLiteral("redo");
        case Kind::SelectAll:
            return QStringLiteral("select all");
        case Kind::Resize:
            return QStringLiteral("resize to %1x%2").arg(action.amount).arg(action.height);
        case Kind::SetText:
            return QStringLiteral("set text ") + text;
    }
    // Reached only by a kind outside the enumeration, as each enumerator returns above.
    return {};
}

// EditPair::apply() asks this to decide whether the plain edit gets the key itself or is moved
// line by line to match the area. Shift is masked out before the comparison, so Shift+Page Down
// counts, while Ctrl+Page Down does not and goes to both edits as an ordinary key.
bool pagesTheView(const EditAction& action) {
    return action.kind == EditAction::Kind::Key &&
           (action.key == Qt::Key_PageUp || action.key == Qt::Key_PageDown) &&
           (action.modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
}

}  // namespace tapwise::fuzz
