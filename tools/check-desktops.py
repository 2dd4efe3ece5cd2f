#!/usr/bin/env python3
"""Tries the stage and its message boxes on several desktops, as a child meets them.

    tools/check-desktops.py [openbox] [i3] [xfwm4] [weston] [--shots DIR]
                            [--actions N] [--seed S]

On each desktop (all four when none is named): the keyboard exercise hears a
key, and the keypad's digits with Num Lock on; a wrong key opens the warning
box, Enter closes it and the next key is heard again without a click; Alt+F4
asks the stop question, "Nee" keeps the program and the next key is heard; on
X11 the stage still covers the screen after each box. Then the desktop's own
keys for other desktops and workspaces, after one that sends the window to one
desktop (openbox: Shift+Alt+Right, then Ctrl+Alt+Right, Super+F2, Super+F4,
Super+E; i3: Alt+2, Alt+Shift+minus; xfwm4: Alt+F6 (not sticky), then
Ctrl+Alt+Right, Ctrl+F2, Ctrl+Alt+D): the stage comes back over the whole
screen with the keyboard (the time it took is printed) and the next key is
heard. On xfwm4 also a click after the keyboard moved to xfwm4's own window
during one of its grabs (xfwm4 then ignores requests for the keyboard).

Then a seeded random child of N actions (--actions, 2000 unless told; 0 for
none): clicks, double and triple clicks, keys alone and with modifiers, Alt+F4,
the window manager's close, and the desktop keys above. After each action
the stage must be back over the whole screen with the keyboard on one of the
program's windows; the longest stretch without it is printed, and a stage
not back within LOST seconds is a stage loss (a failure). A program ended by
the child (the stop question answered "Ja") is started again.

Keys are sent with xdotool (to weston's own window on Xvfb, which hands them
to the program as Wayland keys); what is heard is seen as the sound files the
program opens (strace). Every wait is for what it checks, with a generous
time-out (xstage.TIMEOUT). Prints one line a check and exits non-zero when
one fails.
"""
import os, random, sys, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xstage

args = sys.argv[1:]
def option(name, default):
    return args[args.index(name) + 1] if name in args else default
shots = option("--shots", None)
actions = int(option("--actions", "2000"))
seed = int(option("--seed", "3101"))
desktops = [a for a in args if a in ("openbox", "i3", "xfwm4", "weston")] or ["openbox", "i3", "xfwm4", "weston"]
LOST = 10.0  # seconds without the stage that make a stage loss
failures = 0

# The keys that take a desktop's window elsewhere (another desktop, a
# workspace, the scratchpad, the desktop shown, a program started).
DESKTOP_KEYS = {"openbox": ["ctrl+alt+Right", "super+F2", "super+F4", "super+e"],
                "i3": ["alt+2", "alt+shift+minus"],
                "xfwm4": ["ctrl+alt+Right", "ctrl+F2", "ctrl+alt+d"],
                "weston": []}
# Keys that send the window to one desktop (openbox) or take it off every
# one (xfwm4), tried in the tour before the keys above: a switch after them
# must not leave the stage behind.
SENDING_KEYS = {"openbox": ["alt+shift+Right"], "i3": [], "xfwm4": ["alt+F6"], "weston": []}
# Left out of the random child: keys that hand the keyboard to the window
# manager's own menus and modes until Escape (openbox's and xfwm4's window
# menu, xfwm4's move and resize), or that ask to leave the desktop (i3).
NOT_PRESSED = {"alt+space", "alt+F7", "alt+F8", "alt+shift+e", "ctrl+alt+BackSpace", "ctrl+alt+j"}


def check(wm, what, ok, seen):
    global failures
    failures += not ok
    print(f"{'ok ' if ok else 'FAIL'} {wm}: {what}: {seen}", flush=True)


class Child:
    """A child at the keyboard and the mouse, seeded: the same actions every run."""
    KEYS = [*"abcdefghijklmnopqrstuvwxyz0123456789", "space", "Return", "Escape", "BackSpace", "Tab",
            "Left", "Right", "Up", "Down", "F1", "F2", "F4", "F10", "F11", "KP_1", "minus"]
    MODS = ["", "", "", "shift+", "ctrl+", "alt+", "ctrl+alt+", "super+", "alt+shift+", "ctrl+shift+"]

    def __init__(self, desk, wm, rng):
        self.desk, self.wm, self.rng = desk, wm, rng

    def act(self):
        """Does one thing; says what."""
        r, desk = self.rng.random(), self.desk
        w, h = desk.size
        if r < 0.45:
            x, y, n = self.rng.randrange(w), self.rng.randrange(h), self.rng.choice([1, 1, 1, 2, 3])
            desk.xdo("mousemove", x, y, "click", "--repeat", n, "--delay", 70, "1")
            return f"{['', 'click', 'double click', 'triple click'][n]} at {x},{y}"
        if r < 0.85:
            key = self.rng.choice(self.MODS) + self.rng.choice(self.KEYS)
            if key in NOT_PRESSED:
                key = "a"
            desk.xdo("key", key)
            return f"key {key}"
        if r < 0.90:
            desk.xdo("key", "alt+F4")
            return "key alt+F4"
        if r < 0.93 and self.wm != "weston":
            win = desk.stage_window()
            if win:
                desk.run("wmctrl", "-i", "-c", hex(win))
            return "the window manager's close"
        if DESKTOP_KEYS[self.wm]:
            key = self.rng.choice(DESKTOP_KEYS[self.wm])
            desk.xdo("key", key)
            return f"key {key}"
        desk.xdo("key", "Escape")
        return "key Escape"


def random_child(wm, desk, trace, count):
    """count actions; prints the longest stretch without the stage, and every loss."""
    rng = random.Random(f"{seed}-{wm}")
    child = Child(desk, wm, rng)
    worst, worst_after, losses, ended, start = 0.0, "", 0, 0, time.monotonic()
    recent = []
    for n in range(1, count + 1):
        if desk.app.poll() is not None:
            code = desk.app.returncode
            ended += 1
            if code != 0:
                check(wm, f"random child, action {n}", False, f"the program ended with code {code}")
                return
            desk.restart(trace)
        did = child.act()
        recent = (recent + [did])[-6:]
        if wm == "weston":  # no X window of the program's to see: it must run on
            continue
        since = time.monotonic()
        try:
            xstage.wait_for("the stage", lambda: desk.app.poll() is not None or desk.in_view(), timeout=LOST, every=0.02)
        except xstage.Timeout:
            losses += 1
            check(wm, f"random child, action {n} ({did})", False, f"stage lost: {desk.state()}; the last actions: {'; '.join(recent)}")
            try:  # it may still come back
                xstage.wait_for("the stage", lambda: desk.app.poll() is not None or desk.in_view())
            except xstage.Timeout:
                return
        stretch = time.monotonic() - since
        if stretch > worst:
            worst, worst_after = stretch, f"action {n} ({did})"
    took = time.monotonic() - start
    check(wm, f"random child (seed {seed}, {count} actions in {took:.0f} s)", losses == 0 and desk.app.poll() in (None, 0),
          f"worst stretch without the stage {worst * 1000:.0f} ms after {worst_after or 'none'}; "
          f"{losses} stage losses; ended by the child {ended} times")


for wm in desktops:
    trace = xstage.OpenTrace()
    desk = xstage.Desktop(size="1280x800", wm=wm, wrapper=trace.wrapper, wait=trace)

    def heard(key, file):
        desk.key(key)
        files = trace.opened(lambda f: file in f)
        return file in files, (", ".join(files) or "nothing opened") + ("" if file in files else f"; {desk.state()}")

    def covers():
        if wm == "weston":
            return True, "kiosk shell"
        x, y, w, h = desk.stage()
        return (x, y, w, h) == (0, 0, *desk.size), f"stage {w}x{h}+{x}+{y}"

    def shot(name):
        if shots:
            os.makedirs(shots, exist_ok=True)
            desk.shot(os.path.join(shots, f"{wm}-{name}.png"))

    def to_keyboard_exercise():
        desk.wait_keyboard()
        desk.xdo("type", "Lotte")
        desk.click(*xstage.START)
        desk.click(*xstage.MENU["1"])
        trace.opened(lambda f: "Geluid2/uitleg1.mp3" in f)  # its explanation
        desk.wait_title("TOLVANK ------> UITLEG 1")
        desk.click(*xstage.STOP)  # "&Verder" into the keyboard exercise
        desk.wait_title("TOLVANK")

    try:
        to_keyboard_exercise()
        trace.opened()
        check(wm, "a key is heard", *heard("b", "Geluid2/B.mp3"))
        desk.key("Num_Lock")
        check(wm, "the keypad's 1 with Num Lock on is heard", *heard("KP_1", "Geluid2/1.mp3"))
        desk.key("Num_Lock")
        check(wm, "a wrong key opens the warning box", *heard("space", "Geluid2/oeps.mp3"))
        shot("warning")
        check(wm, "the stage covers the screen while the box is open", *covers())
        desk.key("Return")
        check(wm, "after the box the next key is heard", *heard("c", "Geluid2/C.mp3"))
        check(wm, "the stage covers the screen after the box", *covers())
        before = desk.look()
        desk.key("alt+F4")  # through the window manager, which answers in its own time
        desk.wait_changed(before, "the stop question")
        shot("stop-question")
        check(wm, "the stage covers the screen while the question is open", *covers())
        desk.key("Escape")  # "Nee"
        check(wm, "after the question the next key is heard", *heard("d", "Geluid2/D.mp3"))
        check(wm, "after the stop question the program stays", desk.app.poll() is None, "running")
        check(wm, "the stage covers the screen after the question", *covers())
        def comes_back(what, act):
            act()
            since = time.monotonic()
            try:
                xstage.wait_for("the stage", desk.in_view, every=0.02)
                back = f"back with the keyboard after {(time.monotonic() - since) * 1000:.0f} ms"
            except xstage.Timeout:
                back = f"not back: {desk.state()}"
            check(wm, f"{what}: the stage comes back", back.startswith("back"), back)
            check(wm, f"{what}: then a key is heard", *heard("e", "Geluid2/E.mp3"))

        for key in SENDING_KEYS[wm] + DESKTOP_KEYS[wm]:
            comes_back(key, lambda: desk.xdo("key", key))
        if wm == "xfwm4":
            # The keyboard moved to xfwm4's own window while it held a grab
            # (one of its keys held down): xfwm4 misses the move and still
            # takes the stage for the active window, ignoring the program's
            # requests. A click on the stage must bring the keyboard back.
            own = desk.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").split()[-1]
            desk.xdo("keydown", "ctrl+alt+Right")
            desk.xdo("windowfocus", own)
            desk.xdo("keyup", "Right", "alt", "ctrl")
            focus = desk.xdo("getwindowfocus").strip()
            check(wm, "the keyboard moved to xfwm4's window during its grab", focus == str(int(own, 16)), f"keyboard on {focus}")
            comes_back("then a click", lambda: desk.click(0, 0, 0, 0))
        if actions:
            random_child(wm, desk, trace, actions)
    except xstage.Timeout as e:
        check(wm, "the tour", False, e)
    finally:
        desk.close()
        trace.close()
sys.exit(1 if failures else 0)
