#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Start-up time, memory and idle CPU of the trainer against the floor program, under Xvfb.

Each round starts both programs, alternating which goes first, and measures:
  start-up  from just before exec to the first painted frame (the probe linked into both prints
            its CLOCK_MONOTONIC time then), and the CPU time the process used until then;
  RSS, PSS  from /proc/PID/smaps_rollup once the window is shown and has settled;
  idle CPU  user + system time over an idle period with no input at all.
Prints one JSON object: {program: {metric: [values per round]}}.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def start_xvfb():
    """Starts a private Xvfb and returns (process, display)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = pipe.readline().strip()
    if not display:
        raise SystemExit("Xvfb did not start")
    # The display number can come a moment before the server takes connections.
    for _ in range(200):
        if subprocess.run(["xdpyinfo", "-display", ":" + display], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.05)
    return xvfb, ":" + display


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss"):
                values[name] = int(rest.split()[0])
    return values


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond where the kernel keeps it."""
    total_ns = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total_ns += int(schedstat.read().split()[0])
        return total_ns / 1e9
    except (OSError, ValueError):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime + stime


def measure(program, display, settle, idle, home):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TAPWISE_PROBE_QUIT="0",
               HOME=home, XDG_RUNTIME_DIR=home)
    start = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    try:
        line = child.stdout.readline().split()
        if len(line) != 2 or line[0] != "first-frame-ns":
            raise SystemExit(f"{program} showed no frame")
        startup_ms = (int(line[1]) - start) / 1e6
        startup_cpu_ms = cpu_seconds(child.pid) * 1000
        time.sleep(settle)
        memory = memory_kib(child.pid)
        before = cpu_seconds(child.pid)
        time.sleep(idle)
        idle_cpu_ms = (cpu_seconds(child.pid) - before) * 1000
    finally:
        child.send_signal(signal.SIGTERM)
        child.wait(timeout=10)
    return {"startup_ms": startup_ms, "startup_cpu_ms": startup_cpu_ms, "rss_kib": memory["Rss"], "pss_kib": memory["Pss"],
            "idle_cpu_ms": idle_cpu_ms}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds before measuring memory")
    args = parser.parse_args()

    if shutil.which("Xvfb") is None:
        raise SystemExit("Xvfb is missing")
    xvfb, display = start_xvfb()
    results = {"program": {}, "floor": {}}
    try:
        with tempfile.TemporaryDirectory() as home:
            for round_ in range(args.rounds):
                order = [("program", args.program), ("floor", args.floor)]
                if round_ % 2:
                    order.reverse()
                for name, path in order:
                    for metric, value in measure(path, display, args.settle, args.idle,
                                                 home).items():
                        results[name].setdefault(metric, []).append(value)
    finally:
        xvfb.terminate()
        xvfb.wait()
    json.dump(results, sys.stdout)
    print()


if __name__ == "__main__":
    main()
