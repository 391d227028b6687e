#!/usr/bin/env python3
"""Time from the start of the process to the first painted sheet of the main
window, next to the same time of a minimal Qt Widgets window
(bench/minimalwindow.cpp) measured in the same run on the same display.

Usage: bench/startup.py [BUILD_DIR] [--runs N]

Runs on a fresh virtual display (xvfb-run) unless DISPLAY is set. The two
programs start N times each (default 5), in turn, after one start each that
is not counted; the medians and their ratio are printed, of the wall time and
of the processor time of the process (user + system). The library
libfirstpaint.so, preloaded, ends each program right after its first paint of
the sheet. The window starts with a 3-line sign as its last state, in a
configuration folder of its own.
"""
import os
import shutil
import statistics
import sys
import tempfile

from processtimes import cpu_model, timed

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    args = sys.argv[1:]
    runs = 5
    if "--runs" in args:
        i = args.index("--runs")
        runs = int(args[i + 1])
        del args[i:i + 2]
    build = os.path.abspath(args[0] if args else os.path.join(ROOT, "build"))
    paths = {name: os.path.join(build, name) for name in ("mivro", "bench/minimalwindow", "bench/libfirstpaint.so")}
    for path in paths.values():
        if not os.path.exists(path):
            sys.exit("missing %s (build the project first)" % path)
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            print("xvfb-run is not installed", file=sys.stderr)
            sys.exit(77)
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable,
                               os.path.abspath(__file__), build, "--runs", str(runs)])

    work = tempfile.mkdtemp()
    try:
        os.makedirs(os.path.join(work, "mivro"))
        shutil.copy(os.path.join(ROOT, "tests", "data", "cli", "sign.mvf"), os.path.join(work, "mivro", "mivro.ini"))
        env = dict(os.environ, XDG_CONFIG_HOME=work, LD_PRELOAD=paths["bench/libfirstpaint.so"],
                   QT_QPA_PLATFORM="xcb")
        programs = {
            "minimal": ([paths["bench/minimalwindow"]], "sheet"),
            "mivro": ([paths["mivro"]], "PaintBox1"),
        }
        times = {name: [] for name in programs}
        for round_ in range(runs + 1):
            for name, (command, painted) in programs.items():
                figures = timed(command, dict(env, FIRSTPAINT_OBJECT=painted), check=False, timeout=60)
                if round_ > 0:
                    times[name].append(figures)

        model = cpu_model()
        print("CPU: %s, %d processors, load %.1f; display %s; medians of %d starts"
              % (model, os.cpu_count(), os.getloadavg()[0], os.environ["DISPLAY"], runs))
        median = {n: (statistics.median(t[0] for t in v), statistics.median(t[1] for t in v))
                  for n, v in times.items()}
        for name, label in (("minimal", "minimal Qt Widgets window, first paint"),
                            ("mivro", "Mivro main window, first painted sheet")):
            print("%-40s %7.1f ms wall (%s), %7.1f ms processor"
                  % (label, median[name][0], " ".join("%.0f" % t[0] for t in times[name]), median[name][1]))
        print("%-40s %7.2f wall, %.2f processor"
              % ("ratio window / minimal", median["mivro"][0] / median["minimal"][0],
                 median["mivro"][1] / median["minimal"][1]))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
