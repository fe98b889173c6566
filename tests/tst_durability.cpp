// Writers killed half way. A batch creation: the catalogue opens, is intact, and holds whole chunks only:
// every chunk that was committed before the kill, each with its group, and nothing of the one being written.
// A new order of the groups: the catalogue holds the whole old order or the whole new one.
#include "TestSupport.h"
#include "store/BatchCreation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>

namespace {

QString integrityOf(const QString& file)
{
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next())
                result = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return result;
}

} // namespace

class TestDurability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedBatchKeepsWhatWasStored()
    {
        TestEnvironment env;
        QProcess writer;
        writer.setProgram(QStringLiteral(KESTRUNE_BATCHWRITER));
        writer.setArguments({env.stateDir(), QStringLiteral("2000")});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        writer.setProcessEnvironment(environment);
        writer.start();
        QVERIFY(writer.waitForStarted());

        int confirmed = 0; // entries done by the writer, as far as its output got out
        QByteArray pending;
        // Kill it somewhere in the middle, while it is writing.
        QVERIFY(QTest::qWaitFor(
            [&] {
                writer.waitForReadyRead(50);
                pending += writer.readAllStandardOutput();
                return pending.count('\n') >= 700;
            },
            60000));
        writer.kill(); // SIGKILL, or TerminateProcess on Windows: nothing of the writer runs on
        writer.waitForFinished();
        pending += writer.readAllStandardOutput();
        // A last line without its newline may have been cut by the kill: only whole lines count.
        pending.truncate(pending.lastIndexOf('\n') + 1);
        for (const QByteArray& line : pending.split('\n')) {
            if (!line.isEmpty())
                confirmed = qMax(confirmed, line.toInt());
        }
        QVERIFY(confirmed >= 700);
        QVERIFY2(confirmed < 2000, "the writer finished before it could be killed");

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(env.stateDir() + QStringLiteral("/data/kestrune.db"));
        QVERIFY(db.open());
        {
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
            QList<int> stored;
            QVERIFY(
                query.exec(QStringLiteral("SELECT ShortCutIndex, FICON FROM t_sc ORDER BY ShortCutIndex")));
            while (query.next()) {
                stored << query.value(0).toInt();
                QVERIFY(query.value(1).toByteArray().startsWith("BM"));
            }
            // Whole chunks, numbered from 1 without a gap, and at least every chunk that had ended before
            // the last entry the writer reported had begun.
            QCOMPARE(stored.size() % kBatchChunk, 0);
            QVERIFY2(stored.size() >= (confirmed - 1) / kBatchChunk * kBatchChunk,
                     qPrintable(QStringLiteral("%1 stored, %2 done").arg(stored.size()).arg(confirmed)));
            for (int i = 0; i < stored.size(); ++i)
                QCOMPARE(stored.at(i), i + 1);
            // Their group is there with them, so a tab shows them.
            QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t_scg WHERE groupname='batch'")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    void killedReorderLeavesTheWholeOldOrderOrTheWholeNew()
    {
        TestEnvironment env;
        const QString file = env.stateDir() + QStringLiteral("/data/kestrune.db");
        QStringList forward;
        for (int i = 1; i <= 3000; ++i)
            forward << QStringLiteral("类别%1").arg(i, 4, 10, QLatin1Char('0'));
        QStringList backward = forward;
        std::reverse(backward.begin(), backward.end());
        {
            CatalogueFixture fixture(env.stateDir());
            fixture.catalogue().transaction([&] {
                for (const QString& name : std::as_const(forward))
                    fixture.catalogue().addGroup(name);
            });
        }

        // Killed at a different moment each time, until three kills have met a reorder half written (its
        // journal is left beside the file); the writer spends most of its time inside one.
        int halfWritten = 0;
        for (int round = 0; round < 12 && halfWritten < 3; ++round) {
            QProcess writer;
            writer.setProgram(QStringLiteral(KESTRUNE_GROUPORDERWRITER));
            writer.setArguments({env.stateDir()});
            writer.start();
            QVERIFY(writer.waitForStarted());
            QByteArray output;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    writer.waitForReadyRead(20);
                    output += writer.readAllStandardOutput();
                    // A whole line, ended as the system's C library ends it ("\r\n" on Windows).
                    const qsizetype end = output.indexOf('\n');
                    return end >= 0 && output.left(end).trimmed() == "ready";
                },
                30000));
            QTest::qSleep(150 + 37 * round);
            writer.kill(); // SIGKILL, or TerminateProcess on Windows
            writer.waitForFinished();
            const QFileInfo journal(file + QStringLiteral("-journal"));
            if (journal.exists() && journal.size() > 0)
                ++halfWritten;

            CatalogueFixture fixture(env.stateDir());
            QStringList order = fixture.catalogue().loadGroupNames();
            int asBefore = 0;
            for (int i = 0; i < order.size() && i < forward.size(); ++i)
                asBefore += order.at(i) == forward.at(i) ? 1 : 0;
            QVERIFY2(order == forward || order == backward,
                     qPrintable(QStringLiteral("round %1: %2 of %3 groups in the forward order")
                                    .arg(round)
                                    .arg(asBefore)
                                    .arg(order.size())));
            fixture.catalogue().close();
            QCOMPARE(integrityOf(file), QStringLiteral("ok"));
        }
        QVERIFY2(halfWritten > 0, "no kill met a reorder while it was being written");
    }
};

KESTRUNE_TEST_MAIN(QCoreApplication, TestDurability)
#include "tst_durability.moc"
