"""Drives the running program under Xvfb and a window manager, as a person would.

Used by screenshots.py, check-spoken.py and check-desktops.py. Controls are
found from their place on the 13200x8400-twip design canvas, scaled as the
program scales it.

    desk = Desktop(wm="openbox", wrapper=trace.wrapper)   # waits for the start screen
    desk.click(*START)                 # a child's click (spaced from the last one)
    desk.wait_title("TOLVANK ------> UITLEG 1")
    desk.xdo("key", "b"); trace.opened(lambda f: "Geluid2/B.mp3" in f)

Nothing here sleeps for the program: every wait is for something seen (a
window mapped, a title, the keyboard's focus, a file opened) up to a
generous time-out (TIMEOUT seconds, TOLVANK_E2E_TIMEOUT to change it), so
that a busy machine is slower, not failing. The only pauses are a child's
own: clicks spaced beyond the double-click interval, a drag's movement.
"""
import os, re, subprocess, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINDIR = os.environ.get("TOLVANK_BINDIR", os.path.join(ROOT, "build", "default", "bin"))

# Controls the tours click (left, top, width, height in twips).
START, STOP, INFO_START, KORVEX = (1080, 3720, 2175, 735), (5400, 7440, 1455, 615), (1560, 7440, 1575, 615), (360, 7440, 1095, 615)
INFO_MENU, AKKOORD = (1680, 7440, 1575, 615), (4680, 7440, 3375, 615)


def data_rows(name):
    """The rows of one of the program's content tables (assets/data), as lists of fields."""
    with open(os.path.join(ROOT, "assets", "data", name), encoding="utf-8") as f:
        return [line.rstrip("\r\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


# The menu's pictures, by the number of the exercise they open, in the table's order.
MENU = {row[0]: tuple(map(int, row[9].split())) for row in data_rows("exercises.tsv")}


# The desktops tried: window managers on Xvfb, and weston (Wayland) in a window
# of its own on Xvfb, its kiosk shell showing one program full screen.
# xfwm4 reads its settings (keys among them) from xfconf, over the session's bus.
WINDOW_MANAGERS = {"openbox": ["openbox"], "i3": ["i3", "-c", "{home}/i3.conf"],
                   "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off"]}

TIMEOUT = float(os.environ.get("TOLVANK_E2E_TIMEOUT", "60"))
# Longer than the double-click interval (Qt's 400 ms): two clicks are two, not one double.
CLICK_GAP = 0.6


class Timeout(Exception):
    pass


def wait_for(what, probe, timeout=None, every=0.05):
    """probe()'s first true answer, polled until the time-out (then Timeout, naming what)."""
    deadline = time.monotonic() + (TIMEOUT if timeout is None else timeout)
    while True:
        answer = probe()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise Timeout(f"waited {TIMEOUT if timeout is None else timeout:.0f} s for {what}")
        time.sleep(every)


class Desktop:
    """An X server with a window manager (openbox unless told), and the program
    started on it (optionally under a wrapper such as strace)."""

    def __init__(self, display=None, size="1920x1080", audio="dummy", wrapper=(), wm="openbox", wait=True):
        """wait: True to wait for the start screen; an OpenTrace to see it by on
        weston; False to return once the program is started."""
        width, height = map(int, size.split("x"))
        self.size, self.wm = (width, height), wm
        screen = ["-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"]
        if display:
            self.procs = [subprocess.Popen(["Xvfb", display, *screen], stderr=subprocess.DEVNULL)]
        else:  # a free display, told by the server itself
            read, write = os.pipe()
            self.procs = [subprocess.Popen(["Xvfb", "-displayfd", str(write), *screen], pass_fds=[write], stderr=subprocess.DEVNULL)]
            os.close(write)
            with os.fdopen(read) as f:
                display = ":" + f.readline().strip()
        # A user's own settings, recordings and running copy stay out of it, and so
        # do a school's settings and voice installed on this machine.
        self.home = tempfile.TemporaryDirectory(prefix="tolvank-desk-")
        runtime = os.path.join(self.home.name, "run")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER=audio, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        # The window manager keeps its own settings.
        app_env = dict(self.env, XDG_CONFIG_HOME=os.path.join(self.home.name, "config"),
                       XDG_CONFIG_DIRS=os.path.join(self.home.name, "etc"),
                       XDG_DATA_HOME=os.path.join(self.home.name, "data"),
                       XDG_DATA_DIRS=os.path.join(self.home.name, "share"))
        self.last_click = 0.0
        self.ours = set()  # every X window of the program's seen so far
        try:
            self.start(display, app_env, wrapper, wait)
        except BaseException:
            self.close()
            raise

    def start(self, display, app_env, wrapper, wait):
        width, height = self.size
        wm, runtime = self.wm, self.env["XDG_RUNTIME_DIR"]
        wait_for("the X server", lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env,
                                                        capture_output=True).returncode == 0)
        if wm == "weston":
            self.procs.append(subprocess.Popen(["weston", "--backend=x11-backend.so", "--shell=kiosk-shell.so",
                                               f"--width={width}", f"--height={height}", "--socket=tolvank-wl"],
                                              # its screenshots and recordings (Super+S, Super+R) go there
                                              cwd=self.home.name,
                                              env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            app_env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="tolvank-wl")
            wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, "tolvank-wl")))
        else:
            # i3 as a user has it: Debian's settings, without the first-start wizard.
            with open("/etc/i3/config") as conf, open(os.path.join(self.home.name, "i3.conf"), "w") as own:
                own.writelines(line for line in conf if "i3-config-wizard" not in line)
            self.procs.append(subprocess.Popen([a.format(home=self.home.name) for a in WINDOW_MANAGERS[wm]],
                                               env=dict(self.env, XDG_CONFIG_HOME=os.path.join(self.home.name, "wm")),
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True))
            # Running once it names its check window on the root (EWMH).
            wait_for(f"{wm} to run", lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
        self.app_command, self.app_env = [*wrapper, "./tolvank"], app_env
        self.restart(wait)

    def restart(self, wait=True):
        """Starts the program (again, once it has ended)."""
        env, log = self.app_env, os.environ.get("TOLVANK_APP_LOG", os.devnull)
        if self.wm == "weston":  # what weston tells the program (keyboard focus) and it asks (titles)
            env, log = dict(env, WAYLAND_DEBUG="client"), os.path.join(self.home.name, "wayland.log")
            self.wayland = WaylandLog(log)
        if isinstance(wait, OpenTrace):  # strace begins its log afresh
            wait.mark = 0
        self.app = subprocess.Popen(self.app_command, cwd=BINDIR, env=env, stderr=open(log, "a"))
        self.procs.append(self.app)
        if wait:
            self.wait_start(wait)

    def wait_start(self, files=None):
        """Until the start screen is there: on X11 the stage mapped over the
        whole screen with the keyboard; on weston (no X window to see) the
        start screen's picture opened, seen by `files` (an OpenTrace)."""
        if self.wm == "weston":
            if files is not True:
                wait_for("the start screen's picture", lambda: "Beeld/lezen.gif" in files.opened(
                    lambda f: "Beeld/lezen.gif" in f, pattern=files.ANY_MEDIA), every=0)
            # Keys go to the focused X window: weston's own, which hands them on.
            win = wait_for("weston's window", lambda: self.xdo("search", "--onlyvisible", "--class", "Weston").split())[0]
            def focused():  # a window not mapped yet cannot take the focus: asked again until it has it
                self.xdo("windowfocus", win)
                return self.xdo("getwindowfocus").strip() == win
            wait_for("the keyboard on weston's window", focused, every=0.2)
            # Weston hands the keyboard to the stage in its own time (the splash
            # has it first): keys before then reach nobody.
            wait_for("the keyboard on the stage (wl_keyboard.enter)",
                     lambda: (self.wayland.focus() or "").startswith("TOLVANK"), every=0.1)
            return
        wait_for("the stage over the whole screen", lambda: self.stage(wait=False) == (0, 0, *self.size))
        self.wait_keyboard()

    def close(self):
        for p in self.procs[::-1]:
            try:  # with what it started (the window manager's bus and settings daemon)
                os.killpg(p.pid, 9) if p.poll() is None and os.getpgid(p.pid) == p.pid else p.kill()
            except ProcessLookupError:
                pass
            p.wait()
        self.procs = []
        self.home.cleanup()

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True).stdout

    def xdo(self, *args):
        return self.run("xdotool", *map(str, args))

    def shot(self, path):
        """A screenshot, once the screen has stopped changing (painted)."""
        last = None
        def settled():
            nonlocal last
            now = self.look()
            same, last = now == last, now
            return same
        try:
            wait_for("the screen to settle", settled, timeout=min(TIMEOUT, 15), every=0.3)
        except Timeout:
            pass  # something moves (a blinking cursor): take it as it is
        subprocess.run(["import", "-window", "root", path], env=self.env)

    def windows(self):
        """The program's visible X windows: (id, x, y, width, height)."""
        found = []
        for win in self.xdo("search", "--onlyvisible", "--classname", "tolvank").split():
            geo = self.xdo("getwindowgeometry", win)
            if "Position: " not in geo:  # gone meanwhile
                continue
            x, y = geo.split("Position: ")[1].split(" ")[0].split(",")
            w, h = geo.split("Geometry: ")[1].strip().split("x")
            found.append((int(win), int(x), int(y), int(w), int(h)))
        self.ours |= {f[0] for f in found}
        return found

    def stage_window(self):
        """The stage's X window id, or None while none is visible."""
        found = self.windows()
        return max(found, key=lambda f: f[3] * f[4])[0] if found else None

    def stage(self, wait=True):
        """The stage's place and size: the largest of the program's visible
        windows (the splash is smaller); waits for one unless told not to
        (then None while there is none)."""
        if self.wm == "weston":  # the kiosk shows it over all of weston's window
            return (0, 0, *self.size)
        def largest():
            found = self.windows()
            return max(found, key=lambda f: f[3] * f[4])[1:] if found else None
        return wait_for("a visible stage", largest) if wait else largest()

    def title(self):
        win = self.stage_window()
        return self.xdo("getwindowname", win).strip() if win else None

    def wait_title(self, title, timeout=None):
        """Until the stage has this title (X11; on weston nothing to see: returns at once)."""
        if self.wm == "weston":
            wait_for(f"the title {title!r} (now {self.wayland.title()!r})", lambda: self.wayland.title() == title, timeout)
            return
        wait_for(f"the title {title!r} (now {self.title()!r})", lambda: self.title() == title, timeout)

    def has_keyboard(self):
        """Whether the keyboard's focus is on the stage (X11)."""
        win = self.stage_window()
        return win is not None and self.xdo("getwindowfocus").strip() == str(win)

    def in_view(self):
        """The keyboard on the stage over the whole screen, or on a box of the
        program's over it (a message, the grown-ups' sum: a tiling window
        manager tiles the stage while one is open)."""
        # First a quick look at the window with the keyboard: one of ours over
        # the whole screen is the stage in view. A search of all windows takes
        # a quarter of a second once openbox has stacked up its prompts (one
        # for each program Super+E could not start), time that would count
        # as time without the stage.
        focused = dict(line.split("=", 1) for line in self.xdo("getwindowfocus", "getwindowgeometry", "--shell").split() if "=" in line)
        if (int(focused.get("WINDOW", 0)) in self.ours and
                tuple(int(focused.get(k, -1)) for k in ("X", "Y", "WIDTH", "HEIGHT")) == (0, 0, *self.size)):
            return True
        found = self.windows()
        if not found:
            return False
        stage = max(found, key=lambda f: f[3] * f[4])
        focus = int(self.xdo("getwindowfocus").strip() or 0)
        if focus == stage[0]:
            return stage[1:] == (0, 0, *self.size)
        return focus in [f[0] for f in found]

    def state(self):
        """What can be seen of the stage, for a message."""
        if self.wm == "weston":
            return (f"Wayland keyboard on {self.wayland.focus()!r}, title {self.wayland.title()!r}, "
                    f"X keyboard on {self.xdo('getwindowfocus').strip()}")
        focus = self.xdo("getwindowfocus").strip()
        root = self.run("xprop", "-root", "_NET_CURRENT_DESKTOP", "_NET_ACTIVE_WINDOW")
        desktop, active = re.search(r"DESKTOP\(CARDINAL\) = (\d+)", root), re.search(r"# (0x[0-9a-f]+)", root)
        # The window manager's own idea of the active window may differ from the X server's focus.
        return (f"windows {self.windows()}, keyboard on {focus} ({self.xdo('getwindowname', focus).strip()!r}), "
                f"active to the window manager {int(active.group(1), 16) if active else None}, "
                f"desktop {desktop.group(1) if desktop else None}")

    def look(self):
        """The screen's pixels, as a person sees them."""
        return subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout

    def wait_changed(self, before, what="the screen to change", timeout=None):
        """Until the screen differs from `before` (a look() from earlier)."""
        wait_for(what, lambda: self.look() != before, timeout, every=0.1)

    def wait_keyboard(self, timeout=None):
        if self.wm == "weston":
            wait_for("the keyboard on a window of the program's (wl_keyboard.enter)",
                     lambda: self.wayland.focus() is not None, timeout)
        else:
            wait_for("the keyboard on the stage", self.has_keyboard, timeout)

    def key(self, key):
        """A key, once one of the program's windows has the keyboard."""
        self.wait_keyboard()
        self.xdo("key", key)

    def pace(self):
        """A child's pause: the next click comes after the double-click interval."""
        time.sleep(max(0.0, self.last_click + CLICK_GAP - time.monotonic()))
        self.last_click = time.monotonic()

    def point(self, left, top, w=0, h=0):
        """The screen point at the centre of a rectangle of the design canvas."""
        x, y, sw, sh = self.stage()
        f = min(sw / 13200, sh / 8400)
        ox, oy = (sw - 13200 * f) / 2, (sh - 8400 * f) / 2
        return int(x + ox + (left + w / 2) * f), int(y + oy + (top + h / 2) * f)

    def click(self, left, top, w, h, repeat=1):
        """A click (or a double or triple one) at the centre of a rectangle of the canvas.
        The program handles input in order: a click after one that changed the
        screen lands on the new screen, however slowly the program gets there."""
        self.pace()
        self.xdo("mousemove", *self.point(left, top, w, h), "click", "--repeat", repeat, "--delay", 80, "1")
        self.last_click = time.monotonic()

    def drag(self, source, target):
        self.pace()
        self.xdo("mousemove", *self.point(*source), "mousedown", "1")
        tx, ty = self.point(*target)
        sx, sy = self.point(*source)
        for step in range(1, 6):  # a hand moves, it does not jump
            time.sleep(0.05)
            self.xdo("mousemove", sx + (tx - sx) * step // 5, sy + (ty - sy) * step // 5)
        self.xdo("mouseup", "1")
        self.last_click = time.monotonic()


class WaylandLog:
    """The program's windows as weston sees them, read from its WAYLAND_DEBUG
    log: their titles, and which one has the keyboard."""
    LINE = re.compile(r'(?:get_xdg_surface\(new id (xdg_surface@\d+), (wl_surface@\d+)\)'
                      r'|(xdg_surface@\d+)\.get_toplevel\(new id (xdg_toplevel@\d+)\)'
                      r'|(xdg_toplevel@\d+)\.set_title\("(.*)"\)'
                      r'|((?:xdg_toplevel|wl_surface)@\d+)\.destroy\(\)'
                      r'|wl_keyboard@\d+\.(enter|leave)\(\d+, (\S+?),)')

    def __init__(self, path):
        # A program started again: only its own lines.
        self.path, self.mark = path, os.path.getsize(path) if os.path.exists(path) else 0
        self.surface_of, self.titles, self.keyboard = {}, {}, None  # xdg_surface/xdg_toplevel -> wl_surface; wl_surface -> title

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.mark)
                data = f.read()
        except FileNotFoundError:
            return
        data = data[:data.rfind(b"\n") + 1]  # whole lines only
        self.mark += len(data)
        for m in self.LINE.finditer(data.decode(errors="replace")):
            xdg, surface, parent, top, titled, title, gone, move, focus = m.groups()
            if xdg:
                self.surface_of[xdg] = surface
            elif top:
                self.surface_of[top] = self.surface_of.get(parent)
            elif titled:
                self.titles[self.surface_of.get(titled)] = title
            elif gone:  # ids are used again: forget this one
                surface = self.surface_of.pop(gone, gone)
                self.titles.pop(surface, None)
                if gone == self.keyboard:
                    self.keyboard = None
            else:
                self.keyboard = focus if move == "enter" and focus != "nil" else None

    def focus(self):
        """The title of the window with the keyboard ("" untitled), or None."""
        self.read()
        return None if self.keyboard is None else self.titles.get(self.keyboard, "")

    def title(self):
        """The stage's title: the newest window's named in capitals."""
        self.read()
        return next((t for t in reversed(self.titles.values()) if t.startswith("TOLVANK")), None)


class OpenTrace:
    """The media files the program opens, seen with strace (pass `wrapper` to Desktop)."""

    def __init__(self):
        self.log = tempfile.NamedTemporaryFile(prefix="tolvank-open-", suffix=".log", delete=False).name
        self.wrapper = ["strace", "-f", "-qq", "-e", "trace=openat", "-e", "status=successful", "-s", "512", "-o", self.log]
        self.mark = 0

    # Sounds only, or the pictures too.
    SOUNDS = re.compile(r'openat\([^"]*"[^"]*/((?:Geluid\d?|Woorden)/[^"/]+)"')
    ANY_MEDIA = re.compile(r'openat\([^"]*"[^"]*/((?:Geluid\d?|Woorden|Beeld\d?)/[^"/]+)"')

    def opened(self, until=None, wait=None, pattern=None, settle=0.8):
        """The media files opened since the last call, as folder/name. With
        `until`: as soon as it holds of them, or after `wait` seconds (TIMEOUT
        unless told). Without: those of the next `settle` seconds."""
        files, start = [], time.monotonic()
        wait = TIMEOUT if wait is None else wait
        pattern = pattern or self.SOUNDS
        while True:
            time.sleep(0.05)
            with open(self.log, "rb") as f:
                f.seek(self.mark)
                data = f.read()
            # Up to the last whole line: strace may be writing the next one.
            data = data[:data.rfind(b"\n") + 1]
            self.mark += len(data)
            files += [m.group(1) for m in pattern.finditer(data.decode(errors="replace"))]
            waited = time.monotonic() - start
            if until is None and waited >= settle:
                return files
            if until is not None and (until(files) or waited >= wait):
                return files

    def close(self):
        os.unlink(self.log)
