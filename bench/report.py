#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the benchmark results in a folder into the Markdown tables of the README."""
import json
import os
import platform
import statistics
import sys


def machine_facts():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores, Linux {platform.release()}"


def spread(values, unit, digits=1):
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({min(values):.{digits}f}-{max(values):.{digits}f})")


def logic_table(path):
    with open(path) as results:
        runs = json.load(results)["benchmarks"]
    times = {}
    allocations = {}
    for run in runs:
        if run.get("run_type") != "iteration":
            continue
        name = run["run_name"]
        times.setdefault(name, []).append(run["real_time"])
        if "allocs/iter" in run:
            allocations.setdefault(name, []).append(run["allocs/iter"])
    lines = ["| Logic (Google Benchmark, fake window) | median (min-max) | allocations per call |",
             "|---|---|---|"]
    for name, values in times.items():
        allocs = f"{statistics.median(allocations[name]):.3f}" if name in allocations else ""
        lines.append(f"| `{name}` | {spread(values, 'ns')} | {allocs} |")
    return lines


def typing_table(path):
    with open(path) as results:
        cases = json.load(results)
    baseline = {}
    lines = ["| Typing into the real window (offscreen) | p50 | p99 | max | p99 vs empty |",
             "|---|---|---|---|---|"]
    for case in cases:
        key = (case["event"], case["layout"])
        baseline.setdefault(key, case["p99_us"])
        ratio = case["p99_us"] / baseline[key] if baseline[key] else float("nan")
        lines.append(f"| {case['event']}, {case['layout']}, {case['preloaded']} characters before | "
                     f"{case['p50_us']:.0f} µs | {case['p99_us']:.0f} µs | {case['max_us']:.0f} µs | "
                     f"{ratio:.2f}x |")
    return lines


def stress_table(path):
    with open(path) as results:
        runs = json.load(results)
    lines = ["| Window stress (offscreen, real events) | events | total | p50 | p99 | longest event "
             "| checks |",
             "|---|---|---|---|---|---|---|"]
    for run in runs:
        checks = "passed" if run["problems"] == 0 else f"{run['problems']} problems"
        lines.append(f"| {run['scenario']}: {run['load']} | {run['events']} | "
                     f"{run['total_ms'] / 1000:.1f} s | {run['p50_us']:.0f} µs | "
                     f"{run['p99_us']:.0f} µs | {run['max_us'] / 1000:.1f} ms | {checks} |")
    return lines


def startup_table(path):
    with open(path) as results:
        measured = json.load(results)
    rows = [("startup_ms", "start-up to first frame", "ms", 1),
            ("startup_cpu_ms", "CPU time to first frame", "ms", 1),
            ("rss_kib", "resident memory (RSS)", "KiB", 0),
            ("pss_kib", "proportional memory (PSS)", "KiB", 0),
            ("idle_cpu_ms", "CPU while idle", "ms", 1)]
    lines = ["| Under Xvfb | Tapwise, median (min-max) | floor, median (min-max) | ratio |",
             "|---|---|---|---|"]
    for key, label, unit, digits in rows:
        program, floor = measured["program"][key], measured["floor"][key]
        floor_median = statistics.median(floor)
        ratio = f"{statistics.median(program) / floor_median:.2f}x" if floor_median else "-"
        lines.append(f"| {label} | {spread(program, unit, digits)} | {spread(floor, unit, digits)} "
                     f"| {ratio} |")
    return lines


def notice_speech_table(path):
    with open(path) as results:
        measured = json.load(results)
    lines = ["| What the learner hears (Orca, espeak-ng at its default rate) | "
             "drill | before the drill's last key | whole notice | words Orca added |",
             "|---|---|---|---|---|"]
    for notice in measured["notices"]:
        added = ", ".join(f'"{words}"' for words in notice["added"]) or "none"
        lines.append(f"| {notice['kind']} | `{notice['drill']}` | "
                     f"{notice['before_drill_end_s']:.2f} s | "
                     f"{notice['whole_s']:.2f} s | {added} |")
    # F2 pressed a second time where Orca said nothing of the first (see notice_speech.py).
    lines.append(f"\nF2 pressed again: {measured.get('f2_pressed_again', 0)} times")
    return lines


def main():
    folder = sys.argv[1]
    print(f"Machine: {machine_facts()}\n")
    for name, table in (("trainer.json", logic_table), ("typing.json", typing_table),
                        ("stress.json", stress_table), ("startup.json", startup_table),
                        ("notice_speech.json", notice_speech_table)):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            print("\n".join(table(path)))
            print()


if __name__ == "__main__":
    main()
