#pragma once
// When a widget's paint has finished: its new content is in the window's
// backing store, and the window is flushed right after. For benchmarks.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <optional>

class PaintClock : public QObject {
public:
    using Clock = std::chrono::steady_clock;
    explicit PaintClock(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    std::optional<Clock::time_point> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != widget_ || event->type() != QEvent::Paint || inside_) return false;
        // Paint now (the filter lets this one through), then note the time.
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        if (!painted) painted = Clock::now();
        return true;
    }

private:
    QWidget* widget_;
    bool inside_ = false;
};
