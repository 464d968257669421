// Each entry dialog shows every column of a stored entry in its own box and,
// when OK is pressed without a change, writes every column back as it was.
// All values are distinct, so two boxes swapped on the way in or out fail.
#include "logbook/LogStore.h"
#include "logbook/ui/LivestockEntryDialog.h"
#include "logbook/ui/MaintenanceEntryDialog.h"
#include "logbook/ui/WaterTestDialog.h"
#include "support/Controls.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <iterator>

namespace {

// Presses the dialog's child button named okButton with the left mouse button.
void clickOk(const QWidget& dialog)
{
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
}

// Tank key stored in every entry and checked again after saving.
const QString kTank = QStringLiteral("12-01-2026 10:00:00");

} // namespace

// A measurement shows with three decimals when they hold it exactly, else with
// as many as it needs (with an exponent when those would not fit in the box),
// and a measurement the row holds no value for shows an empty box; OK without
// a change writes back the very same doubles and the same NULLs.
TEST(EntryDialogRoundTrip, WaterTestShowsAndWritesBackEveryColumn)
{
    // Pairs each measure's line edit name with its record member; the order must match the Shown
    // values in each data set below, since both are walked by the same index.
    const struct {
        const char* box;
        std::optional<double> WaterLogRecord::*column;
    } columns[] = {
        {"ammoniaEdit", &WaterLogRecord::ammonia}, {"nitriteEdit", &WaterLogRecord::nitrite},
        {"nitrateEdit", &WaterLogRecord::nitrate}, {"phEdit", &WaterLogRecord::ph},
        {"sgEdit", &WaterLogRecord::sg},           {"tempEdit", &WaterLogRecord::temp},
        {"oxygenEdit", &WaterLogRecord::oxygen},   {"dkhEdit", &WaterLogRecord::dkh},
        {"calciumEdit", &WaterLogRecord::calcium}, {"copperEdit", &WaterLogRecord::copper},
        {"orpEdit", &WaterLogRecord::orp},         {"user1Edit", &WaterLogRecord::custom1},
        {"user2Edit", &WaterLogRecord::custom2},
    };
    // A value to store and the text its box must show; a null text means an empty box.
    struct Shown {
        std::optional<double> value;
        const char* text;
    };
    // Three data sets, each run in its own environment; the last is left default-initialised, so
    // every value is empty and every text null.
    const struct {
        const char* label;
        Shown measures[WaterMeasureCount];
    } rows[] = {
        {"three decimals hold them",
         {{0.25, "0.250"}, {0.5, "0.500"}, {20.125, "20.125"}, {8.2, "8.200"}, {1.024, "1.024"},
          {77.5, "77.500"}, {6.75, "6.750"}, {9.5, "9.500"}, {420, "420.000"}, {0.125, "0.125"},
          {350, "350.000"}, {1.75, "1.750"}, {3.5, "3.500"}}},
        {"more decimals than three",
         {{0.0625, "0.0625"}, {0.0125, "0.0125"}, {20.1234, "20.1234"}, {8.2345, "8.2345"},
          {1.0264, "1.0264"}, {-0.0004, "-0.0004"}, {6.75001, "6.75001"}, {9.0005, "9.0005"},
          {999.0004, "999.0004"}, {0.0004, "0.0004"}, {-350.1256, "-350.1256"},
          {0.0000175, "0.0000175"}, {-2.5e-70, "-2.5e-70"}}},
        {"no values", {}},
    };
    // Compares doubles by their bit pattern, so a write-back that changes even the last bit or the
    // sign of zero, or turns NULL into a value, fails.
    const auto bits = [](const std::optional<double>& v) {
        return v ? std::optional<quint64>(std::bit_cast<quint64>(*v)) : std::nullopt;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        TestEnv env;
        WaterLogRecord rec;
        rec.tankid = kTank;
        rec.logdate = QDate(2026, 4, 5);
        rec.logtime = QTime(10, 16, 31);
        for (std::size_t i = 0; i < std::size(columns); ++i)
            rec.*columns[i].column = row.measures[i].value;
        rec.comment = "after the water change";
        ASSERT_TRUE(WaterLogStore(env.ctx->db()).insert(rec));
        // The dialog is given the row as read back, so it sees exactly what the database returned.
        const auto stored = WaterLogStore(env.ctx->db()).get(rec.rowid);
        ASSERT_TRUE(stored);

        WaterTestDialog dlg(*env.ctx);
        dlg.setEntry(*stored);
        // The date shows as two-digit month/day/year, 2026-04-05 as "04/05/26", and the time with
        // seconds and a lower-case am or pm.
        EXPECT_EQ(child<QLineEdit>(dlg, "dateEdit")->text(), "04/05/26");
        EXPECT_EQ(child<QLineEdit>(dlg, "timeEdit")->text(), "10:16:31 am");
        for (std::size_t i = 0; i < std::size(columns); ++i)
            EXPECT_EQ(child<QLineEdit>(dlg, columns[i].box)->text().toStdString(),
                      row.measures[i].text ? row.measures[i].text : "")
                << columns[i].box;
        EXPECT_EQ(child<QLineEdit>(dlg, "commentEdit")->text(), rec.comment);

        clickOk(dlg);
        // No message box appeared on OK; if one did, its texts are printed.
        EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.texts().join("|").toStdString();
        const auto saved = WaterLogStore(env.ctx->db()).get(rec.rowid);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->tankid, kTank);
        EXPECT_EQ(saved->logdate, rec.logdate);
        EXPECT_EQ(saved->logtime, rec.logtime);
        for (const auto& c : columns) {
            // Each column must match both the row the dialog was given and the record first
            // inserted, so neither the database round trip nor the dialog altered it.
            EXPECT_EQ(bits((*saved).*c.column), bits((*stored).*c.column)) << c.box;
            EXPECT_EQ(bits((*saved).*c.column), bits(rec.*c.column)) << c.box;
        }
        EXPECT_EQ(saved->comment, rec.comment);
    }
}

// The livestock dialog shows each field in its own box and, with OK pressed unchanged, writes
// every field back.
TEST(EntryDialogRoundTrip, LivestockEntryShowsAndWritesBackEveryColumn)
{
    TestEnv env;
    LivestockRecord rec;
    rec.tankid = kTank;
    rec.dateadded = QDate(2026, 2, 3);
    rec.timeadded = QTime(21, 11, 6);
    rec.animalname = "Clown - Percula";
    rec.quantity = 4;
    rec.status = "Alive";
    rec.price_paid = 12.5;
    rec.price_sold = 30.75;
    rec.datelost = QDate(2026, 7, 8);
    rec.where_purch = "Reef Shop";
    rec.comment = "a mated pair";
    ASSERT_TRUE(LivestockStore(env.ctx->db()).insert(rec));

    LivestockEntryDialog dlg(*env.ctx);
    dlg.setEntry(rec, false, "3");
    EXPECT_EQ(child<QComboBox>(dlg, "animalNameList")->currentText(), rec.animalname);
    EXPECT_EQ(child<QLineEdit>(dlg, "dateAddedEdit")->text(), "02/03/26");
    // Here the time shows with an upper-case PM, unlike the water test and maintenance dialogs.
    EXPECT_EQ(child<QLineEdit>(dlg, "timeAddedEdit")->text(), "09:11:06 PM");
    EXPECT_EQ(child<QLineEdit>(dlg, "quantityEdit")->text(), "4");
    EXPECT_EQ(child<QComboBox>(dlg, "statusList")->currentText(), rec.status);
    // Prices show in shortest form, not with three decimals.
    EXPECT_EQ(child<QLineEdit>(dlg, "pricePaidEdit")->text(), "12.5");
    EXPECT_EQ(child<QLineEdit>(dlg, "priceSoldEdit")->text(), "30.75");
    EXPECT_EQ(child<QLineEdit>(dlg, "dateLostEdit")->text(), "07/08/26");
    EXPECT_EQ(child<QComboBox>(dlg, "wherePurchasedList")->currentText(), rec.where_purch);
    EXPECT_EQ(child<QLineEdit>(dlg, "commentEdit")->text(), rec.comment);

    clickOk(dlg);
    ASSERT_TRUE(env.messages.shown.isEmpty()) << env.messages.texts().join("|").toStdString();
    // insert filled rec.rowid, which locates the saved row.
    const auto saved = LivestockStore(env.ctx->db()).get(rec.rowid);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tankid, kTank);
    EXPECT_EQ(saved->dateadded, rec.dateadded);
    EXPECT_EQ(saved->timeadded, rec.timeadded);
    EXPECT_EQ(saved->animalname, rec.animalname);
    EXPECT_EQ(saved->quantity, rec.quantity);
    EXPECT_EQ(saved->status, rec.status);
    // Prices compare exactly: OK unchanged must write back the same doubles.
    EXPECT_EQ(saved->price_paid, rec.price_paid);
    EXPECT_EQ(saved->price_sold, rec.price_sold);
    EXPECT_EQ(saved->datelost, rec.datelost);
    EXPECT_EQ(saved->where_purch, rec.where_purch);
    EXPECT_EQ(saved->comment, rec.comment);
}

// The maintenance dialog round trip: each field shown in its own box and written back unchanged on
// OK.
TEST(EntryDialogRoundTrip, MaintenanceEntryShowsAndWritesBackEveryColumn)
{
    TestEnv env;
    MaintLogRecord rec;
    rec.tankid = kTank;
    rec.logdate = QDate(2026, 6, 7);
    rec.logtime = QTime(8, 9, 10);
    rec.task = "Water Change";
    rec.quantity = 25;
    rec.unit = "Gallons";
    rec.description = "25 percent";
    rec.note = "nitrate was high";
    ASSERT_TRUE(MaintLogStore(env.ctx->db()).insert(rec));

    MaintenanceEntryDialog dlg(*env.ctx);
    dlg.setEntry(rec, false);
    EXPECT_EQ(child<QComboBox>(dlg, "taskList")->currentText(), rec.task);
    EXPECT_EQ(child<QLineEdit>(dlg, "dateEdit")->text(), "06/07/26");
    // Time shows with a lower-case am, as in the water test dialog.
    EXPECT_EQ(child<QLineEdit>(dlg, "timeEdit")->text(), "08:09:10 am");
    EXPECT_EQ(child<QLineEdit>(dlg, "quantityEdit")->text(), "25");
    EXPECT_EQ(child<QComboBox>(dlg, "unitList")->currentText(), rec.unit);
    EXPECT_EQ(child<QLineEdit>(dlg, "descriptionEdit")->text(), rec.description);
    EXPECT_EQ(child<QLineEdit>(dlg, "notesEdit")->text(), rec.note);

    clickOk(dlg);
    ASSERT_TRUE(env.messages.shown.isEmpty()) << env.messages.texts().join("|").toStdString();
    const auto saved = MaintLogStore(env.ctx->db()).get(rec.rowid);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tankid, kTank);
    EXPECT_EQ(saved->logdate, rec.logdate);
    EXPECT_EQ(saved->logtime, rec.logtime);
    EXPECT_EQ(saved->task, rec.task);
    // Quantity 25 shows as "25" and must come back as the same value.
    EXPECT_EQ(saved->quantity, rec.quantity);
    EXPECT_EQ(saved->unit, rec.unit);
    EXPECT_EQ(saved->description, rec.description);
    EXPECT_EQ(saved->note, rec.note);
}
