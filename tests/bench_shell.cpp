// Figures for the shell: the navigation step into each screen (with its
// pictures, and with its first paint), the time from process start to the
// splash on screen, and the resident memory on the menu.
//   bench_shell            in-process figures (any Qt platform)
//   bench_shell --process  also starts ./tolvank on $DISPLAY (an X server, e.g. Xvfb)
#include "app/Dialogs.h"
#include "app/Program.h"
#include "app/Stage.h"
#include "app/frmEinde.h"
#include "app/frmStart.h"
#include "media/SdlPlayer.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct AlwaysNo : Dialogs {
    int askYesNo(const QString&, const QString&) override { return No; }
    void tell(const QString&, const QString&) override {}
};

struct Stats { double median, worst; };
Stats stats(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Times `step` (which must leave the new screen in front), then its first paint.
void measure(const char* name, Program& program, const std::function<void()>& prepare,
             const std::function<void()>& step, int rounds = 25)
{
    std::vector<double> steps, painted;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        settle();
        QElapsedTimer t;
        t.start();
        step();
        steps.push_back(ms(t));
        program.stage().grab();
        painted.push_back(ms(t));
        settle();
    }
    const Stats s = stats(steps), p = stats(painted);
    std::printf("%-26s %8.2f %8.2f %10.2f %8.2f\n", name, s.median, s.worst, p.median, p.worst);
}

long rssKiB(qint64 pid)
{
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Starts ./tolvank and waits for its first window to be mapped on the X server.
void processFigures()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::printf("no X display: process figures skipped\n");
        return;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);
    std::vector<double> toSplash;
    long rss = -1;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer t;
        t.start();
        pid_t pid = 0;
        char program[] = "./tolvank";
        char* argv[] = {program, nullptr};
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return;
        // The first window mapped is the splash (a window manager may map frames too).
        bool mapped = false;
        while (!mapped && t.elapsed() < 10000) {
            xcb_generic_event_t* e = xcb_poll_for_event(x);
            if (!e) { usleep(200); continue; }
            mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
            free(e);
        }
        if (mapped) toSplash.push_back(ms(t));
        if (round == 0) {
            // After the splash's 3000 ms the name box has the focus; Tab reaches "&Start", Space presses it.
            QProcess::execute("xdotool", {"sleep", "3.8", "key", "Tab", "space", "sleep", "1"});
            rss = rssKiB(pid);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) free(e);
        usleep(300000);
    }
    xcb_disconnect(x);
    const Stats s = stats(toSplash);
    std::printf("\nprocess start -> splash mapped: median %.1f ms, worst %.1f ms (%zu starts)\n", s.median, s.worst,
                toSplash.size());
    std::printf("resident memory on the menu: %.1f MiB\n", rss / 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool process = argc > 1 && QByteArray(argv[1]) == "--process";
    QApplication app(argc, argv);
    SdlPlayerFactory players;
    AlwaysNo dialogs;
    Program program(players, dialogs);
    program.stage().resize(1920, 1080);
    program.showStart();
    settle();
    frmStart* start = program.start();
    auto toStart = [&] {
        if (Screen* s = program.stage().current(); s && s != start) program.navigate(*s, *start);
    };
    auto click = [&](const char* name) {
        Screen* s = program.stage().current();
        if (auto* b = qobject_cast<QAbstractButton*>(s->control(name))) b->click();
        else {
            QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton, {});
            QCoreApplication::sendEvent(s->control(name), &press);
        }
    };
    std::printf("navigation step into (ms)   median    worst  +paint med    worst\n");
    measure("frmStart (new)", program, [] {}, [&] {
        auto* s = new frmStart(program);
        program.stage().show(*s);
        s->hide();
        s->deleteLater();
    });
    measure("frmMenu", program, toStart, [&] { click("cmdVerder"); });
    const char* entries[] = {"img1", "img2", "img3", "img4", "img5", "img6", "img7", "img8", "img9", "Label1"};
    const char* names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "11"};
    for (int i = 0; i < 10; ++i) {
        const QByteArray label = QByteArray("frmUitleg") + names[i];
        measure(label.constData(), program, [&] { toStart(); click("cmdVerder"); settle(); }, [&, i] { click(entries[i]); });
    }
    measure("frmInfo", program, toStart, [&] { click("cmdInfo"); });
    measure("frmGebruik", program, toStart, [&] { click("cmdKorvex"); });
    measure("frmEinde (new)", program, [] {}, [&] {
        auto* e = new frmEinde(program);
        program.stage().show(*e);
        e->hide();
        e->deleteLater();
    });
    std::printf("\nresident memory of this process after the tour: %.1f MiB\n", rssKiB(QCoreApplication::applicationPid()) / 1024.0);
    if (process) processFigures();
    sdlaudio::close();
    return 0;
}
