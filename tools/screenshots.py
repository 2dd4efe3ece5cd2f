#!/usr/bin/env python3
"""Takes screenshots of the running program under Xvfb, as a person sees it.

    tools/screenshots.py OUTDIR [WIDTHxHEIGHT] [--display :N]

Starts Xvfb and openbox, starts build/default/bin/tolvank, and clicks its way
through the start, menu, explanation, information, agreement, stop and closing
screens, saving one PNG per screen. Controls are found from their place on the
13200x8400-twip design canvas, scaled as the program scales it.
"""
import os, subprocess, sys, time

out = sys.argv[1]
size = next((a for a in sys.argv[2:] if "x" in a and not a.startswith(":")), "1920x1080")
display = sys.argv[sys.argv.index("--display") + 1] if "--display" in sys.argv else ":97"
width, height = map(int, size.split("x"))
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
bindir = os.path.join(root, "build", "default", "bin")
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
os.makedirs(out, exist_ok=True)

procs = [subprocess.Popen(["Xvfb", display, "-screen", "0", f"{width}x{height}x24"], stderr=subprocess.DEVNULL)]
time.sleep(1)
procs.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
time.sleep(0.5)
app = subprocess.Popen(["./tolvank"], cwd=bindir, env=env, stderr=subprocess.DEVNULL)


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], env=env, capture_output=True, text=True).stdout


def shot(name):
    time.sleep(0.6)
    subprocess.run(["import", "-window", "root", os.path.join(out, f"{name}.png")], env=env)


def stage():
    win = xdo("search", "--onlyvisible", "--pid", app.pid).split()[-1]
    geo = xdo("getwindowgeometry", win)
    x, y = geo.split("Position: ")[1].split(" ")[0].split(",")
    w, h = geo.split("Geometry: ")[1].strip().split("x")
    return int(x), int(y), int(w), int(h)


def click(left, top, w, h):
    x, y, sw, sh = stage()
    f = min(sw / 13200, sh / 8400)
    ox, oy = (sw - 13200 * f) / 2, (sh - 8400 * f) / 2
    xdo("mousemove", int(x + ox + (left + w / 2) * f), int(y + oy + (top + h / 2) * f), "click", "1")
    time.sleep(0.4)


START, STOP, INFO_START, KORVEX = (1080, 3720, 2175, 735), (5400, 7440, 1455, 615), (1560, 7440, 1575, 615), (360, 7440, 1095, 615)
INFO_MENU, AKKOORD = (1680, 7440, 1575, 615), (4680, 7440, 3375, 615)
MENU = {"1": (480, 2760, 1260, 1020), "2": (3000, 2880, 1215, 975), "3": (5520, 2640, 1260, 1020),
        "4": (9600, 1440, 1305, 1020), "6": (7560, 3840, 1215, 975), "10": (10680, 6480, 1335, 975),
        "11": (10680, 5040, 1335, 975)}
# What is done in an exercise before its picture is taken: keys typed or controls clicked
# (twips on the design canvas), each step followed by a picture named after it.
EXERCISE = {"1": [("key", "j", "j")], "3": [("key", "b", "b")],
            "2": [("click", (9840, 2400, 1905, 1605), "leeuw")],
            "4": [("click", (8520, 720, 1095, 975), "bruin")],
            "6": [("click", (360, 720, 1335, 1095), "januari"), ("click", (2280, 1920, 1335, 1095), "augustus")]}
try:
    time.sleep(1.0)
    shot("01-splash")
    time.sleep(2.6)
    xdo("type", "Lotte")
    shot("02-start")
    click(*INFO_START); shot("03-info"); click(*STOP)
    click(*KORVEX); shot("04-agreement"); click(*AKKOORD)
    click(*START); shot("05-menu")
    for n in ("1", "3", "2", "4", "6", "10", "11"):
        click(*MENU[n]); shot(f"06-uitleg{n}")
        click(*STOP)  # "&Verder"
        if "UITLEG" in xdo("getactivewindow", "getwindowname"):
            break  # this exercise is not built: stop here
        shot(f"06-uitleg{n}-exercise")
        for kind, what, name in EXERCISE.get(n, []):
            if kind == "key":
                xdo("key", what)
            else:
                click(*what)
            shot(f"06-uitleg{n}-exercise-{name}")
        if n == "2":  # the animal's detail screen: back to the grid first
            click(*STOP)
        click(*STOP)  # "&Sluiten" back to a new menu
    click(*STOP)
    time.sleep(0.3)
    click(*STOP)
    shot("07-stop-question")
    xdo("key", "shift+Tab", "Return")
    time.sleep(0.2)
    shot("08-closing")
finally:
    app.kill()
    for p in procs[::-1]:
        p.kill()
