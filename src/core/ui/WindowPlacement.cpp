#include "core/ui/WindowPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QRect fittedInside(const QRect& frame, const QSize& smallest, const QRect& room)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(room.size()).expandedTo(smallest));
    // In from the right and the bottom first: a window bigger than its room
    // then still shows its top left corner.
    if (fitted.right() > room.right())
        fitted.moveRight(room.right());
    if (fitted.bottom() > room.bottom())
        fitted.moveBottom(room.bottom());
    if (fitted.left() < room.left())
        fitted.moveLeft(room.left());
    if (fitted.top() < room.top())
        fitted.moveTop(room.top());
    return fitted;
}

QSize smallestSize(const QWidget* window)
{
    const QSize set = window->minimumSize();
    const QSize asked = window->minimumSizeHint().expandedTo(QSize(0, 0));
    return QSize(set.width() > 0 ? set.width() : asked.width(), set.height() > 0 ? set.height() : asked.height());
}

namespace {
// The title bar and borders the window system draws around `window`.
QMargins frameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The window Qt centred `window` over as it showed it: a dialog's owner,
// unless the dialog was put in a place of its own.
QWidget* centringOwner(const QWidget* window)
{
    if (!qobject_cast<const QDialog*>(window) || !window->parentWidget() || window->testAttribute(Qt::WA_Moved))
        return nullptr;
    return window->parentWidget()->window();
}

// The top-level widget whose window `window` is.
QWidget* widgetOf(const QWindow* window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows)
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}
} // namespace

ScreenPlacement::ScreenPlacement(QWidget* mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow) {}

bool ScreenPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move && event->spontaneous() && !m_awaitingFrame.isEmpty() && watched->isWidgetType())
        placeOnceFramed(static_cast<QWidget*>(watched));
    if (event->type() != QEvent::Show || !watched->isWindowType())
        return false;
    // The window is about to appear on the screen. Qt has placed it by now as
    // it places every window (a dialog or message box centred over the window
    // that opened it, a message box sized to its wrapped text), so only what
    // would still leave the screen is mended, before the keeper sees it.
    // A window the keeper minimized comes back without being shown anew, and
    // stays where the keeper put it.
    QWidget* window = widgetOf(static_cast<QWindow*>(watched));
    if (!window || !placedOnTheScreen(window))
        return false;
    // Where the window system has not told the window's frame yet, the main
    // window's stands in for it, and the window is looked at again once its
    // own frame is known (the main window itself, under a window manager):
    // once, however often it was shown meanwhile.
    QMargins margins = frameMargins(window);
    if (margins.isNull()) {
        m_awaitingFrame.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
        if (!m_awaitingFrame.contains(window))
            m_awaitingFrame.append(window);
        margins = frameMargins(m_mainWindow);
    }
    // A dialog centred over a window that still waits for its frame stands
    // over the place that window had before the window system put it in its
    // own (the splash over the main window, under a window manager): it is
    // centred again once that window is framed.
    if (const QWidget* owner = centringOwner(window);
        owner && m_awaitingFrame.contains(owner) && !m_centredOverUnframed.contains(window))
        m_centredOverUnframed.append(window);
    keepOnScreen(window, margins);
    return false;
}

void ScreenPlacement::placeOnceFramed(QWidget* window)
{
    const QMargins margins = frameMargins(window);
    if (margins.isNull() || !m_awaitingFrame.removeOne(window))
        return;
    if (window->isVisible() && placedOnTheScreen(window))
        keepOnScreen(window, margins);
    const QList<QPointer<QWidget>> dialogs = m_centredOverUnframed;
    for (const QPointer<QWidget>& dialog : dialogs) {
        if (dialog && dialog->parentWidget() && dialog->parentWidget()->window() != window)
            continue;
        m_centredOverUnframed.removeOne(dialog);
        if (dialog && dialog->isVisible() && centringOwner(dialog) == window && placedOnTheScreen(dialog))
            centreOver(dialog, window);
    }
}

bool ScreenPlacement::placedOnTheScreen(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && window->screen()
           && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void ScreenPlacement::keepOnScreen(QWidget* window, const QMargins& margins)
{
    placeInside(window, window->geometry().marginsAdded(margins), margins, window->screen()->availableGeometry());
}

void ScreenPlacement::centreOver(QWidget* window, const QWidget* owner)
{
    // The window's own frame where the window system has told it, else its owner's.
    QMargins margins = frameMargins(window);
    if (margins.isNull())
        margins = frameMargins(owner);
    QRect centred = window->geometry();
    centred.moveCenter(owner->geometry().center());
    const QScreen* screen = owner->screen() ? owner->screen() : window->screen();
    placeInside(window, centred.marginsAdded(margins), margins, screen->availableGeometry());
}

void ScreenPlacement::placeInside(QWidget* window, const QRect& frame, const QMargins& margins, const QRect& room)
{
    const QRect fitted = fittedInside(frame, smallestSize(window).grownBy(margins), room);
    const QRect current = window->geometry().marginsAdded(margins);
    if (fitted == current)
        return;
    if (fitted.topLeft() == current.topLeft()) {
        window->resize(fitted.marginsRemoved(margins).size());
        return;
    }
    // Moved here, a dialog still counts as placed by Qt, and is centred again
    // when it is shown again.
    const bool placedByTheProgram = window->testAttribute(Qt::WA_Moved);
    window->setGeometry(fitted.marginsRemoved(margins));
    window->setAttribute(Qt::WA_Moved, placedByTheProgram);
}
