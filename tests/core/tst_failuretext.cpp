// Failures that come with a system message in English get a Persian sentence first; the message stays.
#include "core/data/FailureText.h"

#include <QTest>
#include <cerrno>
#include <cstring>

using namespace orv;

class FailureTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Messages are built as the system would phrase them. sentenceSays is one word of the expected
    // Persian sentence, and an empty one means the message must pass unchanged.
    void systemMessagesGetAPersianSentenceFirst_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sentenceSays"); // a word of the expected Persian sentence; empty: none
        // strerror's text depends on the locale, so rows built from it match whatever the system
        // says rather than fixed English.
        const auto system = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
        // A path line comes before the system text, so the message must still be recognised after
        // a first line that is not its own.
        QTest::newRow("disk full") << QStringLiteral("/media/stick/ORV-2026.db\n") + system(ENOSPC)
                                   << QStringLiteral("پر است");
        QTest::newRow("database full") << QStringLiteral("database or disk is full Unable to fetch row")
                                       << QStringLiteral("پر است");
        QTest::newRow("read-only file system") << system(EROFS) << QStringLiteral("فقط خواندنی");
        QTest::newRow("read-only database") << QStringLiteral("attempt to write a readonly database")
                                            << QStringLiteral("فقط خواندنی");
        QTest::newRow("permission") << system(EACCES) << QStringLiteral("اجازه");
        QTest::newRow("database file missing") << QStringLiteral("Could not find file '/media/stick/orv.db'.")
                                               << QStringLiteral("پیدا نشد");
        QTest::newRow("input/output") << system(EIO) << QStringLiteral("دیسک");
        QTest::newRow("busy") << QStringLiteral("database is locked Unable to fetch row") << QStringLiteral("برنامه دیگری");
        // The program's own English messages and texts already in Persian get no sentence in
        // front.
        QTest::newRow("a program's own error") << QStringLiteral("Cannot modify a read-only dataset") << QString();
        QTest::newRow("already Persian") << QStringLiteral("فایل پشتیبان ساخته نشد") << QString();
    }
    void systemMessagesGetAPersianSentenceFirst()
    {
        QFETCH(QString, message);
        QFETCH(QString, sentenceSays);
        const QString shown = FailureText::forClerk(message);
        if (sentenceSays.isEmpty()) {
            QCOMPARE(shown, message);
            return;
        }
        // The Persian sentence is the first line of what is shown.
        QVERIFY2(shown.section(QLatin1Char('\n'), 0, 0).contains(sentenceSays), qPrintable(shown));
        // The original message follows the sentence after one blank line, unchanged.
        QVERIFY(shown.endsWith(QStringLiteral("\n\n") + message));
        // Passing the shown text through again adds nothing, so a message explained twice carries
        // one sentence.
        QCOMPARE(FailureText::forClerk(shown), shown); // shown twice, said once
    }
};

QTEST_GUILESS_MAIN(FailureTextTest)
#include "tst_failuretext.moc"
