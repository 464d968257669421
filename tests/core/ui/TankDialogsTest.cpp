// The tank editor and the tank list, driven with scripted answers.
#include "app/Wiring.h"
#include "app/MainWindow.h"
#include "core/TankStore.h"
#include "core/ui/TankEditorDialog.h"
#include "core/ui/TankListDialog.h"
#include "logbook/ui/LogbookWindow.h"
#include "support/Controls.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

const QString kDuplicate = QStringLiteral(
    "That identical tank name already exists. Make your new tank name unique by changing or adding at least one letter.");

// Writes a tank straight through TankStore, without the dialogs, with a description and notes
// built from the name. It returns the key that add fills into the record. The timestamp's seconds
// come from second, and tests that add several tanks pass 0, 1 and 2 so each call is given a
// different time.
QString addTank(AppContext& ctx, const QString& name, const QString& type = "1",
                std::optional<double> size = 55.0, int second = 0)
{
    TankRecord rec;
    rec.tankname = name;
    rec.watertype = type;
    rec.tanksize = size;
    rec.tankdesc = name + " description";
    rec.tanknotes = name + " notes";
    TankStore store(ctx.db());
    // ASSERT only works in a void function, so EXPECT is used here; a failed add still fails the
    // test.
    EXPECT_EQ(store.add(rec, QDateTime(QDate(2020, 1, 1), QTime(8, 0, second))), TankWrite::Ok);
    return rec.tankid;
}

// Runs a one-value query and returns its first column as an int, or -1 when no row comes back.
// Binding is skipped only for a null string: QString() skips it, but an empty QString("") is still
// bound.
int count(AppContext& ctx, const QString& sql, const QString& bind = QString())
{
    QSqlQuery q(ctx.db());
    q.prepare(sql);
    if (!bind.isNull())
        q.addBindValue(bind);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0).toInt() : -1;
}

// Puts one row for the tank into each of the three logs, bound to the tank's id. The log tables'
// tankname and mainttankname columns therefore hold the id, not the name, and logRows gives 3
// right after this.
void addLogRows(AppContext& ctx, const QString& tankid)
{
    for (const char* sql : {"INSERT INTO waterlog (tankname, logdate) VALUES (?, '2026-01-01')",
                            "INSERT INTO livestock (tankname, animalname) VALUES (?, 'Tang')",
                            "INSERT INTO maintlog (mainttankname, maintlogtask) VALUES (?, 'Water Change')"}) {
        QSqlQuery q(ctx.db());
        q.prepare(sql);
        q.addBindValue(tankid);
        // A failed insert ends this helper; the test goes on, but its later row counts will be
        // short.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
}

// Sums the rows in all three logs that point at the tank: 3 while the rows from addLogRows are
// there, 0 once the tank's log rows have been removed.
int logRows(AppContext& ctx, const QString& tankid)
{
    return count(ctx, "SELECT COUNT(*) FROM waterlog WHERE tankname = ?", tankid) +
           count(ctx, "SELECT COUNT(*) FROM livestock WHERE tankname = ?", tankid) +
           count(ctx, "SELECT COUNT(*) FROM maintlog WHERE mainttankname = ?", tankid);
}

int tankCount(AppContext& ctx)
{
    return count(ctx, "SELECT COUNT(*) FROM TANKLST");
}

// A click near the left edge, where an option has its mark.
void click(QWidget& window, const char* name)
{
    auto* button = child<QAbstractButton>(window, name);
    // For a radio button, x = 4 at half the height lands on its indicator. The same point also
    // lies inside a push button, so OK, Cancel and the list's buttons are clicked the same way.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(4, button->height() / 2));
}

void type(QWidget& window, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(window, name);
    // Selecting all first makes the typed text replace what the box held. The keys are typed
    // rather than set, so the box's own input limits apply, as the size box's four-character cap
    // shows.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QString text(QWidget& window, const char* name)
{
    return child<QLineEdit>(window, name)->text();
}

// The main window's menu command with that caption.
QAction& menuCommand(MainWindow& main, const QString& caption)
{
    // Captions are matched exactly, mnemonic ampersand included, so "&Tank Setup" and "Tank Setup"
    // are different commands.
    for (QAction* action : main.findChildren<QAction*>()) {
        if (action->text() == caption)
            return *action;
    }
    // Throws rather than return a dangling reference; gtest reports the uncaught exception as a
    // failure of the running test.
    throw std::runtime_error("the main window has no command " + caption.toStdString());
}

// Runs script on the modal window of type T once it is up (while context
// lives). A window the script leaves open is closed, so a failing check
// cannot leave the test waiting.
template <typename T>
void whenModal(QObject& context, std::function<void(T&)> script)
{
    // A zero-delay shot fires only when an event loop runs. That loop is the modal window's
    // exec(), started by the caller's next call, so whenModal must be queued before the call that
    // opens the window. Tying the timer to context drops it if context dies first, and script is
    // copied into the lambda because the timer fires after this function has returned.
    QTimer::singleShot(0, &context, [script] {
        QWidget* modal = QApplication::activeModalWidget();
        // qobject_cast gives null both when no modal window is up and when it has another type;
        // either way the failure names the class that was expected.
        auto* window = qobject_cast<T*>(modal);
        if (window)
            script(*window);
        else
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " is up";
        // The script may already have accepted, rejected or closed the window; if not, close()
        // ends its exec() so the call that opened it can return.
        if (modal && modal->isVisible())
            modal->close();
    });
}

QStringList listed(QWidget& list)
{
    // Item texts in display order, so a test can check how the list is sorted.
    auto* tanks = child<QListWidget>(list, "tankList");
    QStringList names;
    for (int i = 0; i < tanks->count(); ++i)
        names << tanks->item(i)->text();
    return names;
}

// Clicks the tank's name in the list.
void choose(QWidget& list, const QString& name)
{
    auto* tanks = child<QListWidget>(list, "tankList");
    // Exact, case-sensitive match. The ASSERT needs the name to appear once; on failure it returns
    // only from this helper, and the test carries on without the click.
    const auto items = tanks->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport rather
    // than to the list widget itself.
    QTest::mouseClick(tanks->viewport(), Qt::LeftButton, Qt::NoModifier, tanks->visualItemRect(items.first()).center());
}

} // namespace

// ---- adding -------------------------------------------------------------

struct PresetCase {
    // Put into ctx->defWaterType before the editor is prepared.
    const char* defaultType;
    // The watertype code the saved tank must carry.
    const char* expectedCode;
    // Object name of the radio button that should start checked.
    const char* checkedOption;
};

// Lets gtest print the case by its default water type instead of raw bytes.
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << "default " << c.defaultType;
}

class TankAddPresets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(TankAddPresets, DefaultWaterTypeAndSizeAreSavedWithoutTouchingThem)
{
    TestEnv env;
    env.ctx->defWaterType = GetParam().defaultType;
    TankEditorDialog dlg(*env.ctx);
    // prepareAdd fills in the defaults. This dialog is never shown: the test only reads its
    // widgets and clicks OK.
    dlg.prepareAdd();

    EXPECT_EQ(dlg.windowTitle(), "Add a New Tank to the List");
    EXPECT_EQ(text(dlg, "sizeEdit"), "55");
    EXPECT_TRUE(child<QRadioButton>(dlg, GetParam().checkedOption)->isChecked());

    // Only the name is typed, so the size and water type are saved exactly as prepared.
    type(dlg, "nameEdit", "Reef");
    click(dlg, "okButton");

    ASSERT_TRUE(dlg.saved());
    const auto tank = env.tankNamed("Reef");
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->watertype, GetParam().expectedCode);
    EXPECT_EQ(tank->tanksize, 55.0);
    // The key is compared with a fixed string, so it must come from the time the test environment
    // supplies, not the wall clock.
    EXPECT_EQ(tank->tankid, "12-08-2026 14:05:09");
    // A clean save raises no message at all.
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// The third argument names each instance after its default, giving SALT and FRESH in the test
// names.
INSTANTIATE_TEST_SUITE_P(WaterTypes, TankAddPresets,
                         ::testing::Values(PresetCase{"SALT", "2", "saltwaterOption"},
                                           PresetCase{"FRESH", "1", "freshwaterOption"}),
                         [](const auto& info) { return std::string(info.param.defaultType); });

// One refusal of OK: the texts set into the name and size boxes, the message expected, and where
// the focus should land.
struct FieldCase {
    const char* label;
    QString name;
    QString size;
    const char* message;
    const char* focus;   // object name of the box that gets the focus
};

void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.label;
}

class TankOkChecks : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TankOkChecks, RefusalKeepsTheDialogOpenWithTheFocusOnTheBox)
{
    TestEnv env;
    TankEditorDialog dlg(*env.ctx);
    dlg.prepareAdd();
    // Shown and made active so that setFocus takes effect and focusWidget reports where the dialog
    // moved the focus.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    // The focus starts in the description box, which no case expects, so each case proves the
    // dialog moved it.
    child<QLineEdit>(dlg, "descriptionEdit")->setFocus();
    // Set rather than typed: the size box takes at most four typed characters.
    child<QLineEdit>(dlg, "nameEdit")->setText(GetParam().name);
    child<QLineEdit>(dlg, "sizeEdit")->setText(GetParam().size);
    // Cleared after setup so only what OK does is counted: one message and one beep.
    env.messages.clear();
    env.beeper.count = 0;

    click(dlg, "okButton");

    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(env.messages.shown[0].text, GetParam().message);
    EXPECT_EQ(env.messages.shown[0].title, "Oops!");
    EXPECT_EQ(env.messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(env.beeper.count, 1);
    EXPECT_EQ(dlg.focusWidget()->objectName(), GetParam().focus);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.saved());
    // No refusal writes anything.
    EXPECT_EQ(tankCount(*env.ctx), 0);
    dlg.hide();
}

// Exponent notation is parsed: 1e5 is 100000 and hits the range message. 1e999 overflows and, like
// a lone space or 12ab, is reported as not a number. A name made only of spaces counts as empty.
INSTANTIATE_TEST_SUITE_P(
    InOrder, TankOkChecks,
    ::testing::Values(
        // The size is checked before the name: both empty shows the size message.
        FieldCase{"EmptySize", "", "", "The tank size must be a number less than 10,000 gallons.", "sizeEdit"},
        FieldCase{"SizeOver9999", "Reef", "10000", "The tank size must be less than 10,000 gallons.", "sizeEdit"},
        FieldCase{"ExponentOver9999", "Reef", "1e5", "The tank size must be less than 10,000 gallons.", "sizeEdit"},
        FieldCase{"SizeNotANumber", "Reef", "12ab", "Tanksize entries must be a number.", "sizeEdit"},
        FieldCase{"BlankSize", "Reef", " ", "Tanksize entries must be a number.", "sizeEdit"},
        FieldCase{"EmptyName", "", "55", "You must enter a name for your tank.", "nameEdit"},
        FieldCase{"BlankName", "   ", "55", "You must enter a name for your tank.", "nameEdit"},
        FieldCase{"NegativeSize", "Reef", "-5", "The tank size must not be negative.", "sizeEdit"},
        FieldCase{"InfiniteSize", "Reef", "1e999", "Tanksize entries must be a number.", "sizeEdit"},
        FieldCase{"QuoteInName", "The \"big\" one", "55", "The tank name cannot contain a quote(\") character.",
                  "nameEdit"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each value sits at its limit: a 50-character name whose last character is a space, a size of
// 9999 and a 50-character description. All are accepted and stored unchanged, trailing space
// included.
TEST(TankAdd, BoundaryValuesAndTheChosenWaterTypeAreWrittenAsTyped)
{
    TestEnv env;
    TankEditorDialog dlg(*env.ctx);
    dlg.prepareAdd();
    // The reef option stores code 3, where the preset cases store 1 for fresh and 2 for salt
    // water.
    click(dlg, "reefOption");
    type(dlg, "nameEdit", QString(49, 'N') + " ");
    type(dlg, "sizeEdit", "9999");
    type(dlg, "descriptionEdit", QString(50, 'D'));
    auto* notes = child<QPlainTextEdit>(dlg, "notesEdit");
    QTest::keyClicks(notes, "Skimmer");
    // Return in the notes box is stored as a plain \n between the two lines.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "Two pumps");
    click(dlg, "okButton");

    ASSERT_TRUE(dlg.saved());
    EXPECT_TRUE(env.messages.shown.isEmpty());
    const auto tank = env.tankNamed(QString(49, 'N') + " ");
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->watertype, "3");
    EXPECT_EQ(tank->tanksize, 9999.0);
    EXPECT_EQ(tank->tankdesc, QString(50, 'D'));
    EXPECT_EQ(tank->tanknotes, "Skimmer\nTwo pumps");

    // At most four characters can be typed into the size box.
    type(dlg, "sizeEdit", "123456");
    // Typed characters past the fourth are dropped.
    EXPECT_EQ(text(dlg, "sizeEdit"), "1234");
}

TEST(TankAdd, DuplicateNameInAnyCaseKeepsTheDialogOpenUntilTheNameIsChanged)
{
    TestEnv env;
    addTank(*env.ctx, "Reef");
    TankEditorDialog dlg(*env.ctx);
    dlg.prepareAdd();
    // Differs from the stored Reef only in case, which still counts as a duplicate.
    type(dlg, "nameEdit", "REEF");
    click(dlg, "okButton");

    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(env.messages.shown[0].text, kDuplicate);
    // Unlike the validation refusals, the duplicate message has no title and no icon, and only an
    // OK button.
    EXPECT_EQ(env.messages.shown[0].title, "");
    EXPECT_EQ(env.messages.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(env.messages.shown[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(dlg.saved());
    // Still one tank: the refused save wrote nothing.
    EXPECT_EQ(tankCount(*env.ctx), 1);

    // Correcting the name and pressing OK again in the same open dialog saves; no reopening is
    // needed.
    type(dlg, "nameEdit", "Reef 2");
    click(dlg, "okButton");
    EXPECT_TRUE(dlg.saved());
    EXPECT_EQ(tankCount(*env.ctx), 2);
}

TEST(TankAdd, CancelWritesNothing)
{
    TestEnv env;
    TankEditorDialog dlg(*env.ctx);
    dlg.prepareAdd();
    type(dlg, "nameEdit", "Reef");
    click(dlg, "cancelButton");
    // result() is checked rather than saved(): Cancel leaves the dialog Rejected and nothing is
    // stored.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(tankCount(*env.ctx), 0);
}

TEST(TankAdd, ActivationDisablesFilePrint)
{
    TestEnv env;
    MainWindow main(*env.ctx);
    // Enables the main window's print command under a custom caption, and the test then looks it
    // up by that caption.
    main.claimFilePrint(true, "&Print Entries...");
    // The reference is taken before the editor is shown, since showing it changes the caption that
    // menuCommand matches on.
    QAction& print = menuCommand(main, "&Print Entries...");
    TankEditorDialog dlg(*env.ctx, &main, &main);
    dlg.prepareAdd();
    dlg.show();
    // Showing the editor disables print and restores its plain caption.
    EXPECT_FALSE(print.isEnabled());
    EXPECT_EQ(print.text(), "&Print");
    dlg.hide();
}

// ---- changing ------------------------------------------------------------

TEST(TankChange, EditorShowsTheTankAndSavesWithoutChangingItsKey)
{
    TestEnv env;
    // Brackish, code 4, with a fractional size so the size box must show 120.5 unrounded.
    const QString id = addTank(*env.ctx, "Reef", "4", 120.5);
    // Log rows bound to the id show below that renaming leaves the key unchanged.
    addLogRows(*env.ctx, id);
    // Notes written elsewhere, with line ends and a no-break space the editor
    // shows as plain line breaks and a space.
    const QString notes = QString::fromUtf8("Reef notes\r\nskimmer\rtwo\u00a0pumps\r\n");
    // Written through the store, so the editor loads bytes it would never produce itself.
    TankRecord stored = *TankStore(env.ctx->db()).findById(id);
    stored.tanknotes = notes;
    ASSERT_EQ(TankStore(env.ctx->db()).update(stored), TankWrite::Ok);
    TankListDialog list(*env.ctx);
    // Queued on the list: changeTank opens the editor modally, and this script runs inside that
    // loop.
    whenModal<TankEditorDialog>(list, [](TankEditorDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), "Change Tank Info for Reef");
        EXPECT_EQ(text(editor, "nameEdit"), "Reef");
        EXPECT_EQ(text(editor, "sizeEdit"), "120.5");
        EXPECT_EQ(text(editor, "descriptionEdit"), "Reef description");
        // Both \r\n and a lone \r become line breaks, and the no-break space shows as a plain
        // space. The final \r\n leaves an empty last line, hence the trailing "".
        EXPECT_EQ(child<QPlainTextEdit>(editor, "notesEdit")->toPlainText().split('\n'),
                  (QStringList{"Reef notes", "skimmer", "two pumps", ""}));
        EXPECT_TRUE(child<QRadioButton>(editor, "brackishOption")->isChecked());
        type(editor, "nameEdit", "Lagoon");
        // Pond stores code 5.
        click(editor, "pondOption");
        click(editor, "okButton");
    });

    // changeTank returns true because the editor saved.
    EXPECT_TRUE(list.changeTank(id));

    const auto tank = TankStore(env.ctx->db()).findById(id);
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->tankname, "Lagoon");
    EXPECT_EQ(tank->watertype, "5");
    // The notes were not touched: their bytes are kept.
    EXPECT_EQ(tank->tanknotes.toUtf8().toHex(' ').toStdString(), notes.toUtf8().toHex(' ').toStdString());
    EXPECT_EQ(tankCount(*env.ctx), 1);
    // Still one tank, and its three log rows are still found under the same id.
    EXPECT_EQ(logRows(*env.ctx, id), 3);

    // Notes the keeper edits are stored as the editor holds them.
    QString edited;
    // edited is captured by reference and read only after changeTank returns, since the script
    // runs inside it.
    whenModal<TankEditorDialog>(list, [&edited](TankEditorDialog& editor) {
        auto* notesEdit = child<QPlainTextEdit>(editor, "notesEdit");
        notesEdit->setFocus();
        // Moving to the end appends after the trailing line break, so the text ends in \nheater.
        notesEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(notesEdit, "heater");
        edited = notesEdit->toPlainText();
        click(editor, "okButton");
    });
    EXPECT_TRUE(list.changeTank(id));
    EXPECT_TRUE(edited.endsWith("\nheater")) << edited.toStdString();
    // Once edited, the notes are stored in the editor's form: line breaks as \n and the no-break
    // space as a space, not the original bytes.
    EXPECT_EQ(TankStore(env.ctx->db()).findById(id)->tanknotes.toStdString(), edited.toStdString());
}

// A stored name or description longer than the box takes is shown whole, and
// OK refuses it with its length message instead of saving it cut.
TEST(TankChange, LongStoredTextsLoadWholeAndAreRefusedOnOk)
{
    // Each case stores one over-long text. The other field stays within its limit, so only one
    // message can appear.
    const struct {
        const char* label;
        QString name, desc;
        const char* message;
        const char* focus;
    } cases[] = {
        {"name", QString(60, 'N'), "short", "The tank name must be less than 50 characters.", "nameEdit"},
        {"description", "Reef", QString(70, 'D'), "The long description must be less than 50 characters.",
         "descriptionEdit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestEnv env;
        TankRecord stored;
        stored.tankname = c.name;
        stored.tankdesc = c.desc;
        stored.tanksize = 55;
        stored.watertype = "1";
        // add fills stored.tankid, which is used below to read the row back.
        ASSERT_EQ(TankStore(env.ctx->db()).add(stored, env.clock.now()), TankWrite::Ok);
        TankEditorDialog dlg(*env.ctx);
        // prepareEdit loads the record directly, without going through the list.
        dlg.prepareEdit(stored);
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_EQ(text(dlg, "nameEdit"), c.name);
        EXPECT_EQ(text(dlg, "descriptionEdit"), c.desc);
        click(dlg, "okButton");
        // Exactly one message: the length message for that field.
        ASSERT_EQ(env.messages.texts(), QStringList{c.message});
        EXPECT_EQ(dlg.focusWidget()->objectName(), c.focus);
        EXPECT_FALSE(dlg.saved());
        // The stored row keeps the full text, so the refused OK neither cut nor rewrote it.
        const auto kept = TankStore(env.ctx->db()).findById(stored.tankid);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->tankname, c.name);
        EXPECT_EQ(kept->tankdesc, c.desc);
        dlg.hide();
    }
}

// A tank that another window deleted while the editor was open is not
// reported as saved.
TEST(TankChange, ChangeToATankDeletedMeanwhileReportsFailure)
{
    TestEnv env;
    const QString id = addTank(*env.ctx, "Reef", "3", 55);
    TankListDialog list(*env.ctx);
    whenModal<TankEditorDialog>(list, [&](TankEditorDialog& editor) {
        // The tank is removed from inside the open editor, as if by another window.
        ASSERT_TRUE(TankStore(env.ctx->db()).remove(id));
        type(editor, "nameEdit", "Lagoon");
        click(editor, "okButton");
        EXPECT_FALSE(editor.saved());
        ASSERT_EQ(env.messages.shown.size(), 1);
        // The save fails, so no save is reported and the one message starts with ERROR.
        EXPECT_TRUE(env.messages.shown[0].text.startsWith("ERROR ")) << env.messages.shown[0].text.toStdString();
        // reject closes the editor so changeTank returns.
        editor.reject();
    });
    list.changeTank(id);
    // Zero confirms the failed change did not write the tank back.
    EXPECT_EQ(tankCount(*env.ctx), 0);
}

TEST(TankChange, EmptySizeAndUnknownWaterTypeAreShownAsTheyAre)
{
    TestEnv env;
    // Code 9 matches no option, and the size is stored empty.
    const QString id = addTank(*env.ctx, "Odd", "9", std::nullopt);
    TankListDialog list(*env.ctx);
    whenModal<TankEditorDialog>(list, [](TankEditorDialog& editor) {
        EXPECT_EQ(text(editor, "sizeEdit"), "");
        // An unknown code leaves every option unchecked.
        for (QRadioButton* option : editor.findChildren<QRadioButton*>())
            EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
        // A size is typed because OK refuses an empty size.
        type(editor, "sizeEdit", "30");
        click(editor, "okButton");
    });
    EXPECT_TRUE(list.changeTank(id));
    // With no option chosen, the stored code 9 is kept rather than replaced.
    EXPECT_EQ(TankStore(env.ctx->db()).findById(id)->watertype, "9");
}

TEST(TankChange, RenamingToAnotherTanksNameIsRefused)
{
    TestEnv env;
    // Different seconds give the two tanks different keys.
    const QString id = addTank(*env.ctx, "Reef", "2", 55, 0);
    addTank(*env.ctx, "Pond", "5", 500, 1);
    TankListDialog list(*env.ctx);
    whenModal<TankEditorDialog>(list, [](TankEditorDialog& editor) {
        // Lower-case pond matches Pond, because the duplicate check ignores case.
        type(editor, "nameEdit", "pond");
        click(editor, "okButton");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.saved());
        click(editor, "cancelButton");
    });
    // Cancel after the refusal makes changeTank report false. The message was recorded during the
    // modal run and is checked here.
    EXPECT_FALSE(list.changeTank(id));
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(env.messages.shown[0].text, kDuplicate);
    EXPECT_EQ(TankStore(env.ctx->db()).findById(id)->tankname, "Reef");
}

// ---- choosing a tank -----------------------------------------------------

struct NoticeCase {
    const char* label;
    // Picks deleteTank instead of changeTank.
    bool deleting;
    // A key that names no stored tank.
    const char* tankId;
    const char* notice;
};

void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << c.label;
}

class TankNotChosen : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(TankNotChosen, ShowsTheNoticeAndChangesNothing)
{
    TestEnv env;
    const QString id = addTank(*env.ctx, "Reef");
    addLogRows(*env.ctx, id);
    TankListDialog list(*env.ctx);
    // Only an editor would run this (the message boxes answer from the script).
    bool editorOpened = false;
    // If changeTank or deleteTank ran any event loop, this shot would fire inside it, set the flag
    // and close the window. Tied to list, it is dropped when list is destroyed if it never fired.
    QTimer::singleShot(0, &list, [&editorOpened] {
        editorOpened = true;
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });

    const bool done =
        GetParam().deleting ? list.deleteTank(GetParam().tankId) : list.changeTank(GetParam().tankId);

    // An unknown id gives false and one Note! notice with a beep. The tank and its log rows stay
    // as they were.
    EXPECT_FALSE(done);
    EXPECT_FALSE(editorOpened);
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(env.messages.shown[0].text, GetParam().notice);
    EXPECT_EQ(env.messages.shown[0].title, "Note!");
    EXPECT_EQ(env.messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(env.beeper.count, 1);
    EXPECT_EQ(tankCount(*env.ctx), 1);
    EXPECT_EQ(logRows(*env.ctx, id), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TankNotChosen,
    ::testing::Values(
        NoticeCase{"ChangeUnknownTank", false, "01-01-1999 00:00:00", "You must first select a tank entry to change."},
        NoticeCase{"DeleteUnknownTank", true, "01-01-1999 00:00:00", "You must first select a tank to delete."}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- deleting --------------------------------------------------------------

class TankDelete : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each starts with a fresh store.
    TestEnv env;
    QString reefId, pondId;
    void SetUp() override
    {
        // Seconds 0 and 1 give distinct keys, and each tank gets three log rows.
        reefId = addTank(*env.ctx, "Reef", "3", 55, 0);
        pondId = addTank(*env.ctx, "Pond", "5", 500, 1);
        addLogRows(*env.ctx, reefId);
        addLogRows(*env.ctx, pondId);
    }
};

TEST_F(TankDelete, AsksWithCancelAsDefaultAndCancelKeepsEveryRow)
{
    // The scripted answer is queued before the call so the confirmation question takes it.
    env.messages.answers.enqueue(MsgResult::Cancel);
    TankListDialog list(*env.ctx);

    EXPECT_FALSE(list.deleteTank(reefId));

    ASSERT_EQ(env.messages.shown.size(), 1);
    const Message& q = env.messages.shown[0];
    // QChar(13) is a carriage return inside the question text, right after the first sentence.
    EXPECT_EQ(q.text, QString("Are you sure you want to delete the tank you named Reef? ") + QChar(13) +
                          " Deleting this entry will delete ALL entries for this tank in EVERY logbook - "
                          "Maintenence, Water Quality, and Livestock. (Remember, you CANNOT \"undo\" a delete!)");
    EXPECT_EQ(q.title, "Are you sure...");
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_EQ(q.buttons, MsgButtons::OkCancel);
    // Cancel, not OK, is the default button.
    EXPECT_EQ(q.defaultButton, MsgResult::Cancel);
    EXPECT_EQ(env.beeper.count, 1);
    // Both tanks and all three of Reef's log rows remain.
    EXPECT_EQ(tankCount(*env.ctx), 2);
    EXPECT_EQ(logRows(*env.ctx, reefId), 3);
}

TEST_F(TankDelete, OkRemovesTheTankAndOnlyItsLogRows)
{
    env.messages.answers.enqueue(MsgResult::Ok);
    TankListDialog list(*env.ctx);

    EXPECT_TRUE(list.deleteTank(reefId));

    // OK yields a second message, the success notice, after the question.
    ASSERT_EQ(env.messages.shown.size(), 2);
    EXPECT_EQ(env.messages.shown[1].text, "The tank named Reef was successfully deleted.");
    EXPECT_EQ(env.messages.shown[1].title, "Tank Deleted");
    EXPECT_EQ(env.messages.shown[1].icon, MsgIcon::Information);
    EXPECT_FALSE(TankStore(env.ctx->db()).findById(reefId));
    EXPECT_EQ(logRows(*env.ctx, reefId), 0);
    // Pond's rows are untouched, so the delete reaches only rows bound to the chosen tank's id.
    EXPECT_EQ(logRows(*env.ctx, pondId), 3);
    EXPECT_TRUE(TankStore(env.ctx->db()).findById(pondId));
}

TEST_F(TankDelete, ListStaysSortedWithNothingSelected)
{
    // Lower-case angelfish is listed first, before Pond and Reef, so the list sorts without regard
    // to case; a case-sensitive order would put it last.
    addTank(*env.ctx, "angelfish", "1", 20, 2);
    TankListDialog list(*env.ctx);
    // The script runs inside showTankList's modal loop.
    whenModal<TankListDialog>(list, [this](TankListDialog& shown) {
        EXPECT_EQ(listed(shown), QStringList({"angelfish", "Pond", "Reef"}));

        choose(shown, "Pond");
        // Queued just before the delete click so that click's confirmation takes OK.
        env.messages.answers.enqueue(MsgResult::Ok);
        click(shown, "deleteButton");

        // Pond is gone, the rest stay sorted, and no row is left selected.
        EXPECT_EQ(listed(shown), QStringList({"angelfish", "Reef"}));
        EXPECT_TRUE(child<QListWidget>(shown, "tankList")->selectedItems().isEmpty());
        click(shown, "okButton");
    });
    list.showTankList();
    // The delete through the list's button also removed Pond's log rows.
    EXPECT_EQ(logRows(*env.ctx, pondId), 0);
}

TEST_F(TankDelete, ButtonsWithNothingSelectedOnlyShowTheirNotices)
{
    TankListDialog list(*env.ctx);
    whenModal<TankListDialog>(list, [](TankListDialog& shown) {
        // Nothing is chosen, so change and delete only show their notices, and Cancel closes the
        // list.
        click(shown, "changeButton");
        click(shown, "deleteButton");
        click(shown, "cancelButton");
    });
    list.showTankList();

    // The two notices come in the order the buttons were clicked.
    EXPECT_EQ(env.messages.texts(), QStringList({"You must first select a tank entry to change.",
                                                 "You must first select a tank to delete."}));
    EXPECT_EQ(tankCount(*env.ctx), 2);
}

// ---- through the main window ------------------------------------------------

TEST(TankSetupMenu, ClosingTheListWithoutATankWarnsAgain)
{
    TestEnv env;
    MainWindow main(*env.ctx);
    // Wired as in the application, so Tank Setup opens the tank list.
    wireApplication(*env.ctx, main);
    whenModal<TankListDialog>(main, [](TankListDialog& list) {
        EXPECT_EQ(list.windowTitle(), "Master Tanklist");
        // An empty store gives an empty list.
        EXPECT_EQ(child<QListWidget>(list, "tankList")->count(), 0);
        click(list, "okButton");
    });
    menuCommand(main, "&Tank Setup").trigger();

    // Only the last message is checked, since earlier ones may come before the warning.
    ASSERT_FALSE(env.messages.shown.isEmpty());
    EXPECT_EQ(env.messages.shown.last().title, "No Tanks Set Up Yet");
}

// The tank pop-up and the options commands reach their dialogs through the
// main window's hooks; each modal window is answered as it comes up.
TEST(TankPopupHooks, EachCommandOpensItsDialogAndActsOnTheTankItIsGiven)
{
    TestEnv env;
    const QString reefId = addTank(*env.ctx, "Reef", "3", 55, 0);
    addLogRows(*env.ctx, reefId);
    MainWindow main(*env.ctx);
    wireApplication(*env.ctx, main);

    // New Tank...: the editor in add mode; OK saves.
    whenModal<TankEditorDialog>(main, [](TankEditorDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), "Add a New Tank to the List");
        type(editor, "nameEdit", "Pond");
        click(editor, "okButton");
    });
    // Returns once the editor's OK has saved.
    main.hooks.addTank();
    ASSERT_TRUE(env.tankNamed("Pond"));

    // Properties...: the editor in edit mode on the named tank; Escape writes nothing.
    whenModal<TankEditorDialog>(main, [](TankEditorDialog& editor) {
        EXPECT_EQ(editor.windowTitle(), "Change Tank Info for Reef");
        type(editor, "nameEdit", "Renamed");
        // Escape rejects the editor, so the typed name is never written.
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    main.hooks.editTank(reefId);
    EXPECT_EQ(TankStore(env.ctx->db()).findById(reefId)->tankname, "Reef");

    // Delete Tank: asks, then removes the tank and its log rows.
    env.messages.clear();
    env.messages.answers.enqueue(MsgResult::Ok);
    main.hooks.deleteTank(reefId);
    // Two messages: the question and the success notice.
    EXPECT_EQ(env.messages.texts().size(), 2);
    EXPECT_FALSE(TankStore(env.ctx->db()).findById(reefId));
    EXPECT_EQ(logRows(*env.ctx, reefId), 0);

    // Graph Options: the options dialog on its Graphing tab.
    int tab = -1;
    // Asked for as QDialog, since only its title and tab widget are checked.
    whenModal<QDialog>(main, [&tab](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Brinestead Options");
        tab = child<QTabWidget>(dialog, "optionTabs")->currentIndex();
        dialog.close();
    });
    // The argument picks the tab; index 1 is the Graphing tab.
    main.hooks.showOptions(1);
    EXPECT_EQ(tab, 1);
}

// A tank whose stored name is blank (from a file made elsewhere; the editor
// refuses such names) is changed and deleted like any other, from the tank
// list's buttons and from the logbook's tank pop-up, and no other tank is touched.
TEST(TankSetupMenu, ATankWithABlankNameIsChangedAndDeletedLikeAnyOther)
{
    // Two blank names, each run from the list and from the logbook: four runs, each in a fresh
    // environment.
    for (const QString& name : {QString(""), QString(" ")}) {
        for (const bool fromLogbook : {false, true}) {
            SCOPED_TRACE(QString("'%1' from the %2").arg(name, fromLogbook ? "logbook" : "list").toStdString());
            TestEnv env;
            const QString reefId = addTank(*env.ctx, "Reef", "3", 55, 0);
            const QString blankId = addTank(*env.ctx, name, "1", 20, 1);
            addLogRows(*env.ctx, blankId);
            MainWindow main(*env.ctx);
            wireApplication(*env.ctx, main);
            main.show();
            LogbookWindow* log = nullptr;
            if (fromLogbook) {
                main.showChild("LogbookWindow");
                // Pending events are run before the logbook window is looked up and its tree is
                // used.
                QCoreApplication::processEvents();
                log = dynamic_cast<LogbookWindow*>(main.childWindow("LogbookWindow", false));
                ASSERT_TRUE(log);
            }
            // Runs the tank's Properties (or Delete) from the list or the pop-up;
            // then is run on the editor it opens.
            auto command = [&](const char* button, const char* popupAction,
                               std::function<void(TankEditorDialog&)> then = {}) {
                if (fromLogbook) {
                    ASSERT_TRUE(log->selectNode(name));   // each command rebuilds the tree
                    if (then)
                        whenModal<TankEditorDialog>(main, then);
                    child<QAction>(&main, popupAction)->trigger();
                    return;
                }
                // The list path nests two scripts: the list's script queues the editor's script on
                // the list before clicking the button that opens the editor.
                whenModal<TankListDialog>(main, [&](TankListDialog& list) {
                    choose(list, name);
                    if (then)
                        whenModal<TankEditorDialog>(list, then);
                    click(list, button);
                    // OK closes the list so the menu command returns.
                    click(list, "okButton");
                });
                menuCommand(main, "&Tank Setup").trigger();
            };

            QString opened;
            command("changeButton", "tankPropertiesAction", [&opened](TankEditorDialog& editor) {
                opened = editor.windowTitle() + "|" + text(editor, "nameEdit");
                QTest::keyClick(&editor, Qt::Key_Escape);
            });
            // The title appends the name as stored, so for an empty name it ends with the space
            // after "for".
            EXPECT_EQ(opened, "Change Tank Info for " + name + "|" + name);

            env.messages.clear();
            // Cleared and answered so the delete's question is the first message and is confirmed.
            env.messages.answers.enqueue(MsgResult::Ok);
            command("deleteButton", "deleteTankAction");
            ASSERT_FALSE(env.messages.shown.isEmpty());
            EXPECT_TRUE(env.messages.shown[0].text.startsWith("Are you sure you want to delete the tank you named "
                                                              + name + "? "));
            EXPECT_FALSE(TankStore(env.ctx->db()).findById(blankId));
            EXPECT_EQ(logRows(*env.ctx, blankId), 0);
            // Reef, the tank with a real name, is kept.
            EXPECT_TRUE(TankStore(env.ctx->db()).findById(reefId));
            main.hide();
        }
    }
}

// A tank deleted or renamed in Tools > Tank Setup must not linger in an open
// logbook's tree, where new entries would be written for a tank that is gone.
TEST(TankSetupMenu, OpenLogbookTreeFollowsTheChangesMadeInTheList)
{
    TestEnv env;
    const QString reefId = addTank(*env.ctx, "Reef", "3", 55, 0);
    addTank(*env.ctx, "Pond", "5", 500, 1);
    MainWindow main(*env.ctx);
    wireApplication(*env.ctx, main);
    main.show();
    main.showChild("LogbookWindow");
    QCoreApplication::processEvents();
    auto* log = dynamic_cast<LogbookWindow*>(main.childWindow("LogbookWindow", false));
    ASSERT_TRUE(log);
    // Reef is the selected node when the list deletes it.
    ASSERT_TRUE(log->selectNode("Reef"));

    env.messages.answers.enqueue(MsgResult::Ok);
    // Chooses Reef, deletes it with the queued OK, then closes the list.
    whenModal<TankListDialog>(main, [](TankListDialog& list) {
        choose(list, "Reef");
        click(list, "deleteButton");
        click(list, "okButton");
    });
    menuCommand(main, "&Tank Setup").trigger();

    ASSERT_FALSE(TankStore(env.ctx->db()).findById(reefId));
    auto* tree = log->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    // The tanks are the children of the tree's first top-level item.
    const QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    QStringList nodes;
    for (int i = 0; i < root->childCount(); ++i)
        nodes << root->child(i)->text(0);
    // Only Pond remains as a node once Reef is gone.
    EXPECT_EQ(nodes, QStringList{"Pond"});
    // The deleted tank can no longer be selected either.
    EXPECT_FALSE(log->selectNode("Reef"));
    main.hide();
}
