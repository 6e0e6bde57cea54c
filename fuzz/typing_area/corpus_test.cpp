// SPDX-License-Identifier: MIT
// Replays the typing area fuzzer's committed corpus through the same comparison as the fuzz
// target, so every build catches a difference from a plain text edit without clang.
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdint>
#include <span>

#include "edit_replay.h"
#include "typing_area_accessibility.h"

class TypingAreaCorpusTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tapwise::installTypingAreaAccessibility(); }
    void holdsTheSeeds() {
        QVERIFY(QDir(QStringLiteral(TAPWISE_EDIT_CORPUS_DIR)).entryList(QDir::Files).size() >= 8);
    }
    void editsAlikeWithAPlainEdit_data();
    void editsAlikeWithAPlainEdit();
};

void TypingAreaCorpusTest::editsAlikeWithAPlainEdit_data() {
    QTest::addColumn<QString>("file");
    const QDir corpus(QStringLiteral(TAPWISE_EDIT_CORPUS_DIR));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }
}

void TypingAreaCorpusTest::editsAlikeWithAPlainEdit() {
    QFETCH(QString, file);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QVERIFY(!bytes.isEmpty());
    const auto difference = tapwise::fuzz::replayEdits(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size())));
    QVERIFY2(!difference.has_value(), qPrintable(difference.value_or(QString())));
}

QTEST_MAIN(TypingAreaCorpusTest)
#include "corpus_test.moc"
