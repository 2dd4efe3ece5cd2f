"""Contact sheets of the scene pictures: every picture with its file name.

GIF, JPEG and PNG files are shown as they are; SVG files through rsvg-convert; WMF
files through the program's own picture loader when tools/picrender has been built
(PICRENDER=/path/to/picrender, or build*/bin/picrender, build*/PRESET/bin/picrender), otherwise through LibreOffice.
"""
import glob
import os
import shutil
import subprocess
import tempfile

CONVERT = "/usr/bin/convert"
MONTAGE = "/usr/bin/montage"
SHEETS = [
    ("docs/pictures-scenes-1.png", lambda p: p.startswith("assets/Beeld/") and not p.endswith(".wmf")),
    ("docs/pictures-scenes-2.png", lambda p: p.startswith("assets/Beeld/") and p.endswith(".wmf")),
    ("docs/pictures-scenes-3.png", lambda p: p.startswith("assets/stored/")),
]
TILE = 220


def picrender(root):
    p = os.environ.get("PICRENDER")
    if p and os.access(p, os.X_OK):
        return p
    found = glob.glob(os.path.join(root, "build*", "bin", "picrender"))
    found += glob.glob(os.path.join(root, "build*", "*", "bin", "picrender"))
    for c in sorted(found):
        if os.access(c, os.X_OK):
            return c
    return None


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def show(root, path, tmp, w, h):
    """A PNG of one picture, drawn the way the program will draw it where we can."""
    src = os.path.join(root, path)
    name = os.path.basename(path)
    out = os.path.join(tmp, name + ".png")
    ext = name.rsplit(".", 1)[-1].lower()
    pr = picrender(root)
    if ext == "svg" and pr:
        # QtSvg, as the program draws it, on the menu's green
        scale = 2.0 * TILE / max(w, h)
        run([pr, src, out, str(int(w * scale)), str(int(h * scale))],
            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    elif ext == "svg":
        run(["rsvg-convert", "-w", str(TILE), "-o", out, src])
    elif ext == "wmf":
        if pr:
            scale = min(1.0, 2.0 * TILE / max(w, h))
            run([pr, src, out, str(int(w * scale)), str(int(h * scale))],
                env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        else:
            lo = os.path.join(tmp, "lo")
            run(["soffice", "-env:UserInstallation=file://" + os.path.join(tmp, "prof"),
                 "--headless", "--convert-to", "png", "--outdir", lo, src])
            run([CONVERT, os.path.join(lo, os.path.splitext(name)[0] + ".png"), "-trim", out])
    else:
        run([CONVERT, src + "[0]", "-background", "#c0ffc0", "-alpha", "remove", out])
    return out


def make(root, rows):
    tmp = tempfile.mkdtemp(prefix="scenes-sheet-")
    font = os.path.join(root, "assets", "fonts", "LiberationSans-Regular.ttf")
    try:
        for sheet, wanted in SHEETS:
            files = []
            for out, _src, w, h, _params in rows:
                if wanted(out):
                    png = show(root, out, tmp, w, h)
                    files += ["-label", os.path.basename(out), png]
            if not files:
                continue
            dest = os.path.join(root, sheet)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            run([MONTAGE, "-font", font, "-pointsize", "16", "-background", "#dddddd"] + files
                + ["-tile", "6x", "-geometry", "%dx%d+6+6" % (TILE, TILE), "-strip",
                   "-define", "png:exclude-chunks=date,time", dest])
            print("made", sheet)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
