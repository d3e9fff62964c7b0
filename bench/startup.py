#!/usr/bin/env python3
"""Start-up figures of the desktop program.

Starts `quorvy --startup-probe` several times on a data folder with one profile and
prints, per run and as a summary, the time from process start (fork) to the first frame
of the home screen showing every game card, and the peak memory of the process.

Usage: bench/startup.py [--build DIR] [--runs N] [--platform offscreen|xcb]
The aims on the reference machine are under 300 ms and under 90 MB. Under xcb it needs a
display (xvfb-run -a bench/startup.py --platform xcb).
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, data_dir, platform):
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    args = [program, "--startup-probe", "--data-dir", data_dir, "--profile", "Sam"]
    start = time.monotonic_ns()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    out = proc.stdout.read().decode()
    err = proc.stderr.read().decode()
    proc.returncode = os.waitstatus_to_exitcode(status)
    figures = dict(line.split(" ", 1) for line in out.splitlines() if " " in line)
    if proc.returncode != 0 or "first-frame-monotonic-ns" not in figures:
        raise SystemExit(f"quorvy --startup-probe failed ({proc.returncode}):\n{out}{err}")
    first_frame_ms = (int(figures["first-frame-monotonic-ns"]) - start) / 1e6
    return first_frame_ms, usage.ru_maxrss / 1024.0, int(figures.get("cards", 0))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(here, "..", "build"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--platform", default="offscreen")
    a = parser.parse_args()
    program = os.path.join(a.build, "bin", "quorvy")
    if not os.access(program, os.X_OK):
        raise SystemExit(f"{program} is not built")
    data = tempfile.mkdtemp(prefix="quorvy-startup-")
    try:
        run_once(program, data, a.platform)   # warm-up: creates the database and the profile, fills caches
        times, peaks = [], []
        for i in range(a.runs):
            ms, mb, cards = run_once(program, data, a.platform)
            times.append(ms)
            peaks.append(mb)
            print(f"run {i + 1}: first home frame with {cards} cards after {ms:7.1f} ms, peak memory {mb:6.1f} MB")
        print(f"start-up ({a.platform}, {a.runs} runs): median {statistics.median(times):.1f} ms, "
              f"min {min(times):.1f} ms, max {max(times):.1f} ms; peak memory median {statistics.median(peaks):.1f} MB, "
              f"max {max(peaks):.1f} MB")
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
