// SPDX-License-Identifier: MIT
#include "notice_text.h"

#include <QStringList>
#include <array>
#include <string_view>
#include <utility>

#include "key_place.h"

namespace tapwise {
namespace {

// The key string of the space-bar label, the one key longer than a character.
const QString& spaceBarKey() {
    static const QString key = QString::fromLatin1(kSpaceBarCaption).toLower();
    return key;
}

// The names of the characters that a voice may skip or read differently, as the punctuation
// level a user has chosen decides.
constexpr std::array<std::pair<char, std::string_view>, 32> kCharacterNames{{
    {',', "comma"},
    {'.', "period"},
    {'/', "slash"},
    {';', "semicolon"},
    {'!', "exclamation mark"},
    {'"', "quote"},
    {'#', "number sign"},
    {'$', "dollar"},
    {'%', "percent"},
    {'&', "ampersand"},
    {'\'', "apostrophe"},
    {'(', "left parenthesis"},
    {')', "right parenthesis"},
    {'*', "star"},
    {'+', "plus"},
    {'-', "dash"},
    {':', "colon"},
    {'<', "less than"},
    {'=', "equals"},
    {'>', "greater than"},
    {'?', "question mark"},
    {'@', "at sign"},
    {'[', "left bracket"},
    {'\\', "backslash"},
    {']', "right bracket"},
    {'^', "caret"},
    {'_', "underscore"},
    {'`', "grave accent"},
    {'{', "left brace"},
    {'|', "vertical bar"},
    {'}', "right brace"},
    {'~', "tilde"},
}};

// One character as a word that a voice says as that character.
QString characterName(const QString& character) {
    if (character.size() != 1) return character;
    const char16_t c = character.front().unicode();
    // Letters are said as the keys' captions. A voice reads a letter that stands alone between
    // commas as the letter's name (espeak-ng reads "F A J" with the article "a", "F, A, J" as
    // three letters). A capital in the text was typed with Shift and is told apart.
    if (c >= u'a' && c <= u'z') return character.toUpper();
    if (c >= u'A' && c <= u'Z') return QStringLiteral("capital ") + character;
    for (const auto& [mark, name] : kCharacterNames) {
        if (c == static_cast<char16_t>(mark)) return QString::fromLatin1(name);
    }
    switch (c) {
        case u'\b':
            return QStringLiteral("backspace");
        case u'\t':
            return QStringLiteral("tab");
        case u'\r':
        case u'\n':
            return QStringLiteral("enter");
        case 0x1B:
            return QStringLiteral("escape");
        case 0x7F:
            return QStringLiteral("delete");
        case u' ':
            return QStringLiteral("space");
        default:
            break;
    }
    // Ctrl with a letter or one of @ [ \ ] ^ _ types the control character 64 below it.
    if (c < 0x20) {
        return QStringLiteral("control ") +
               characterName(QString(QChar(char16_t(c + 0x40))).toLower());
    }
    return character;
}

// "D, left middle finger, home row": the key's own word, then its place.
QString keyWithPlace(KeyLabel label) {
    QString place = keyPlace(label);
    if (!place.isEmpty()) place[0] = place[0].toLower();
    const QString key = spelled(QString::fromLatin1(captionOf(label)).toLower());
    return place.isEmpty() ? key : QStringLiteral("%1, %2").arg(key, place);
}

}  // namespace

QString spelled(const QString& text) {
    QStringList words;
    // The space bar's key is taken whole wherever it stands: a blank can come from no other key,
    // since a typed blank ends the word.
    for (qsizetype at = 0; at < text.size();) {
        if (QStringView(text).sliced(at).startsWith(spaceBarKey())) {
            words.append(spaceBarKey());
            at += spaceBarKey().size();
            continue;
        }
        // One character, a surrogate pair included.
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                          text.at(at + 1).isLowSurrogate();
        const QString character = text.mid(at, pair ? 2 : 1);
        words.append(characterName(character));
        at += character.size();
    }
    return words.join(QStringLiteral(", "));
}

QString drillText(const QString& drill) {
    return drill.isEmpty() ? QString() : QStringLiteral("Type %1.").arg(spelled(drill));
}

QString noticeText(const Notice& notice) {
    QStringList parts;
    if (notice.wrongWord) {
        parts.append(QStringLiteral("Wrong. You typed %1.")
                         .arg(notice.wrongWord->isEmpty() ? QStringLiteral("nothing")
                                                          : spelled(*notice.wrongWord)));
    }
    if (!notice.keys.empty()) {
        // Full stops between the keys: a voice pauses there, and no punctuation level names them.
        parts.append(notice.allKeys ? QStringLiteral("Keys.") : QStringLiteral("New keys."));
        for (const KeyLabel label : notice.keys) parts.append(keyWithPlace(label) + u'.');
    }
    parts.append(drillText(notice.drill));
    if (!notice.speed.isEmpty() || !notice.accuracy.isEmpty()) {
        parts.append(
            QStringLiteral("Speed %1 wpm, accuracy %2 %").arg(notice.speed, notice.accuracy));
    }
    parts.removeAll(QString());
    return parts.join(u' ');
}

}  // namespace tapwise
