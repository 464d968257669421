// The water-quality log table: rows identified by rowid, kept apart by tank key.
#include "core/TankStore.h"
#include "logbook/LogStore.h"
#include "support/Files.h"
#include "support/TestEnv.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds one test row for a tank at a date and time, with pH as the value the listing checks
// compare and fixed ammonia, specific gravity and comment filling the rest.
WaterLogRecord test(const QString& tankid, const QDate& d, const QTime& t, double ph)
{
    WaterLogRecord r;
    r.tankid = tankid;
    r.logdate = d;
    r.logtime = t;
    r.ph = ph;
    r.ammonia = 0.25;
    r.sg = 1.023;
    r.comment = "ok";
    return r;
}

// Reduces rows to their pH values in listing order, with -1 standing for a row without pH, so
// order and membership compare as one list.
QList<double> phs(const QVector<WaterLogRecord>& rows)
{
    QList<double> out;
    for (const auto& r : rows)
        out << r.ph.value_or(-1);
    return out;
}

// Overwrites the page of the database file that holds `marker` with garbage, as
// a failing disk would, and counts it as a change of the file (as any writer
// does), so an open connection reads the file again instead of the pages it keeps.
void damagePageHolding(const QSqlDatabase& db, const QString& path, const QByteArray& marker)
{
    QSqlQuery q(db);
    // The SQLite page size, needed to find page boundaries in the raw file bytes.
    ASSERT_TRUE(q.exec("PRAGMA page_size") && q.next());
    const qsizetype pageSize = q.value(0).toInt();
    q.finish();
    QByteArray bytes = readAll(path);
    const qsizetype at = bytes.indexOf(marker);
    // Page 0 holds the database header, including the change counter written below, so the marker
    // must lie beyond it.
    ASSERT_GE(at, pageSize) << "the marker is not on a page of the table";
    const qsizetype page = at / pageSize;
    bytes.replace(page * pageSize, pageSize, QByteArray(pageSize, '\x7f'));
    // Bytes 24 to 27 of the SQLite header are the big-endian file change counter.
    const quint32 changes = qFromBigEndian<quint32>(bytes.constData() + 24);
    qToBigEndian<quint32>(changes + 1, bytes.data() + 24);
    writeFile(path, bytes);
}

} // namespace

// Inserts a row with some measures set and some reset, then checks the raw column storage and that
// get returns each value, with the reset ones still empty.
TEST(WaterLogStore, WritesAndReadsEveryColumnWithNullsKept)
{
    TestEnv env;
    WaterLogStore store(env.ctx->db());
    WaterLogRecord r = test("K1", QDate(2026, 3, 4), QTime(13, 5, 9), 8.2);
    r.nitrite = 0.1;
    r.nitrate = 12.5;
    r.temp = 78;
    r.oxygen.reset();
    r.dkh = 9;
    r.calcium = 420;
    r.copper = 0;
    r.orp = 350;
    r.custom1 = 0.03;
    r.custom2.reset();
    ASSERT_TRUE(store.insert(r));
    // insert takes the record by reference and fills in the new row's rowid.
    ASSERT_GT(r.rowid, 0);

    QSqlQuery raw(env.ctx->db());
    // Dates and times are stored as ISO text, pH as a SQL real, and a reset optional as NULL
    // rather than 0.
    raw.prepare("SELECT logdate, logtime, typeof(ph), oxygen IS NULL FROM waterlog WHERE rowid = ?");
    raw.addBindValue(r.rowid);
    ASSERT_TRUE(raw.exec() && raw.next());
    EXPECT_EQ(raw.value(0).toString(), "2026-03-04");
    EXPECT_EQ(raw.value(1).toString(), "13:05:09");
    EXPECT_EQ(raw.value(2).toString(), "real");
    EXPECT_EQ(raw.value(3).toInt(), 1);

    const auto back = store.get(r.rowid);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tankid, "K1");
    EXPECT_EQ(back->logdate, QDate(2026, 3, 4));
    EXPECT_EQ(back->logtime, QTime(13, 5, 9));
    EXPECT_DOUBLE_EQ(*back->ph, 8.2);
    EXPECT_DOUBLE_EQ(*back->calcium, 420);
    EXPECT_DOUBLE_EQ(*back->custom1, 0.03);
    EXPECT_FALSE(back->oxygen);
    EXPECT_FALSE(back->custom2);
    EXPECT_EQ(back->comment, "ok");
}

TEST(WaterLogStore, ListsOneTankInDateAndTimeOrderBothWays)
{
    TestEnv env;
    WaterLogStore store(env.ctx->db());
    // Each A row's pH is its expected place in ascending order: the 2025 row comes first despite
    // its later time of day, and the two rows of one date order by time. Tank B's row must not
    // appear.
    for (auto r : {test("A", QDate(2026, 5, 1), QTime(9, 0, 0), 3), test("A", QDate(2025, 12, 31), QTime(23, 0, 0), 1),
                   test("A", QDate(2026, 5, 1), QTime(8, 0, 0), 2), test("B", QDate(2026, 1, 1), QTime(0, 0, 0), 9)})
        ASSERT_TRUE(store.insert(r));
    EXPECT_EQ(phs(store.list("A", SortOrder::Ascending)), (QList<double>{1, 2, 3}));
    EXPECT_EQ(phs(store.list("A", SortOrder::Descending)), (QList<double>{3, 2, 1}));
    // A key that matches no row lists nothing, even one reading "All Tanks", rather than every
    // tank.
    EXPECT_TRUE(store.list("All Tanks", SortOrder::Ascending).isEmpty());

    // A page of the file overwritten under the store, in the middle of a tank's
    // tests: the listing fails with the reason instead of giving the tests
    // before the damage as if they were all there are.
    QSqlQuery fill(env.ctx->db());
    // 3000 rows of tank C, one per day from 2010-01-02, pH equal to i and a zero-padded comment,
    // so "test 01500" occurs in exactly one row and the table spans many pages, putting the
    // damaged page mid-listing.
    ASSERT_TRUE(fill.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO waterlog (tankname, logdate, logtime, ph, Comment) "
                          "SELECT 'C', date('2010-01-01', '+' || i || ' days'), '08:00:00', i, "
                          "printf('test %05d', i) FROM n"))
        << fill.lastError().text().toStdString();
    // Before the damage the whole tank lists.
    ASSERT_EQ(store.list("C", SortOrder::Ascending).size(), 3000);
    damagePageHolding(env.ctx->db(), env.path("VX.MDB"), "test 01500");
    for (SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
        SCOPED_TRACE(order == SortOrder::Ascending ? "oldest first" : "newest first");
        QString error;
        // In both orders no rows come back and the error carries SQLite's "malformed" report.
        const QVector<WaterLogRecord> rows = store.list("C", order, &error);
        EXPECT_EQ(rows.size(), 0);
        EXPECT_TRUE(error.contains("malformed")) << error.toStdString();
    }
}

// Two rows with the same tank, date and time differ only in rowid, so update and remove must go by
// rowid.
TEST(WaterLogStore, TwoTestsWithTheSameMomentAreChangedAndDeletedApart)
{
    TestEnv env;
    WaterLogStore store(env.ctx->db());
    WaterLogRecord first = test("A", QDate(2026, 5, 1), QTime(9, 0, 0), 7.0);
    WaterLogRecord second = test("A", QDate(2026, 5, 1), QTime(9, 0, 0), 8.0);
    ASSERT_TRUE(store.insert(first));
    ASSERT_TRUE(store.insert(second));

    second.ph = 8.5;
    ASSERT_TRUE(store.update(second));
    // Updating the second row leaves the first row's pH as it was.
    EXPECT_DOUBLE_EQ(*store.get(first.rowid)->ph, 7.0);
    EXPECT_DOUBLE_EQ(*store.get(second.rowid)->ph, 8.5);

    ASSERT_TRUE(store.remove(second.rowid));
    EXPECT_TRUE(store.get(first.rowid));
    EXPECT_FALSE(store.get(second.rowid));
    // A row already gone is reported, not silently "deleted" again.
    QString error;
    EXPECT_FALSE(store.remove(second.rowid, &error));
    EXPECT_FALSE(error.isEmpty());
    // update also fails for a row that no longer exists.
    EXPECT_FALSE(store.update(second));
}

// One tank named like the column "tankname" and one with a quote in its name; tanks.add fills each
// tankid, and the listings key by that id, not by the name.
TEST(WaterLogStore, TanksWithAwkwardNamesKeepTheirOwnTests)
{
    TestEnv env;
    TankStore tanks(env.ctx->db());
    TankRecord a;
    a.tankname = "tankname";
    a.watertype = "1";
    TankRecord b;
    b.tankname = "O'Brien";
    b.watertype = "1";
    ASSERT_EQ(tanks.add(a, env.clock.now()), TankWrite::Ok);
    // The second tank is added five seconds after the first.
    ASSERT_EQ(tanks.add(b, env.clock.now().addSecs(5)), TankWrite::Ok);
    WaterLogStore store(env.ctx->db());
    WaterLogRecord ra = test(a.tankid, QDate(2026, 1, 1), QTime(1, 0, 0), 6.5);
    WaterLogRecord rb = test(b.tankid, QDate(2026, 1, 2), QTime(1, 0, 0), 7.5);
    ASSERT_TRUE(store.insert(ra));
    ASSERT_TRUE(store.insert(rb));
    EXPECT_EQ(phs(store.list(a.tankid, SortOrder::Ascending)), QList<double>{6.5});
    EXPECT_EQ(phs(store.list(b.tankid, SortOrder::Ascending)), QList<double>{7.5});
    // Listing by the name instead of the id finds nothing.
    EXPECT_TRUE(store.list("tankname", SortOrder::Ascending).isEmpty());
}
