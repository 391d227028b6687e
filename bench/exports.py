#!/usr/bin/env python3
"""Whole-process timings of the export verbs as a user runs them, each next
to its plain reference measured in the same run.

Usage: bench/exports.py [BUILD_DIR] [--runs N] [--before OLD_BUILD_DIR] [-- extra arguments of every verb]

Every command runs N times (default 7), all of them in turn after one round
that is not counted (it fills the caches), and the medians count. Two figures
per command: the wall time, and the processor time of the process (user +
system), which a busy machine inflates far less. Extra arguments (for example
--printer "Mivro PDF") are given to every verb. ImageMagick's caption: joins
as an outside reference when ImageMagick's convert is installed. --before
names the build of an earlier version (a git worktree of an old commit, built
with `cmake --build OLD --target mivro`), whose --png of the plain signs joins
the same run as the reference of today's.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

from processtimes import cpu_model, timed

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def sign(path, lines, effect=0, outline=10):
    """A sign of numbered lines, plain (effect 0) or outlined (2) of a width."""
    text = ["[System]", "Program=MIVRO", "Version=4.3", "[Printer]", "Index=-1",
            "Orientation=1", "[Paper]", "Name=9", "[Font]", "Name=ＭＳ ゴシック", "Style=0",
            "Color=clBlack", "Efect=%d" % effect, "OutLine=%d" % outline, "[Prop]", "Size=0",
            "Set=1", "Bai=100", "[Hani]", "Hani=0", "[Memo]", "Count=%d" % lines]
    for i in range(1, lines + 1):
        text += ["[Line%02d]" % i, "Line=#本日%d番の売出し#" % i]
    text += ["[LineFont]", "Mode=0", "Rowcount=1"]
    with open(path, "wb") as f:
        f.write(("\r\n".join(text) + "\r\n").encode("cp932"))


def main():
    args = sys.argv[1:]
    extra = []
    if "--" in args:
        extra = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    runs = 7
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    before = None
    if "--before" in args:
        i = args.index("--before")
        before = os.path.join(os.path.abspath(args[i + 1]), "mivro")
        del args[i:i + 2]
        if not os.access(before, os.X_OK):
            sys.exit("missing %s (build the earlier version first)" % before)
    build = os.path.abspath(args[0] if args else os.path.join(ROOT, "build"))
    mivro = os.path.join(build, "mivro")
    if not os.access(mivro, os.X_OK):
        sys.exit("missing %s (build the project first)" % mivro)

    work = tempfile.mkdtemp()
    try:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
        os.makedirs(os.path.join(work, "config", "mivro"))
        # 1000 lines on A4 get no size at all, so none of them is measured;
        # 300 get one or two points each: every line is then fitted and drawn.
        docs = {"plain": (5, 0), "outline10": (5, 2, 10), "outline50": (5, 2, 50), "plain1000": (1000, 0),
                "plain300": (300, 0)}
        for name, spec in docs.items():
            sign(os.path.join(work, name + ".mvf"), *spec)
        w = lambda name: os.path.join(work, name)
        commands = {
            "png_plain": [mivro, "--png", w("out.png"), "--width", "800"] + extra + [w("plain.mvf")],
            "png_outline10": [mivro, "--png", w("out.png"), "--width", "800"] + extra + [w("outline10.mvf")],
            "png3200_plain": [mivro, "--png", w("out.png"), "--width", "3200"] + extra + [w("plain.mvf")],
            "png3200_outline10": [mivro, "--png", w("out.png"), "--width", "3200"] + extra
            + [w("outline10.mvf")],
            "png_plain1000": [mivro, "--png", w("out.png"), "--width", "800"] + extra + [w("plain1000.mvf")],
            "png_plain300": [mivro, "--png", w("out.png"), "--width", "800"] + extra + [w("plain300.mvf")],
            "pdf_plain": [mivro, "--pdf", w("plain.pdf")] + extra + [w("plain.mvf")],
            "pdf_outline10": [mivro, "--pdf", w("outline10.pdf")] + extra + [w("outline10.mvf")],
            "pdf_outline50": [mivro, "--pdf", w("outline50.pdf")] + extra + [w("outline50.mvf")],
            "pdf_plain1000": [mivro, "--pdf", w("plain1000.pdf")] + extra + [w("plain1000.mvf")],
            "report_plain": [mivro, "--report", w("out.inf")] + extra + [w("plain.mvf")],
            "report_plain1000": [mivro, "--report", w("out.inf")] + extra + [w("plain1000.mvf")],
        }
        if before:
            for name in ("png_plain", "png_plain1000", "png_plain300"):
                commands[name + "_before"] = [before] + commands[name][1:]
        convert = shutil.which("convert")
        if convert and b"ImageMagick" in subprocess.run([convert, "-version"], capture_output=True).stdout:
            commands["caption"] = [convert, "-size", "800x1131", "-gravity", "center", "-font", "IPAGothic",
                                   "caption:本日1番の売出し", w("caption.png")]

        times = {name: [] for name in commands}
        for round_ in range(runs + 1):
            for name, command in commands.items():
                figures = timed(command, env)
                if round_ > 0:
                    times[name].append(figures)
        wall = {n: statistics.median(t[0] for t in v) for n, v in times.items()}
        cpu = {n: statistics.median(t[1] for t in v) for n, v in times.items()}

        model = cpu_model()
        print("CPU: %s, %d processors, load %.1f; medians of %d runs; extra arguments: %s"
              % (model, os.cpu_count(), os.getloadavg()[0], runs, " ".join(extra) or "none"))
        print("%-20s %-15s %9s %9s %6s   %9s %9s %6s" % ("figure", "reference", "wall ms", "ref ms", "ratio",
                                                       "cpu ms", "ref ms", "ratio"))
        rows = [("png_outline10", "png_plain"), ("png3200_outline10", "png_plain"),
                ("png3200_outline10", "png3200_plain"), ("png3200_plain", "png_plain"),
                ("pdf_outline10", "pdf_plain"), ("pdf_outline50", "pdf_plain"),
                ("png_plain1000", "png_plain"), ("png_plain300", "png_plain"), ("pdf_plain1000", "pdf_plain"),
                ("report_plain1000", "report_plain"), ("png_plain", "caption"),
                ("png_plain", "png_plain_before"), ("png_plain1000", "png_plain1000_before"),
                ("png_plain300", "png_plain300_before")]
        for figure, reference in rows:
            if figure not in times or reference not in times:
                continue
            print("%-20s %-15s %9.1f %9.1f %6.2f   %9.1f %9.1f %6.2f"
                  % (figure, reference, wall[figure], wall[reference], wall[figure] / wall[reference],
                     cpu[figure], cpu[reference], cpu[figure] / cpu[reference]))
        for kind in ("png", "pdf", "report"):
            print("%s: 995 lines more add %.1f ms wall, %.1f ms of processor time"
                  % (kind, wall[kind + "_plain1000"] - wall[kind + "_plain"],
                     cpu[kind + "_plain1000"] - cpu[kind + "_plain"]))
        print("png: 295 lines of a size more add %.1f ms wall, %.1f ms of processor time"
              % (wall["png_plain300"] - wall["png_plain"], cpu["png_plain300"] - cpu["png_plain"]))
        if before:
            print("png before: 995 lines more add %.1f ms wall, %.1f ms of processor time"
                  % (wall["png_plain1000_before"] - wall["png_plain_before"],
                     cpu["png_plain1000_before"] - cpu["png_plain_before"]))
            print("png before: 295 lines of a size more add %.1f ms wall, %.1f ms of processor time"
                  % (wall["png_plain300_before"] - wall["png_plain_before"],
                     cpu["png_plain300_before"] - cpu["png_plain_before"]))
        print("PDF sizes: plain %d B, outline 10 %d B, outline 50 %d B"
              % tuple(os.path.getsize(w(n + ".pdf")) for n in ("plain", "outline10", "outline50")))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
