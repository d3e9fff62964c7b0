#!/usr/bin/env python3
"""Idle CPU of the desktop program, route by route.

Opens each route in a normal window (`quorvy --route ROUTE`), waits for the entrance
animations to end, then reads the process's CPU time from /proc/PID/stat over a window of
SECONDS and prints a table (% of one core). A screen at rest should stay under 2 %.

Routes: /, /stats, /profiles and /game/<id> for every catalogue game (the game's menu, or
the "Coming soon" frame for games without a screen yet).

Usage: xvfb-run -a scripts/idle-cpu.py [--build DIR] [--seconds 10] [--settle 6] [ROUTE...]
It needs a display (X or Xvfb); QT_QPA_PLATFORM=offscreen measures no real window.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])   # utime + stime


def catalogue(source_dir):
    """(game id, accent, screen module) for every catalogue entry, in catalogue order."""
    text = open(os.path.join(source_dir, "framework", "catalogue", "catalogue.cpp"), encoding="utf-8").read()
    return re.findall(r'^\s*\{"([a-z0-9-]+)", ".*"(#[0-9a-fA-F]{6})", "([A-Za-z0-9]+)"\},?\s*$', text, re.M)


def built_modules(source_dir):
    """Screen modules that exist as QML files under games/ (the others open "Coming soon")."""
    found = set()
    for _, _, files in os.walk(os.path.join(source_dir, "games")):
        found.update(f[:-4] for f in files if f.endswith(".qml"))
    return found


def measure(program, route, data_dir, settle, seconds, size):
    args = [program, "--route", route, "--data-dir", data_dir, "--profile", "Sam", "--size", size]
    try:
        proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except OSError as e:   # for example while the program is being relinked
        return None, str(e)
    try:
        time.sleep(settle)
        if proc.poll() is not None:
            return None, proc.stderr.read().decode().strip()
        before, t0 = cpu_ticks(proc.pid), time.monotonic()
        time.sleep(seconds)
        after, t1 = cpu_ticks(proc.pid), time.monotonic()
        return 100.0 * (after - before) / TICKS / (t1 - t0), ""
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = os.path.normpath(os.path.join(here, ".."))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(source, "build"))
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=6,
                        help="seconds to wait for start-up and entrance animations (more on a busy machine)")
    parser.add_argument("--size", default="1280x900")
    parser.add_argument("--limit", type=float, default=2.0, help="percent of a core counted as idle")
    parser.add_argument("routes", nargs="*")
    a = parser.parse_args()
    program = os.path.join(a.build, "bin", "quorvy")
    if not os.access(program, os.X_OK):
        raise SystemExit(f"{program} is not built")
    if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        raise SystemExit("no display: run under xvfb-run -a")

    games = catalogue(source)
    modules = built_modules(source)
    screens = {gid for gid, _, module in games if module in modules}
    routes = a.routes or (["/", "/stats", "/profiles"] + [f"/game/{gid}" for gid, _, _ in games])
    data = tempfile.mkdtemp(prefix="quorvy-idle-")
    over = 0
    print(f"{'route':34} {'screen':12} {'idle CPU':>9}")
    try:
        for route in routes:
            gid = route[len("/game/"):] if route.startswith("/game/") else ""
            kind = ("menu" if gid in screens else "coming soon") if gid else "screen"
            pct, err = measure(program, route, data, a.settle, a.seconds, a.size)
            if pct is None:
                print(f"{route:34} {kind:12} {'failed':>9}  {err[:120]}")
                over += 1
                continue
            flag = "" if pct < a.limit else "  over the limit"
            over += 0 if pct < a.limit else 1
            print(f"{route:34} {kind:12} {pct:8.2f}%{flag}", flush=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    print(f"{len(routes)} routes, {over} at or over {a.limit:g} % of a core")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
