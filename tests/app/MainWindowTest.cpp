// The main window: menus, toolbar, command routing, File > Print takeover,
// window arrangement, the diagnosis loop and the no-tank check.
#include "AppTestSupport.h"
#include "app/Wiring.h"
#include "core/TankStore.h"
#include "logbook/LogStore.h"
#include "logbook/ui/LogbookWindow.h"
#include "support/Controls.h"
#include "support/HelpShown.h"
#include "support/LateFrames.h"
#include "core/ui/HelpWindow.h"
#include "core/ui/QtServices.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Fixture around one shown MainWindow whose hooks only record their calls, so a test sees which
// command ran without any real dialog opening. Members are built in declaration order, so env must
// stay above main, which is built from env.ctx.
struct Shell {
    TestEnv env;
    MainWindow main{*env.ctx};
    // Each hook appends its name, with its argument after a colon for the tank and options hooks.
    // Tests compare the whole list, so both the order and the number of calls count.
    QStringList hookCalls;
    // Counts factory calls per child name. A count of 1 after a second show proves the open window
    // was reused rather than built again.
    QHash<QString, int> created;

    Shell()
    {
        // The hooks are replaced before the window is shown, so nothing shown on start can reach a
        // real tank or options dialog.
        main.hooks.showTankList = [this] { hookCalls << "showTankList"; };
        main.hooks.addTank = [this] { hookCalls << "addTank"; };
        main.hooks.editTank = [this](const QString& n) { hookCalls << "editTank:" + n; };
        main.hooks.deleteTank = [this](const QString& n) { hookCalls << "deleteTank:" + n; };
        main.hooks.showOptions = [this](int tab) { hookCalls << QString("showOptions:%1").arg(tab); };
        main.hooks.backupDatabase = [this] { hookCalls << "backupDatabase"; };
        // With no tank, value_or("") leaves the bare "showGraph". The command table below expects
        // exactly that string for Tools > Graphing.
        main.hooks.showGraph = [this](const std::optional<QString>& tank) { hookCalls << "showGraph" + tank.value_or(""); };
        // Returning false ends the diagnosis loop after one run. The loop tests further down
        // install wizards that return true to make it go round again.
        main.hooks.runDiagnosisWizard = [this] {
            hookCalls << "runDiagnosisWizard";
            return false;   // the keeper's Cancel
        };
        // The window is shown and made active so that code reacting to activation, such as the
        // File > Print claim, runs as it would for the keeper.
        main.resize(900, 600);
        main.show();
        QApplication::setActiveWindow(&main);
    }
    // Both lookups go by object name, so renaming an action or menu in MainWindow breaks these
    // tests.
    QAction* action(const char* name) const { return child<QAction>(main, name); }
    QMenu* menu(const char* name) const { return child<QMenu>(main, name); }
    // Registers a factory under name, shows it, and returns the window as a FakeChild, or null if
    // childWindow hands back something else. A claim of nullopt makes a child that leaves File >
    // Print as it finds it, as the print test relies on. The lambda copies name and claim, so it
    // stays valid after this call returns.
    FakeChild* addChild(const QString& name, std::optional<FakeChild::Claim> claim)
    {
        main.registerChild(name, [this, name, claim]() -> QWidget* {
            ++created[name];
            return new FakeChild(main, name, claim);
        });
        main.showChild(name);
        return dynamic_cast<FakeChild*>(main.childWindow(name, false));
    }
    // Registers under the fixed name "LogbookWindow". The log-entry commands tested below reach a
    // window registered under that name.
    FakeLogbook* addLogbook()
    {
        main.registerChild("LogbookWindow", [this]() -> QWidget* {
            ++created["LogbookWindow"];
            return new FakeLogbook(main);
        });
        main.showChild("LogbookWindow");
        return dynamic_cast<FakeLogbook*>(main.childWindow("LogbookWindow", false));
    }
};

// PortableText gives "Ctrl+N" on every platform, matching the table's strings. An action with no
// shortcut yields an empty string, which the table writes as "".
QString shortcutText(QAction* a)
{
    return a->shortcut().toString(QKeySequence::PortableText);
}

// The Window menu's list of open windows, as the keeper finds it on opening the menu.
QList<QAction*> openWindowList(Shell& s)
{
    // The menu is popped up because its list of open windows is what the keeper sees on opening
    // it. The caller gets the list as built at that moment.
    QMenu* menu = s.menu("windowMenu");
    menu->popup(QPoint(0, 0));
    QList<QAction*> list;
    // Only the window entries are checkable; Cascade, the tiles and Arrange Icons are not, so this
    // keeps just the open-window list.
    for (QAction* a : menu->actions())
        if (a->isCheckable())
            list << a;
    // Closed again so that the next call pops it up afresh and sees a rebuilt list.
    menu->close();
    return list;
}

} // namespace

TEST(MainWindow, MenuCaptionsShortcutsAndInitialStates)
{
    Shell s;
    MainWindow& m = s.main;
    // One row per action or top-level menu: caption with its '&' marker, portable shortcut text,
    // and the enabled, visible and checked state right after start-up.
    const struct {
        const char* name;   // an action, or a menu of the menu bar
        const char* caption;
        const char* shortcut;
        bool enabled;
        bool visible;
        bool checked;
    } rows[] = {
        {"fileMenu", "&File", "", true, true, false},
        {"newEntryAction", "&New Log Entry", "Ctrl+N", false, true, false},
        {"openEntryAction", "&Open Log Entry", "Ctrl+O", false, true, false},
        {"deleteEntryAction", "&Delete Log Entry", "", false, true, false},
        {"moveEntryAction", "&Move Log Entry...", "", false, true, false},
        {"backupAction", "&Backup Database", "", true, true, false},
        {"propertiesAction", "Propert&ies", "", false, false, false},
        {"pageSetupAction", "Page Set&up...", "", true, false, false},
        {"printAction", "&Print", "", false, true, false},
        {"exitAction", "&Exit", "", true, true, false},
        {"editMenu", "&Edit", "", true, false, false},
        {"undoAction", "&Undo", "Ctrl+Z", true, true, false},
        {"cutAction", "Cu&t", "Ctrl+X", true, true, false},
        {"copyAction", "&Copy ", "Ctrl+C", true, true, false},
        {"pasteAction", "&Paste", "Ctrl+V", true, true, false},
        {"viewMenu", "&View", "", true, true, false},
        {"showToolbarAction", "&Toolbar", "", true, true, true},
        {"showStatusBarAction", "Status &Bar", "", true, true, true},
        {"refreshAction", "&Refresh", "", true, true, false},
        {"optionsAction", "&Options...", "", true, true, false},
        {"webBrowserAction", "&Web Browser", "", true, false, false},
        {"toolsMenu", "&Tools", "", true, true, false},
        {"tankSetupAction", "&Tank Setup", "Ctrl+T", true, true, false},
        {"logbookAction", "&Logbook", "Ctrl+L", true, true, false},
        {"graphingAction", "&Graphing", "Ctrl+G", true, true, false},
        {"compatibilityAction", "Co&mpatibility", "Ctrl+M", true, true, false},
        {"diagnosisAction", "&Disease Diagnosis", "Ctrl+D", true, true, false},
        {"editRemindersAction", "&Add or Change Reminders", "Ctrl+E", true, true, false},
        {"reminderScheduleAction", "View Reminder &Schedule", "Ctrl+S", true, true, false},
        {"fantasyTankAction", "&Fantasy Tank", "Ctrl+F", true, true, false},
        {"commonNamesAction", "Common / Latin &Names Cross-reference", "", true, true, false},
        {"conversionsAction", "&Conversion Calculator", "", true, true, false},
        {"windowMenu", "&Window", "", true, true, false},
        {"cascadeAction", "&Cascade", "", true, true, false},
        {"tileHorizontalAction", "Tile &Horizontal", "", true, true, false},
        {"tileVerticalAction", "Tile &Vertical", "", true, true, false},
        {"arrangeIconsAction", "&Arrange Icons", "", true, true, false},
        {"helpMenu", "&Help", "", true, true, false},
        {"helpContentsAction", "&Contents", "", true, true, false},
        {"helpSearchAction", "&Search For Help On...", "", true, true, false},
        {"tipOfTheDayAction", "Tip of the Day", "", true, true, false},
        {"aboutAction", "&About Brinestead...", "", true, true, false},
        {"newTankAction", "New Tank...", "", true, true, false},
        {"deleteTankAction", "Delete Tank", "", true, true, false},
        {"tankPropertiesAction", "Properties...", "", true, true, false},
        {"logNewEntryAction", "New", "", true, true, false},
        {"logOpenEntryAction", "Open", "", true, true, false},
        {"logDeleteEntryAction", "Delete", "", true, true, false},
        {"logMoveEntryAction", "Move to Tank...", "", true, true, false},
        {"graphOptionsAction", "Graph Options", "", true, true, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The "Menu" suffix picks the menu's own menuAction, whose text is the bar caption. Any
        // other name is looked up as a plain action.
        const bool isMenu = QByteArray(r.name).endsWith("Menu");
        QAction* action = isMenu ? s.menu(r.name)->menuAction() : s.action(r.name);
        EXPECT_EQ(action->text(), QString::fromLatin1(r.caption));
        EXPECT_EQ(shortcutText(action), QString::fromLatin1(r.shortcut));
        EXPECT_EQ(action->isVisible(), r.visible);
        if (r.visible) {   // Qt reports every hidden item as disabled
            EXPECT_EQ(action->isEnabled(), r.enabled);
        }
        // Only the two bar toggles start checked, matching the bars that are visible on start.
        EXPECT_EQ(action->isChecked(), r.checked);
    }
    EXPECT_EQ(m.windowTitle(), " Brinestead 98");
    // The pop-ups never appear in the menu bar.
    const QList<QAction*> barItems = m.menuBar()->actions();
    // The tank, log and graph context menus exist as named menus with these titles but must stay
    // off the menu bar. They are reached from the command tests through their actions only.
    const struct {
        const char* name;
        const char* title;
    } popups[] = {{"tankMenu", "tank_popup"}, {"logMenu", "log_popup"}, {"graphMenu", "graph_popup"}};
    for (const auto& p : popups) {
        QMenu* popup = s.menu(p.name);
        EXPECT_EQ(popup->title(), QString::fromLatin1(p.title));
        EXPECT_FALSE(barItems.contains(popup->menuAction())) << p.name;
    }
    // These agree with the checked Toolbar and Status Bar toggles in the table above.
    EXPECT_TRUE(child<QToolBar>(m, "toolbar")->isVisible());
    EXPECT_TRUE(child<QStatusBar>(m, "statusBar")->isVisible());
    EXPECT_EQ(m.statusText(), "Status");
}

TEST(MainWindow, ToolbarButtonsHaveTheirKeysTipsAndPictures)
{
    Shell s;
    // The keys are the toolbar actions' object names, used as they stand; toolbarButton looks
    // buttons up by the same keys.
    const struct {
        const char* key;
        const char* tip;
    } buttons[] = {
        {"tanksetup", "Setup Tanks for Logging"},
        {"logbook", "Logbook - Logging of Water Quality, Maintenance, Livestock"},
        {"graphing", "Graphing of Water Quality"},
        {"compatability", "Check Animal Compatibility"},
        {"diagnose", "Diagnose Disease"},
        {"maintsched", "Schedule Reminders"},
        {"viewschedule", "View Maintenance Schedule"},
        {"fantasy", "Fantasy Tank"},
        {"commonnames", "Common Names to Latin Names Reference"},
        {"conversions", "Conversion Calculator"},
    };
    const QList<QAction*> actions = child<QToolBar>(s.main, "toolbar")->actions();
    // Guards the indexing below. The bar may hold more than ten actions, but the first ten must be
    // these, in this order.
    ASSERT_GE(actions.size(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(buttons[i].key);
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(buttons[i].key));   // in this order
        EXPECT_EQ(actions[i]->toolTip(), QString::fromLatin1(buttons[i].tip));
        EXPECT_FALSE(actions[i]->icon().isNull());
        // A non-null icon can still have no image at a given size, so a 24x24 pixmap is asked for
        // as well.
        EXPECT_FALSE(actions[i]->icon().pixmap(24, 24).isNull());
    }
}

TEST(MainWindow, EveryToolbarKeyRunsTheSameCommandAsItsToolsItem)
{
    // Each key is tried twice, through the toolbar and through the Tools item, and both must give
    // the same single effect.
    const struct {
        const char* key;
        const char* item;
        const char* effect;   // a child window shown, or a hook called
    } rows[] = {
        {"tanksetup", "tankSetupAction", "showTankList"},
        {"logbook", "logbookAction", "LogbookWindow"},
        {"graphing", "graphingAction", "showGraph"},
        {"compatability", "compatibilityAction", "CompatibilityWindow"},
        {"diagnose", "diagnosisAction", "runDiagnosisWizard"},
        {"maintsched", "editRemindersAction", "ReminderListWindow"},
        {"viewschedule", "reminderScheduleAction", "ScheduleWindow"},
        {"fantasy", "fantasyTankAction", "FantasyTankWindow"},
        {"commonnames", "commonNamesAction", "NamesCrossReferenceWindow"},
        {"conversions", "conversionsAction", "ConversionCalculatorWindow"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        for (int viaToolbar = 0; viaToolbar < 2; ++viaToolbar) {
            // A fresh Shell for every run keeps created and hookCalls empty at the start, so an
            // effect seen can only come from this one command.
            Shell s;
            // Any message box that a command raises is answered with Ok, so no run waits on a
            // question.
            s.env.messages.defaultAnswer = MsgResult::Ok;
            // Seven children get factories. Tank setup, graphing and diagnosis go to hooks
            // instead, so their rows name a hook.
            for (const char* name : {"LogbookWindow", "CompatibilityWindow", "ReminderListWindow", "ScheduleWindow", "FantasyTankWindow",
                                     "NamesCrossReferenceWindow", "ConversionCalculatorWindow"})
                s.main.registerChild(name, [&s, name]() -> QWidget* {
                    ++s.created[name];
                    return new FakeChild(s.main, name, std::nullopt);
                });
            if (viaToolbar)
                s.main.toolbarButton(r.key)->trigger();
            else
                s.action(r.item)->trigger();
            const QString effect = QString::fromLatin1(r.effect);
            // An effect ending in "Window" is a child that must be built once and put in front,
            // with no hook called. Any other effect is a hook name.
            if (effect.endsWith("Window")) {
                EXPECT_EQ(s.created.value(effect), 1);
                ASSERT_NE(s.main.activeChild(), nullptr);
                EXPECT_EQ(s.main.activeChild()->objectName(), effect);
                EXPECT_TRUE(s.hookCalls.isEmpty());
            } else {
                // Exactly one call proves the command ran its hook once and opened no child.
                EXPECT_EQ(s.hookCalls, QStringList{effect});
                EXPECT_TRUE(s.created.isEmpty());
            }
        }
    }
    Shell s;
    // An unknown key gives null, not a stray action.
    EXPECT_EQ(s.main.toolbarButton("no such key"), nullptr);
}

TEST(MainWindow, CommandsOfUnregisteredWindowsOpenNothing)
{
    Shell s;
    // Neither window has a registered factory, so each command finds nothing to build. It must
    // neither open an empty frame nor activate anything.
    s.action("compatibilityAction")->trigger();
    s.action("logbookAction")->trigger();
    EXPECT_EQ(s.main.activeChild(), nullptr);
    EXPECT_TRUE(child<QMdiArea>(s.main, "mdiArea")->subWindowList().isEmpty());
}

TEST(MainWindow, ShowingAnOpenChildAgainBringsItToTheFront)
{
    Shell s;
    FakeChild* a = s.addChild("CompatibilityWindow", std::nullopt);
    s.addChild("FantasyTankWindow", std::nullopt);
    // Fantasy Tank is in front at this point. The compatibility command must raise the open window
    // instead of calling its factory again, so the count stays 1.
    s.action("compatibilityAction")->trigger();
    EXPECT_EQ(s.created.value("CompatibilityWindow"), 1);
    EXPECT_EQ(s.main.activeChild(), a);
}

TEST(MainWindow, FilePrintFollowsTheActiveChild)
{
    Shell s;
    QAction* print = s.action("printAction");
    // Claim{enabled, caption}: a child that claims File > Print sets the item's state and caption
    // while it is in front.
    FakeChild* log = s.addChild("LogbookWindow", FakeChild::Claim{true, "&Print Entries..."});
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->text(), "&Print Entries...");

    FakeChild* compat = s.addChild("CompatibilityWindow", FakeChild::Claim{false, "&Print"});
    // The compatibility child's claim switches the item off and restores the plain caption.
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(print->text(), "&Print");

    // The calculator leaves the item as the previous child set it.
    FakeChild* calc = s.addChild("ConversionCalculatorWindow", std::nullopt);
    EXPECT_FALSE(print->isEnabled());
    // Bringing the logbook back re-applies its claim. Showing the calculator afterwards changes
    // nothing, so the logbook's enabled state and caption carry over.
    s.main.showChild("LogbookWindow");
    EXPECT_TRUE(print->isEnabled());
    s.main.showChild("ConversionCalculatorWindow");
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(print->text(), "&Print Entries...");

    // Print goes to the child in front, and only to it.
    s.main.showChild("LogbookWindow");
    // Only the front child counts a print, even though all three claim or inherit the item.
    print->trigger();
    EXPECT_EQ(log->prints, 1);
    EXPECT_EQ(compat->prints, 0);
    EXPECT_EQ(calc->prints, 0);

    // Coming back to the main window, the front child claims the item again.
    s.main.claimFilePrint(false, "&Print");
    const int before = log->activations;
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&s.main, &activation);
    if (s.main.isActiveWindow()) {
        EXPECT_EQ(log->activations, before + 1);
        EXPECT_TRUE(print->isEnabled());
    }
}

TEST(MainWindow, FilePrintWithoutChildDoesNothing)
{
    Shell s;
    // A QPointer so the test can tell whether the child has been deleted, rather than reading a
    // dangling pointer.
    QPointer<FakeChild> child = s.addChild("CompatibilityWindow", FakeChild::Claim{true, "&Print"});
    ASSERT_TRUE(child);
    QAction* print = s.action("printAction");
    print->trigger();
    EXPECT_EQ(child->prints, 1);

    // Once the last child has closed, File > Print reaches no window at all.
    ::child<QMdiArea>(s.main, "mdiArea")->closeAllSubWindows();
    // Closed subwindows are deleted through deferred deletes. Flushing them here makes the child
    // really go away before Print is chosen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The item still holds the last claim, so the trigger below does run the print command, now
    // with no child to send it to.
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    // The child is either deleted or its count is still 1. Either way the second trigger printed
    // nothing, showed no message and called no hook.
    EXPECT_TRUE(child.isNull() || child->prints == 1);
    EXPECT_TRUE(s.env.messages.shown.isEmpty());
    EXPECT_TRUE(s.hookCalls.isEmpty());
}

TEST(MainWindow, LogEntryCommandsReachTheLogbookOnlyWhileItIsVisible)
{
    Shell s;
    FakeLogbook* lb = s.addLogbook();
    ASSERT_NE(lb, nullptr);
    // As the logbook does with a tank selected on its livestock tab.
    s.main.setFileEntryCommandsEnabled(true);
    s.main.setMoveEntryEnabled(true);
    const auto choose = [&s](std::initializer_list<const char*> names) {
        for (const char* name : names)
            s.action(name)->trigger();
    };
    // Expected mapping: New to addEntry, Open to changeEntry, both Deletes to deleteEntry, Refresh
    // to refreshTankTree. The popup's Delete reaches the same method as the File menu's.
    choose({"newEntryAction", "openEntryAction", "deleteEntryAction", "refreshAction", "logDeleteEntryAction"});
    EXPECT_EQ(lb->calls,
              (QStringList{"addEntry", "changeEntry", "deleteEntry", "refreshTankTree", "deleteEntry"}));

    // Minimised to an icon, the logbook is still open and still answers.
    lb->calls.clear();
    QMdiSubWindow* frame = child<QMdiArea>(s.main, "mdiArea")->subWindowList().first();
    // A minimised frame still counts as visible for logbookVisible, so the commands keep reaching
    // the logbook.
    frame->showMinimized();
    EXPECT_TRUE(s.main.logbookVisible());
    choose({"newEntryAction", "refreshAction"});
    EXPECT_EQ(lb->calls, (QStringList{"addEntry", "refreshTankTree"}));
    frame->showNormal();

    lb->calls.clear();
    // Hiding the logbook widget itself cuts off the visibility-tested commands. Move still gets
    // through.
    lb->hide();
    choose({"newEntryAction", "openEntryAction", "deleteEntryAction", "refreshAction",
            "moveEntryAction"});   // move has no visibility test
    EXPECT_EQ(lb->calls, QStringList{"moveEntry"});
}

TEST(MainWindow, TankPopupCallsTheTankCommandsThenRebuildsTheTree)
{
    Shell s;
    FakeLogbook* lb = s.addLogbook();
    // The key string is used only as an opaque identifier that must come back unchanged in the
    // hooks' arguments.
    lb->tankId = "03-04-2026 10:11:12";
    s.action("newTankAction")->trigger();
    s.action("deleteTankAction")->trigger();
    s.action("tankPropertiesAction")->trigger();
    // The tank is handed over by its key, which a blank or shared name is not.
    EXPECT_EQ(s.hookCalls,
              (QStringList{"addTank", "deleteTank:03-04-2026 10:11:12", "editTank:03-04-2026 10:11:12"}));
    // One tree refresh per tank command, adding included, so the logbook shows the changed tank
    // list after each.
    EXPECT_EQ(lb->calls, (QStringList{"refreshTankTree", "refreshTankTree", "refreshTankTree"}));
}

TEST(MainWindow, OptionsAndGraphOptions)
{
    Shell s;
    bool graphShowing = false;
    // graphVisible is set only in this test; the Shell leaves it unset.
    s.main.hooks.graphVisible = [&] { return graphShowing; };
    s.action("optionsAction")->trigger();
    s.action("graphOptionsAction")->trigger();
    graphShowing = true;
    s.action("graphOptionsAction")->trigger();
    // Options opens tab 0 and Graph Options opens tab 1. The graph is re-shown only on the second
    // Graph Options, when graphShowing is true, so showGraph comes last.
    EXPECT_EQ(s.hookCalls, (QStringList{"showOptions:0", "showOptions:1", "showOptions:1", "showGraph"}));
    s.action("backupAction")->trigger();
    // Backup goes straight to its hook with no argument.
    EXPECT_EQ(s.hookCalls.last(), "backupDatabase");
}

TEST(MainWindow, ViewTogglesHideAndShowTheBars)
{
    Shell s;
    const struct {
        QWidget* bar;
        const char* toggle;
    } rows[] = {
        {child<QToolBar>(s.main, "toolbar"), "showToolbarAction"},
        {child<QStatusBar>(s.main, "statusBar"), "showStatusBarAction"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.toggle);
        QAction* toggle = s.action(r.toggle);
        // One trigger hides the bar and unticks the toggle; the next shows it and ticks it again.
        toggle->trigger();
        EXPECT_FALSE(r.bar->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(r.bar->isVisible());
        EXPECT_TRUE(toggle->isChecked());

        // The bar decides, not the tick: a tick out of step is set right.
        toggle->setChecked(false);
        toggle->trigger();
        EXPECT_FALSE(r.bar->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(r.bar->isVisible());
    }
}

TEST(MainWindow, WindowMenuListsOpenChildrenWithTheActiveOneChecked)
{
    Shell s;
    s.addChild("CompatibilityWindow", std::nullopt);
    s.addChild("FantasyTankWindow", std::nullopt);
    s.addChild("ConversionCalculatorWindow", std::nullopt);
    // A title with a tank's name in it reads as the keeper typed the name: its
    // '&' is doubled, so the menu shows it once and takes it for no shortcut.
    s.addChild("TankWindow", std::nullopt)->setWindowTitle("Reef & Fish");
    // Fantasy Tank is brought to the front, while the list below keeps opening order; being active
    // must not reorder it.
    s.main.showChild("FantasyTankWindow");
    const QList<QAction*> list = openWindowList(s);
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0]->text(), "&1 CompatibilityWindow");
    EXPECT_EQ(list[1]->text(), "&2 FantasyTankWindow");
    EXPECT_EQ(list[2]->text(), "&3 ConversionCalculatorWindow");
    // "Reef & Fish" appears as "Reef && Fish" after the "&4 " prefix: the doubled '&' shows one
    // ampersand and adds no shortcut.
    EXPECT_EQ(list[3]->text(), "&4 Reef && Fish") << list[3]->text().toStdString();
    EXPECT_FALSE(list[0]->isChecked());
    EXPECT_TRUE(list[1]->isChecked());
    EXPECT_FALSE(list[2]->isChecked());
    EXPECT_FALSE(list[3]->isChecked());

    // Choosing an entry activates that child, and the next popup moves the tick to it.
    list[0]->trigger();
    EXPECT_EQ(s.main.activeChild()->objectName(), "CompatibilityWindow");
    const QList<QAction*> again = openWindowList(s);
    ASSERT_EQ(again.size(), 4);
    EXPECT_TRUE(again[0]->isChecked());
    EXPECT_FALSE(again[1]->isChecked());
}

TEST(MainWindow, TilingStacksOrPlacesSideBySide)
{
    Shell s;
    s.addChild("CompatibilityWindow", std::nullopt);
    s.addChild("FantasyTankWindow", std::nullopt);
    // The viewport rectangle is the space tiling divides, so sizes are compared against it rather
    // than the MDI area's outer size.
    const QRect area = child<QMdiArea>(s.main, "mdiArea")->viewport()->rect();
    const QList<QMdiSubWindow*> subs = child<QMdiArea>(s.main, "mdiArea")->subWindowList();
    ASSERT_EQ(subs.size(), 2);

    s.action("tileHorizontalAction")->trigger();
    for (QMdiSubWindow* sub : subs) {
        EXPECT_EQ(sub->width(), area.width());
        // With two windows each gets half the height. The 1-pixel tolerance covers an odd height
        // that does not split evenly.
        EXPECT_NEAR(sub->height(), area.height() / 2, 1);
    }
    // Horizontal tiling stacks them: same x, different y. Vertical tiling below is the mirror
    // image.
    EXPECT_NE(subs[0]->y(), subs[1]->y());
    EXPECT_EQ(subs[0]->x(), subs[1]->x());

    s.action("tileVerticalAction")->trigger();
    for (QMdiSubWindow* sub : subs) {
        EXPECT_EQ(sub->height(), area.height());
        EXPECT_NEAR(sub->width(), area.width() / 2, 1);
    }
    EXPECT_NE(subs[0]->x(), subs[1]->x());
    EXPECT_EQ(subs[0]->y(), subs[1]->y());

    s.action("cascadeAction")->trigger();
    // Cascade only has to offset the windows; no particular step size is tested.
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());

    subs[0]->showMinimized();
    subs[1]->showMinimized();
    // Arrange Icons lays the minimised frames in one row along the bottom, without overlap.
    s.action("arrangeIconsAction")->trigger();
    EXPECT_EQ(subs[0]->y(), subs[1]->y());
    // QRect::bottom is y + height - 1, so a row touching the viewport's bottom edge ends at height
    // - 1.
    EXPECT_EQ(subs[0]->geometry().bottom(), area.height() - 1);
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
}

TEST(MainWindow, DiagnosisLoopRunsUntilTheWizardSaysDone)
{
    Shell s;
    int runs = 0;
    // Calls 1 and 2 return true and go round again; call 3 returns false and ends the loop, so
    // runs ends at 3.
    s.main.hooks.runDiagnosisWizard = [&] { return ++runs < 3; };   // Cancel on the third run
    s.main.toolbarButton("diagnose")->trigger();
    EXPECT_EQ(runs, 3);
    // The next loop starts afresh.
    runs = 0;
    s.action("diagnosisAction")->trigger();
    EXPECT_EQ(runs, 3);
}

TEST(MainWindow, DiagnosisLoopEndsWhenAPageIsClosedThroughItsFrame)
{
    Shell s;
    int runs = 0;
    s.main.hooks.runDiagnosisWizard = [&] {
        ++runs;
        // A page closed through its frame ends the loop after this run, even though the wizard
        // returns true.
        s.main.noteWindowClosedByFrame();   // the wizard forgot to count it as Cancel
        return true;
    };
    s.action("diagnosisAction")->trigger();
    EXPECT_EQ(runs, 1);
    // Outside the loop the note means nothing; the next run starts afresh.
    s.main.noteWindowClosedByFrame();
    runs = 0;
    s.main.hooks.runDiagnosisWizard = [&] { return ++runs < 2; };
    s.action("diagnosisAction")->trigger();
    EXPECT_EQ(runs, 2);
}

TEST(MainWindow, TankSetupChecksTanksAgain)
{
    Shell s;
    s.action("tankSetupAction")->trigger();
    // The fixture's database has no tanks yet, so Tank Setup shows the no-tanks message once and
    // the logbook button stays disabled.
    EXPECT_EQ(s.env.messages.shown.size(), 1);
    EXPECT_EQ(s.env.messages.shown.last().title, "No Tanks Set Up Yet");
    EXPECT_FALSE(s.main.toolbarButton("logbook")->isEnabled());

    // The hook now stores a tank. After it returns, the command checks again, finds one, shows no
    // new message and enables the tank-bound buttons.
    s.main.hooks.showTankList = [&] {
        QSqlQuery q(s.env.ctx->db());
        ASSERT_TRUE(q.exec("INSERT INTO TANKLST (tankid, tankname, TankWaterType) "
                           "VALUES ('12-08-2026 14:05:09', 'Pond', '5')"));
    };
    s.action("tankSetupAction")->trigger();
    EXPECT_EQ(s.env.messages.shown.size(), 1);
    EXPECT_TRUE(s.main.toolbarButton("logbook")->isEnabled());
    EXPECT_TRUE(s.main.toolbarButton("graphing")->isEnabled());
}

TEST(MainWindow, RemindersBoxKeepsClearOfTheRightEdge)
{
    const struct {
        int window, box, left;
    } cases[] = {{1000, 330, 662}, {338, 330, 0}, {300, 330, 38}, {100, 330, 238}};
    // In the first case 1000 - 330 - 662 leaves 8 pixels to the right of the box, and 338 - 330
    // leaves exactly 8 with a left of 0.
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::reminderBoxLeft(c.window, c.box), c.left) << c.window;

    Shell s;
    s.main.resize(1000, 600);
    // Processing events lets the resize reach the layout before the box's position is read.
    QApplication::processEvents();
    const QComboBox* box = child<QComboBox>(s.main, "remindersBox");
    // The box's right edge mapped into main window coordinates; the gap from there to the window's
    // right edge must equal kReminderMargin.
    const int right = box->mapTo(&s.main, QPoint(box->width(), 0)).x();
    EXPECT_EQ(s.main.width() - right, MainWindow::kReminderMargin);
}

TEST(MainWindow, HelpContentsAndSearchOpenTheHelpWindow)
{
    Shell s;
    // No help window exists before Help is used; it is built on the first request.
    EXPECT_EQ(s.main.findChild<HelpWindow*>(), nullptr);
    s.action("helpContentsAction")->trigger();
    auto* help = s.main.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(shownHelpTab(*help), "Contents");
    EXPECT_EQ(shownHelpPage(*help), kHelpContentsPage);

    s.action("helpSearchAction")->trigger();
    // Search reuses the window that Contents made, switching it to the Index tab with an empty
    // search field.
    EXPECT_EQ(s.main.findChildren<HelpWindow*>().size(), 1);   // the same window
    EXPECT_EQ(shownHelpTab(*help), "Index");
    EXPECT_TRUE(helpSearchText(*help).isEmpty());

    // A context id opens its page in the same window, and no message is shown for a context that
    // is found.
    s.main.showHelpContext(MainWindow::kHelpContextBackup);
    EXPECT_EQ(shownHelpPage(*help), "backup.html");
    EXPECT_TRUE(s.env.messages.shown.isEmpty());
}

TEST(MainWindow, ExitClosesTheMainWindowAndItsChildren)
{
    Shell s;
    QPointer<FakeChild> child = s.addChild("CompatibilityWindow", std::nullopt);
    // Exit closes the main window. Processing events then lets the close go through before
    // visibility is checked.
    s.action("exitAction")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(s.main.isVisible());
    // The child is deleted by a deferred delete, so the QPointer only turns null once those are
    // flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(child.isNull());
}

TEST(MainWindow, ChildOpensAtTheSizeItGaveItselfWhereTheAreaHasRoom)
{
    Shell s;
    FakeChild* child = s.addChild("CompatibilityWindow", std::nullopt);   // 200 x 150
    QCoreApplication::processEvents();
    // The main window is 900x600, so the area has room for the size the child set for itself and
    // nothing shrinks it.
    EXPECT_EQ(child->size(), QSize(200, 150));
}

namespace {

// Renders a rectangle as "WxH at X,Y". Tests compare these strings, so a failure prints both
// rectangles in a readable form.
std::string describe(const QRect& r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toStdString();
}

// The program's own windows over one tank, opened as the keeper opens them.
struct Program {
    TestEnv env;
    QtMessageBox messageBoxes;
    MainWindow main{*env.ctx};

    Program()
    {
        // The tank is stored before wireApplication runs, so the wired windows find one tank to
        // show.
        TankRecord reef;
        reef.tankname = QStringLiteral("Reef");
        reef.watertype = QStringLiteral("1");
        TankStore(env.ctx->db()).add(reef, env.clock.now());
        wireApplication(*env.ctx, main);
    }
    // Messages from here on come up as the keeper sees them.
    void showMessageBoxes() { env.ctx->services.messages = &messageBoxes; }
    // Tools > Logbook, on the tank and at the tab given.
    LogbookWindow* logbookAt(LogbookWindow::Tab tab)
    {
        // The logbook is opened through its menu item. The tab is set only when the "Reef" node
        // was found, since the tab has no tank to show otherwise.
        trigger(&main, "logbookAction");
        auto* log = dynamic_cast<LogbookWindow*>(main.childWindow("LogbookWindow", false));
        if (log && log->selectNode("Reef"))
            child<QTabWidget>(log, "logTabs")->setCurrentIndex(tab);
        // Lets the tab change and any queued updates settle before the caller uses the window.
        QCoreApplication::processEvents();
        return log;
    }
    void trigger(const QObject* owner, const char* action)
    {
        // Every command goes through its action and then the event queue, so queued work started
        // by the command has run before the next step.
        child<QAction>(owner, action)->trigger();
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each child window opens whole inside the main window's area, the ones before
// it still open: moved in from where the area puts it and made smaller where
// the area has no room. An area smaller than a window's smallest size shows at
// least its top left corner, and so its title bar.
TEST(MainWindow, EveryWindowOpensInsideTheAreaOrTheScreen)
{
    // These open one after another on the same Program, so each window opens with the earlier ones
    // still present. The graph-button row needs the logbook opened by the first row.
    const struct {
        const char* what;
        std::function<void(Program&)> open;
    } openings[] = {
        {"Tools > Logbook", [](Program& p) { p.trigger(&p.main, "logbookAction"); }},
        {"the logbook's graph button",
         [](Program& p) {
             // ASSERT inside a lambda only returns from the lambda; the caller checks
             // HasFatalFailure afterwards.
             auto* log = dynamic_cast<LogbookWindow*>(p.main.childWindow("LogbookWindow", false));
             ASSERT_TRUE(log && log->selectNode("Reef"));
             p.trigger(log, "graphAction");
         }},
        {"Tools > Fantasy Tank", [](Program& p) { p.trigger(&p.main, "fantasyTankAction"); }},
        {"Tools > Add or Change Reminders", [](Program& p) { p.trigger(&p.main, "editRemindersAction"); }},
        {"Tools > View Reminder Schedule", [](Program& p) { p.trigger(&p.main, "reminderScheduleAction"); }},
        {"Tools > Compatibility", [](Program& p) { p.trigger(&p.main, "compatibilityAction"); }},
        {"Tools > Common / Latin Names", [](Program& p) { p.trigger(&p.main, "commonNamesAction"); }},
        {"Tools > Conversion Calculator", [](Program& p) { p.trigger(&p.main, "conversionsAction"); }},
        {"Tools > Graphing, the graph closed before",
         [](Program& p) {
             // parentWidget is the subwindow frame around the graph. Closing it and flushing
             // deferred deletes leaves no graph, so Tools > Graphing must open a new one.
             p.main.childWindow("WaterGraphWindow", false)->parentWidget()->close();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             ASSERT_EQ(p.main.childWindow("WaterGraphWindow", false), nullptr);
             p.trigger(&p.main, "graphingAction");
         }},
    };
    // Along one edge of the area: whole inside where it fits, else starting at the area's start.
    const auto inside = [](int start, int length, int roomStart, int roomLength) {
        // Where the window fits, it must lie wholly inside the room. For example start 10 and
        // length 100 in a room of 0 and 300 passes, since 10 >= 0 and 110 <= 300. A window longer
        // than the room must start exactly at the room's start, so at least its top left shows.
        return length <= roomLength ? start >= roomStart && start + length <= roomStart + roomLength
                                    : start == roomStart;
    };
    // The test environment's screen is 800x600. The sizes below, including the 560x420 case, are
    // chosen against it.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 600));
    const struct {
        const char* what;
        std::function<void(MainWindow&)> show;
    } mainWindows[] = {
        {"main window at its own size", [](MainWindow& main) { main.show(); }},
        {"main window maximized on the screen", [](MainWindow& main) { main.showMaximized(); }},
        {"main window of 560x420, its area smaller than the fantasy tank's smallest size",
         [](MainWindow& main) {
             main.resize(560, 420);
             main.show();
         }},
    };
    for (const auto& mainWindow : mainWindows) {
        SCOPED_TRACE(mainWindow.what);
        Program p;
        // Each main-window layout gets a fresh Program, so windows opened under one layout never
        // affect the next.
        mainWindow.show(p.main);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main));
        const auto* area = child<QMdiArea>(p.main, "mdiArea");
        const QRect room = area->viewport()->rect();
        for (const auto& opening : openings) {
            SCOPED_TRACE(opening.what);
            opening.open(p);
            // Stops at the first opening that failed inside its lambda, rather than checking
            // frames that opening never made.
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            for (const QMdiSubWindow* sub : area->subWindowList()) {
                // Every subwindow is checked after each opening, so one opened earlier that was
                // pushed out by a later one fails too.
                const QRect frame = sub->frameGeometry();
                EXPECT_TRUE(inside(frame.x(), frame.width(), room.x(), room.width())
                            && inside(frame.y(), frame.height(), room.y(), room.height()))
                    << sub->widget()->objectName().toStdString() << " " << describe(frame) << " in "
                    << describe(room);
            }
        }
    }
}

namespace {

// What a modal window was like as it came up.
struct Shown {
    QString className;
    // geometry is the client rectangle and frame includes any window decoration. Centring is
    // tested on the first, staying on the screen on the second.
    QRect geometry;
    QRect frame;
};

} // namespace

// Each dialog and message box opens where Qt places it, centred over the main
// window, and whole on the screen where that would leave it: with the main
// window near the screen's lower right corner, too. Where a window manager
// frames the main window and moves it only once the dialog is up, the dialog
// goes over it there; one that places itself stays where it put itself. The
// help window opens on the screen, and stays where the keeper moves it.
TEST(MainWindow, DialogsOpenCentredOverTheMainWindowAndOnTheScreen)
{
    const struct {
        const char* what;
        const char* className;
        // Each opener leads to one modal window. The watcher answers it, so the opener returns.
        std::function<void(Program&)> open;   // the dialog is answered as it comes up
        // Where a dialog that places itself puts its top left corner.
        std::function<QPoint(Program&)> placement = {};
    } dialogs[] = {
        {"a message box with a short text", "QMessageBox",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabLivestock);
             p.showMessageBoxes();
             // No entry is selected, so Move answers with a short message box.
             p.trigger(&p.main, "moveEntryAction");   // no entry selected
         }},
        {"No Tanks Set Up Yet, a long text", "QMessageBox",
         [](Program& p) {
             // With the table emptied, the tank check raises the long no-tanks message.
             ASSERT_TRUE(QSqlQuery(p.env.ctx->db()).exec(QStringLiteral("DELETE FROM TANKLST")));
             p.showMessageBoxes();
             p.main.checkTanksSetUp();
         }},
        {"a delete question", "QMessageBox",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabWater);
             p.showMessageBoxes();
             p.trigger(&p.main, "deleteTankAction");
         }},
        {"Maximize Window?", "QMessageBox",
         [](Program& p) {
             p.trigger(&p.main, "graphingAction");
             p.showMessageBoxes();
             // With the graph in front, Print asks first whether to maximise, which is the box
             // expected here.
             p.trigger(&p.main, "printAction");
         }},
        {"Tip of the Day", "TipOfTheDayDialog", [](Program& p) { p.trigger(&p.main, "tipOfTheDayAction"); }},
        {"About", "AboutBox", [](Program& p) { p.trigger(&p.main, "aboutAction"); }},
        {"the tank list", "TankListDialog", [](Program& p) { p.trigger(&p.main, "tankSetupAction"); }},
        {"Options", "OptionsDialog", [](Program& p) { p.trigger(&p.main, "optionsAction"); }},
        {"the water-test dialog", "WaterTestDialog",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabWater);
             p.trigger(&p.main, "newEntryAction");
         }},
        {"the livestock entry dialog", "LivestockEntryDialog",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabLivestock);
             p.trigger(&p.main, "newEntryAction");
         }},
        {"the maintenance entry dialog", "MaintenanceEntryDialog",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabMaint);
             p.trigger(&p.main, "newEntryAction");
         }},
        {"moving livestock to another tank", "MoveLivestockDialog",
         [](Program& p) {
             LivestockRecord fish;
             fish.tankid = p.env.tankNamed("Reef")->tankid;
             fish.dateadded = QDate(2026, 3, 1);
             fish.animalname = QStringLiteral("Clownfish");
             // A livestock row is inserted and selected first, so Move has an entry to move and
             // opens its dialog instead of a message.
             ASSERT_TRUE(LivestockStore(p.env.ctx->db()).insert(fish));
             auto* list = child<QTreeView>(p.logbookAt(LogbookWindow::TabLivestock), "livestockList");
             list->setCurrentIndex(list->model()->index(0, 0));
             p.trigger(&p.main, "moveEntryAction");
         }},
        {"the log print dialog", "LogPrintDialog",
         [](Program& p) {
             p.logbookAt(LogbookWindow::TabWater);
             p.trigger(&p.main, "printAction");
         }},
        {"a new tank", "TankEditorDialog", [](Program& p) { p.trigger(&p.main, "newTankAction"); }},
        {"adding an animal to the fantasy tank", "AddAnimalDialog",
         [](Program& p) {
             p.trigger(&p.main, "fantasyTankAction");
             QWidget* fantasy = p.main.childWindow("FantasyTankWindow", false);
             auto* species = child<QListWidget>(fantasy, "speciesList");
             // An item in the species list is clicked before Add is pressed.
             QTest::mouseClick(species->viewport(), Qt::LeftButton, {},
                               species->visualItemRect(species->item(0)).center());
             QTest::mouseClick(child<QPushButton>(fantasy, "addAnimalButton"), Qt::LeftButton);
         }},
        {"the file chooser", "QFileDialog",
         [](Program& p) { QtFileDialogs().getSaveFileName(QStringLiteral("Backup Database"), p.env.dir.path()); }},
        {"the diagnosis wizard", "DiagnosisWizard", [](Program& p) { p.trigger(&p.main, "diagnosisAction"); }},
        {"the print dialog", "QPrintDialog",
         [](Program&) {
             QPrinter printer;
             QtPrintDialog().choosePrinter(printer, QStringLiteral("Print Water Quality Graph"));
         }},
        {"the reminder editor", "ReminderEditorDialog",
         [](Program& p) {
             p.trigger(&p.main, "editRemindersAction");
             QTest::mouseClick(child<QPushButton>(p.main.childWindow("ReminderListWindow", false), "addButton"),
                               Qt::LeftButton);
         }},
        {"the schedule's calendar", "CalendarDialog",
         [](Program& p) {
             p.trigger(&p.main, "reminderScheduleAction");
             QWidget* schedule = p.main.childWindow("ScheduleWindow", false);
             QTest::mouseClick(child<QRadioButton>(schedule, "dateRangeOption"), Qt::LeftButton);
             QTest::mouseClick(child<QToolButton>(schedule, "startCalendarButton"), Qt::LeftButton);
         },
         [](Program& p) {
             const QWidget* field = child<QWidget>(p.main.childWindow("ScheduleWindow", false), "startDateEdit");
             // The calendar puts its top left 10 pixels right of and below the date field's bottom
             // right corner, in global coordinates.
             return field->mapToGlobal(QPoint(field->width() + 10, field->height() + 10));
         }},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 800, 600));
    const struct {
        const char* what;
        QPoint at;
        bool roomToCentre;
        bool active = true;
        // Where a window manager puts the main window, framing it only once the dialog is up.
        std::optional<QPoint> framedLaterAt = {};
    } mainWindows[] = {
        {"main window away from the screen's corner", QPoint(150, 100), true},
        {"main window near the screen's lower right corner", QPoint(500, 380), false},
        // Without a window manager no window of the program is ever active.
        {"main window away from the corner, no window active", QPoint(150, 100), true, false},
        {"main window framed and moved once the dialog is up", QPoint(250, 180), true, true, QPoint(150, 100)},
    };
    for (const auto& mainWindow : mainWindows) {
        SCOPED_TRACE(mainWindow.what);
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(dialog.what);
            std::optional<LateFrames> windowManager;
            if (mainWindow.framedLaterAt)
                windowManager.emplace([](const QWidget* w) { return qobject_cast<const MainWindow*>(w) != nullptr; });
            Program p;
            p.main.resize(480, 360);
            p.main.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main));
            p.main.move(mainWindow.at);   // as the keeper drags it
            // A null active window stands for a session without a window manager. The assert below
            // proves the setting took.
            QApplication::setActiveWindow(mainWindow.active ? &p.main : nullptr);
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::activeWindow() != nullptr, mainWindow.active);
            QStringList modals;
            QList<Shown> shown;
            QRect openedAt;
            ModalWatcher watcher(modals);
            watcher.answer = [&](QWidget* w) {
                // Taken before the late framing, so a dialog that placed itself can be checked for
                // not having moved afterwards.
                openedAt = w->geometry();
                if (mainWindow.framedLaterAt)
                    LateFrames::frame(p.main, *mainWindow.framedLaterAt);
                shown.append({QString::fromLatin1(w->metaObject()->className()), w->geometry(), w->frameGeometry()});
                // Rejecting closes the modal so that dialog.open returns and the checks below can
                // run.
                static_cast<QDialog*>(w)->reject();
            };
            dialog.open(p);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            // Exactly one modal per opener; the joined list of seen modals shows what came up
            // instead.
            ASSERT_EQ(shown.size(), 1) << modals.join(", ").toStdString();
            EXPECT_EQ(shown[0].className, dialog.className);
            EXPECT_TRUE(screen.contains(shown[0].frame)) << describe(shown[0].frame);
            if (dialog.placement && mainWindow.framedLaterAt) {
                // Where it put itself.
                EXPECT_EQ(describe(shown[0].geometry), describe(openedAt));
            } else if (dialog.placement) {
                // At its placement, moved in only as far as the screen's edges ask.
                const QPoint placement = dialog.placement(p);
                const QSize size = shown[0].frame.size();
                // Clamped only at the right and bottom edges: screen.right() is 799, so a frame
                // 250 wide placed at x 700 must sit at min(700, 800 - 250) = 550.
                const QPoint expected(std::min(placement.x(), screen.right() + 1 - size.width()),
                                      std::min(placement.y(), screen.bottom() + 1 - size.height()));
                EXPECT_EQ(describe(shown[0].frame), describe(QRect(expected, size)));
            } else if (mainWindow.roomToCentre) {
                // Compared with the main window's geometry after any late move, so in the framed
                // row the dialog must have followed the main window.
                const QPoint off = shown[0].geometry.center() - p.main.geometry().center();
                EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
                    << describe(shown[0].geometry) << " over " << describe(p.main.geometry());
            }
        }

        // The late-framed layout only applies to the dialog table above.
        if (mainWindow.framedLaterAt)
            continue;   // the main window is framed before these open
        {
            // A message box asked from within a dialog (the water-test dialog
            // refusing a pH of 99.5 on OK) opens centred over that dialog,
            // which the keeper has moved off the main window's centre.
            SCOPED_TRACE("a message box over the water-test dialog");
            Program p;
            p.main.resize(480, 360);
            p.main.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main));
            p.main.move(mainWindow.at);
            QApplication::setActiveWindow(mainWindow.active ? &p.main : nullptr);
            QCoreApplication::processEvents();
            p.logbookAt(LogbookWindow::TabWater);
            p.showMessageBoxes();
            QStringList modals;
            QList<Shown> shown;
            QRect dialogAt;
            ModalWatcher watcher(modals);
            watcher.answer = [&](QWidget* w) {
                shown.append({QString::fromLatin1(w->metaObject()->className()), w->geometry(), w->frameGeometry()});
                if (shown.size() == 1) {
                    // Moving the dialog 60 left and 20 up takes its centre off the main window's.
                    // A box centred over the main window instead would then fail the check below.
                    w->move(w->pos() - QPoint(60, 20));
                    dialogAt = w->geometry();
                    child<QLineEdit>(w, "phEdit")->setText(QStringLiteral("99.5"));
                    // A zero timer clicks OK from inside the dialog's own event loop, after this
                    // handler returns. In the inactive case the active window is cleared again
                    // first, since showing the dialog may have set it.
                    QTimer::singleShot(0, w, [w, active = mainWindow.active] {
                        if (!active) {
                            QApplication::setActiveWindow(nullptr);
                            QCoreApplication::processEvents();
                            EXPECT_EQ(QApplication::activeWindow(), nullptr);
                        }
                        QTest::mouseClick(child<QPushButton>(w, "okButton"), Qt::LeftButton);
                    });
                } else {
                    // The message box, and the water-test dialog seen again after it, are both
                    // rejected.
                    static_cast<QDialog*>(w)->reject();
                }
            };
            p.trigger(&p.main, "newEntryAction");
            // Three modals are expected in order: the water-test dialog, the box refusing the pH,
            // then the water-test dialog again.
            ASSERT_EQ(shown.size(), 3) << modals.join(", ").toStdString();
            EXPECT_EQ(shown[1].className, "QMessageBox");
            EXPECT_EQ(shown[2].className, "WaterTestDialog");
            const QPoint off = shown[1].geometry.center() - dialogAt.center();
            EXPECT_TRUE(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
                << describe(shown[1].geometry) << " over " << describe(dialogAt) << ", the main window at "
                << describe(p.main.geometry());
        }

        Program p;
        p.main.resize(480, 360);
        p.main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main));
        p.main.move(mainWindow.at);
        p.trigger(&p.main, "helpContentsAction");
        auto* help = p.main.findChild<HelpWindow*>();
        ASSERT_TRUE(help && help->isVisible());
        EXPECT_TRUE(screen.contains(help->frameGeometry())) << "help " << describe(help->frameGeometry());
        // The keeper drags it partly off the screen, minimizes it and brings it back.
        const QPoint dragged = screen.bottomRight() - QPoint(200, 150);
        help->move(dragged);
        help->showMinimized();
        QCoreApplication::processEvents();
        help->showNormal();
        QCoreApplication::processEvents();
        // After minimising and restoring, the window must be where it was dragged and not pulled
        // back onto the screen.
        EXPECT_EQ(describe(help->frameGeometry()), describe(QRect(dragged, help->frameGeometry().size())));
    }
}

// Under a window manager a window's frame is known only once the manager has
// framed it; a window shown before then is kept on the screen once it is
// framed, that once: where the keeper drags it afterwards, it stays. So too
// the help window closed and opened again before the manager framed it.
TEST(MainWindow, WindowFramedAfterItOpensIsKeptOnTheScreenOnce)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int opened : {1, 2}) {
        SCOPED_TRACE(opened == 1 ? "opened once" : "opened, closed and opened again");
        Program p;
        p.main.resize(480, 360);
        p.main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.main));
        // Only the help window is framed late here, and the main window is framed as normal.
        LateFrames windowManager([](const QWidget* w) { return qobject_cast<const HelpWindow*>(w) != nullptr; });
        p.trigger(&p.main, "helpContentsAction");
        auto* help = p.main.findChild<HelpWindow*>();
        ASSERT_TRUE(help && help->isVisible());
        // On the second pass the window is closed and opened again before any framing, and the
        // keep-on-screen step must still happen.
        for (int again = 1; again < opened; ++again) {
            help->close();
            p.trigger(&p.main, "helpContentsAction");
            ASSERT_TRUE(help->isVisible());
        }
        // Framed partly off the screen by the window manager: moved in whole.
        LateFrames::frame(*help, screen.bottomRight() - QPoint(100, 80));
        EXPECT_TRUE(screen.contains(help->frameGeometry())) << describe(help->frameGeometry());
        // The keeper drags it partly off the screen.
        const QPoint dragged = screen.bottomRight() - QPoint(200, 150);
        // Dragged after that step, it stays where dropped, since the step runs only once per
        // framing.
        LateFrames::drag(*help, dragged);
        EXPECT_EQ(describe(help->geometry()), describe(QRect(dragged, help->size())));
    }
}

// The main window opens whole on its screen, status bar and all: at its
// designed 800x560 where the screen has room, smaller where it has not. (The
// window system puts it at the screen's top left corner.)
TEST(MainWindow, OpensWholeOnItsScreenAtItsDesignedSizeWhereThereIsRoom)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The test environment provides three screens of different sizes.
    ASSERT_EQ(screens.size(), 3);
    for (QScreen* screen : screens) {
        const QRect room = screen->availableGeometry();
        SCOPED_TRACE(describe(room));
        TestEnv env;
        MainWindow main(*env.ctx);
        main.move(room.topLeft());
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The decoration's extra width and height, taken from the frame and client sizes actually
        // shown.
        const QSize frameExtra = main.frameGeometry().size() - main.size();
        EXPECT_TRUE(room.contains(main.frameGeometry())) << describe(main.frameGeometry());
        // boundedTo takes the smaller value per dimension. A 640x480 room with a 20-pixel title
        // bar and no side borders gives min(800, 640) by min(560, 460), so 640x460.
        EXPECT_EQ(main.size(), QSize(800, 560).boundedTo(room.size() - frameExtra));
        const auto* status = child<QStatusBar>(main, "statusBar");
        // The status bar's global rectangle must be inside the room, so a window cut off at the
        // bottom fails even if its size is right.
        EXPECT_TRUE(room.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    }
}
