#pragma once
// Stands in for a window manager that frames a window some time after the
// program showed it. On the offscreen platform a window has its frame from the
// start. Under a window manager its frame, and its place on the screen, are
// known only once the manager has framed it, by which time the program may
// have shown more windows: the windows picked here open without a frame, and
// frame() frames one and puts it in its place, telling the program as the
// window system does.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <functional>

class LateFrames : public QObject {
public:
    // Windows that `framedLater` picks and that are made from here on open without a frame.
    explicit LateFrames(std::function<bool(const QWidget*)> framedLater) : m_framedLater(std::move(framedLater))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The window manager frames `window` and puts it at `at` (the window's own
    // top left corner, inside the frame).
    static void frame(QWidget& window, const QPoint& at)
    {
        QWindow* handle = window.windowHandle();
        handle->setFlags(handle->flags() & ~Qt::FramelessWindowHint);
        handle->setPosition(at);
        QCoreApplication::processEvents();
    }

    // The keeper drags the framed `window` to `at`.
    static void drag(QWidget& window, const QPoint& at)
    {
        window.windowHandle()->setPosition(at);
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* watched, QEvent*) override
    {
        // Marked as it is being built, before the window system has made its window.
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->testAttribute(Qt::WA_WState_Created)
                && !widget->testAttribute(Qt::WA_WState_Visible) && !(widget->windowFlags() & Qt::FramelessWindowHint)
                && m_framedLater(widget))
                widget->setWindowFlag(Qt::FramelessWindowHint);
        }
        return false;
    }

private:
    std::function<bool(const QWidget*)> m_framedLater;
};
