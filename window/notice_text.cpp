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
    QString words;
    // The space bar's key is taken whole wherever it stands: a blank can come from no other key,
    // since a typed blank ends the word.
    for (qsizetype at = 0; at < text.size();) {
        QString word;
        if (QStringView(text).sliced(at).startsWith(spaceBarKey())) {
            word = spaceBarKey();
            at += spaceBarKey().size();
        } else {
            // One character, a surrogate pair included.
            const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                              text.at(at + 1).isLowSurrogate();
            const QString character = text.mid(at, pair ? 2 : 1);
            word = characterName(character);
            at += character.size();
        }
        if (!words.isEmpty()) {
            // A voice reads the letter A before another word as the article ("F A J" has the
            // word "a"); a comma after it keeps it a letter.
            words +=
                words.endsWith(u" A") || words == u"A" ? QStringLiteral(", ") : QStringLiteral(" ");
        }
        words += word;
    }
    return words;
}

QString drillText(const QString& drill) {
    // No lead-in word: the drill is what every notice begins with, and a learner who waits for
    // it to end before typing gains nothing from hearing "Type" first.
    return drill.isEmpty() ? QString() : spelled(drill) + u'.';
}

QString noticeText(const Notice& notice) {
    // The drill first, so that a learner who knows its keys types at once; whoever needs more
    // listens on, and a key press cuts the rest off.
    QStringList parts{drillText(notice.drill)};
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
    if (!notice.speed.isEmpty() || !notice.accuracy.isEmpty()) {
        parts.append(
            QStringLiteral("Speed %1 wpm, accuracy %2 %").arg(notice.speed, notice.accuracy));
    }
    parts.removeAll(QString());
    return parts.join(u' ');
}

}  // namespace tapwise
