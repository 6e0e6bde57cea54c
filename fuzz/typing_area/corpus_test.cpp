// SPDX-License-Identifier: MIT
// Replays the typing area fuzzer's committed corpus through the same checks as the fuzz target,
// so every build catches a difference from a plain text edit without clang.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <span>

#include "action_tally.h"
#include "change_reports.h"
#include "edit_replay.h"
#include "typing_area_accessibility.h"

namespace {

// The committed corpus, or the folder TAPWISE_EDIT_CORPUS names (to replay findings).
QDir corpus() {
    return QDir(
        qEnvironmentVariable("TAPWISE_EDIT_CORPUS", QStringLiteral(TAPWISE_EDIT_CORPUS_DIR)));
}

}  // namespace

class TypingAreaCorpusTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        tapwise::fuzz::ChangeReports::listen();
        tapwise::installTypingAreaAccessibility();
    }
    void holdsTheSeeds() { QVERIFY(corpus().entryList(QDir::Files).size() >= 1); }
    void editsAlikeWithAPlainEdit_data();
    void editsAlikeWithAPlainEdit();
    // The actions of every seed, by kind, and the excuses used.
    void cleanupTestCase() {
        qInfo("%s", qPrintable(tapwise::fuzz::ActionTally::ofProcess().summary()));
    }
};

void TypingAreaCorpusTest::editsAlikeWithAPlainEdit_data() {
    QTest::addColumn<QString>("file");
    const QDir folder = corpus();
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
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
    // QtTest cuts a long message short: the whole account goes to the log first.
    if (difference) std::fprintf(stderr, "%s\n", qPrintable(*difference));
    QVERIFY2(!difference.has_value(), qPrintable(difference.value_or(QString()).left(600)));
}

int main(int argc, char** argv) {
    // Before the application: the platform that carries drags within the process.
    tapwise::fuzz::chooseReplayPlatform();
    QApplication application(argc, argv);
    TypingAreaCorpusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "corpus_test.moc"
