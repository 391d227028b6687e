"""What the whole-process benchmarks share: timing a run, naming the CPU."""

import os
import subprocess
import sys
import threading
import time


def timed(command, env, check=True, timeout=None):
    """Wall and processor milliseconds of one run of `command`.

    The child is waited for with wait4, which blocks until it ends and gives
    its own resource use: a wait with a time limit in subprocess polls with
    sleeps of up to 50 ms, which would round every wall time up to the next
    poll. With `check`, a failing run ends the benchmark with its error output."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE if check else subprocess.DEVNULL)
    timer = None
    if timeout is not None:
        timer = threading.Timer(timeout, child.kill)
        timer.start()
    # The error output is read while the child runs, so that a full pipe cannot stall it.
    errors = []
    reader = None
    if check:
        reader = threading.Thread(target=lambda: errors.append(child.stderr.read()))
        reader.start()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if timer is not None:
        timer.cancel()
    if reader is not None:
        reader.join()
        child.stderr.close()
    child.returncode = os.waitstatus_to_exitcode(status)
    if check and child.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (child.returncode, " ".join(command),
                                          b"".join(errors).decode(errors="replace")))
    cpu = usage.ru_utime + usage.ru_stime
    return wall * 1000, cpu * 1000


def cpu_model():
    """The processor's model name, as /proc/cpuinfo gives it."""
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return "?"
