#!/usr/bin/python3
"""A scripted run of the client on a virtual display against the local simulator, as a new user
would start it: the time from launch to the first frame that shows the login screen, the processor
time of the idle login screen and of the idle main frame (after logging in with the demo account
through real X input), the frames that reached the window while idle, the main frame's resident
memory through 30 s of idle with live quotes (its least and most) and the shared libraries loaded. Then, late in a trading day (the simulator and the
client's clock at 13:15, so that the stock's tick list holds most of a day and quotes stream in),
the busy screens: what a recorded frame costs the client's own code on the stock page's intraday
tab and on its K-line tab (the client's QUORVEX_FRAME_COST report), and stock switches with the
Down key, each timed from the key to the first frame that shows the new stock's minute chart.

The frames are seen from outside: swaptrace.so (built beside the benchmarks) is preloaded and notes
the time of every eglSwapBuffers.

    client_run.py --client build/bench/bin/quorvex --trace build/bench/bench/libswaptrace.so
"""

import argparse
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


class Lines:
    """A process's output read on a thread, every line with the monotonic time it arrived."""

    def __init__(self, stream):
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.thread.start()

    def _read(self, stream):
        for raw in iter(stream.readline, b""):
            with self.lock:
                self.lines.append((now_ns(), raw.decode("utf-8", "replace").rstrip("\n")))

    def wait_for(self, text, timeout, alive=lambda: True):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                for stamp, line in self.lines:
                    if text in line:
                        return stamp, line
            if not alive():
                break
            time.sleep(0.005)
        return None, None

    def text(self):
        with self.lock:
            return "\n".join(line for _, line in self.lines)


# A screen size of its own, so that the display that answers is known to be this run's Xvfb and not
# another server that took the same number.
SCREEN = (1920, 1082)


def display_answers(name):
    geometry = subprocess.run(["xdotool", "getdisplaygeometry"], env=dict(os.environ, DISPLAY=name),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.split()
    return geometry == [str(SCREEN[0]), str(SCREEN[1])]


def start_display():
    for _ in range(5):
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
                                   "-noreset"],
                                  pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 20)
        number = os.read(read, 32).decode().strip() if ready else ""
        os.close(read)
        end = time.monotonic() + 10
        while number.isdigit() and server.poll() is None and time.monotonic() < end:
            if display_answers(":" + number):
                return server, ":" + number
            time.sleep(0.1)
        server.kill()
        server.wait()
    sys.exit("client_run: no virtual display of our own")


def start_simulator(state, clock="2025-03-12 10:30:00", log=None):
    """The simulator at a clock; with a log file, its verbose output (every request with its time) goes there."""
    sim = subprocess.Popen(["/usr/bin/python3", os.path.join(SOURCE, "sim", "quorvex_sim.py"), "--state", state,
                            "--http", "127.0.0.1:0", "--https", "127.0.0.1:0", "--clock", clock,
                            "--tick-ms", "1000"] + (["--verbose"] if log else []),
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        line = sim.stdout.readline().decode()
        if line.startswith("quorvex-sim: ready"):
            fields = dict(re.findall(r"(\w+)=(\S+)", line))
            threading.Thread(target=keep_lines, args=(sim.stdout, log), daemon=True).start()
            return sim, fields
        if not line and sim.poll() is not None:
            break
    sim.kill()
    sys.exit("client_run: the simulator did not start")


def keep_lines(stream, path):
    """Reads a process's output to its end, written to the file when there is one."""
    out = open(path, "ab") if path else None
    try:
        for line in iter(stream.readline, b""):
            if out:
                out.write(line)
                out.flush()
    finally:
        if out:
            out.close()


def settings_for(client, fields, folder, extra=""):
    with open(os.path.join(os.path.dirname(client), "settings.conf")) as shipped:
        text = shipped.read()
    text = text.replace("https://127.0.0.1:47443", fields["https"]).replace("wss://127.0.0.1:47443",
                                                                              fields["https"].replace("https", "wss"))
    text = text.replace("http://127.0.0.1:47080", fields["http"]).replace("ws://127.0.0.1:47080",
                                                                           fields["http"].replace("http", "ws"))
    text += "\ntls.ca_file = %s\n" % fields["ca"] + extra
    path = os.path.join(folder, "client-settings.conf")
    with open(path, "w") as out:
        out.write(text)
    return path


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_kib(pid, key):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def shared_libraries(pid):
    names = set()
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            path = line.split()[-1]
            if ".so" in os.path.basename(path):
                names.add(path)
    return len(names)


def swaps(trace, since=0, until=None):
    try:
        with open(trace) as log:
            stamps = [int(line) for line in log if line.strip()]
    except FileNotFoundError:
        return []
    return [s for s in stamps if s >= since and (until is None or s < until)]


class Client:
    def __init__(self, args, display, settings, folder, extra_environment=None):
        self.trace = os.path.join(folder, "swaps.log")
        if os.path.exists(self.trace):
            os.remove(self.trace)
        data = os.path.join(folder, "data")
        shutil.rmtree(data, ignore_errors=True)
        environment = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", XDG_DATA_HOME=data, TMPDIR=folder,
                           QUORVEX_SETTINGS=settings, QUORVEX_SWAP_TRACE=self.trace, LD_PRELOAD=args.trace)
        environment.update(extra_environment or {})
        environment.pop("WAYLAND_DISPLAY", None)
        self.started = now_ns()
        self.process = subprocess.Popen([args.client], env=environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, cwd=os.path.dirname(args.client))
        self.output = Lines(self.process.stdout)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def drawn_after(self, text, timeout):
        """The time the line arrived and the first frame swapped after it."""
        stamp, _ = self.output.wait_for(text, timeout, lambda: self.process.poll() is None)
        if stamp is None:
            return None, None
        end = time.monotonic() + 5
        while time.monotonic() < end:
            later = swaps(self.trace, since=stamp)
            if later:
                return stamp, later[0]
            time.sleep(0.005)
        return stamp, None

    def idle(self, seconds):
        """Processor time and frames drawn while idle, and the resident memory sampled four times a
        second through it (its least and most, in MB)."""
        pid = self.process.pid
        before, start = cpu_seconds(pid), now_ns()
        resident = []
        end_at = time.monotonic() + seconds
        while time.monotonic() < end_at:
            resident.append(status_kib(pid, "VmRSS") / 1024.0)
            time.sleep(min(0.25, max(0.0, end_at - time.monotonic())))
        after, end = cpu_seconds(pid), now_ns()
        elapsed = (end - start) / 1e9
        return {"cpu": 100.0 * (after - before) / elapsed, "frames": len(swaps(self.trace, start, end)) / elapsed,
                "resident": (min(resident), max(resident))}


def launch(args, display, settings, folder, extra_environment=None):
    """A client started until it shows its login screen, and the time of that frame. A start that
    finds no window system (the display still settling) is tried again."""
    for _ in range(3):
        client = Client(args, display, settings, folder, extra_environment)
        opened, drawn = client.drawn_after("update: login screen opened", 60)
        if drawn is not None:
            return client, drawn
        text = client.output.text()
        client.stop()
        if "window system cannot be started" not in text:
            break
        time.sleep(1)
    sys.exit("client_run: no login screen\n" + text)


def first_swaps(args, display, folder, count):
    """The floor under the launch: the time from starting firstswap (a window, EGL and one drawn frame
    made the client's way, with nothing of the client's own) to its first swap, started as the client is."""
    trace = os.path.join(folder, "floor-swaps.log")
    environment = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", TMPDIR=folder,
                       QUORVEX_SWAP_TRACE=trace, LD_PRELOAD=args.trace)
    environment.pop("WAYLAND_DISPLAY", None)
    times = []
    for _ in range(count):
        if os.path.exists(trace):
            os.remove(trace)
        started = now_ns()
        result = subprocess.run([args.floor], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=60)
        stamps = swaps(trace)
        if result.returncode == 0 and stamps:
            times.append((stamps[0] - started) / 1e9)
    return times


def xdotool(display, *arguments):
    return subprocess.run(["xdotool"] + list(arguments), env=dict(os.environ, DISPLAY=display), check=False,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


def log_in(client, display):
    """Types the demo account into the login screen through real X input; the main frame's start."""
    found = xdotool(display, "search", "--name", "Quorvex").split()
    if found:
        xdotool(display, "windowfocus", "--sync", found[0])
    time.sleep(0.8)
    xdotool(display, "type", "--delay", "40", "demo")
    xdotool(display, "key", "--delay", "40", "Tab")
    xdotool(display, "type", "--delay", "40", "quorvex-demo")
    xdotool(display, "key", "--delay", "40", "Return")
    stamp, _ = client.output.wait_for("main frame: product 2 started", 60)
    if stamp is None:
        sys.exit("client_run: no main frame\n" + client.output.text())
    return found[0] if found else None


def lines_after(client, mark):
    with client.output.lock:
        return client.output.lines[mark:]


def wait_for_pattern(client, pattern, mark, timeout):
    """The first line after line number mark that matches the pattern: its time and match."""
    end = time.monotonic() + timeout
    expression = re.compile(pattern)
    while time.monotonic() < end:
        for stamp, line in lines_after(client, mark):
            found = expression.search(line)
            if found:
                return stamp, found
        if client.process.poll() is not None:
            break
        time.sleep(0.005)
    return None, None


def frame_costs(client, seconds, profile=None):
    """The client's frame cost reports that arrive within the given seconds: (our code a frame,
    frames a second) of each. With a profile file, perf records the client meanwhile."""
    mark = len(client.output.lines)
    profiler = None
    if profile:
        profiler = subprocess.Popen(["perf", "record", "-q", "-F", "1999", "-p", str(client.process.pid), "-o",
                                     os.path.abspath(profile), "--", "sleep", str(seconds)])
    time.sleep(seconds)
    if profiler:
        profiler.wait()
    reports = []
    for _, line in lines_after(client, mark):
        found = re.search(r"frame cost: (\d+) frames recorded in ([\d.]+) s, our code ([\d.]+) ms a frame", line)
        if found:
            reports.append((float(found.group(3)), int(found.group(1)) / float(found.group(2))))
    return reports


# The watch-list page's K-line tab button (技術) of the demo's product, in the 1920 by 1024 design
# (the page frame hangs 140 below the window's top).
KLINE_TAB = (1164, 140 + 118)


def busy_screens(args, display, folder, switches, quick_lane=True):
    """The stock page late in a trading day: frame costs on the intraday and K-line tabs, stock switches.
    Without the quick lane every request of the client but the trading ones waits its turn on the one HTTP worker."""
    moment = "2025-03-12 13:15:00"
    log = args.sim_log and "%s.%s" % (args.sim_log, "on" if quick_lane else "off")
    sim, fields = start_simulator(os.path.join(folder, "busy-sim"), moment, log)
    settings = settings_for(args.client, fields, folder, "" if quick_lane else "http.quick_lane = 0\n")
    result = {"intraday": [], "kline": [], "switches": [], "stages": [], "load": os.getloadavg()}
    try:
        client, _ = launch(args, display, settings, folder, {"QUORVEX_TEST_CLOCK": moment, "QUORVEX_FRAME_COST": "1"})
        try:
            window = log_in(client, display)
            stamp, found = wait_for_pattern(client, r"\w+: 2330 with [1-9]\d* minutes", 0, 90)
            if stamp is None:
                sys.exit("client_run: no minute chart of 2330\n" + client.output.text())
            time.sleep(4)
            result["intraday"] = frame_costs(client, 11, args.busy_profile and args.busy_profile + ".intraday")

            _, group = wait_for_pattern(client, r"ViewPageframeUI: group \S+ with (\S+)", 0, 30)
            symbols = group.group(1).split(",") if group else []
            wait_for_pattern(client, r"ViewStockUI: rows step by key", 0, 30)
            position = symbols.index("2330") if "2330" in symbols else 0
            step = 1
            for _ in range(switches if len(symbols) > 1 else 0):
                if not 0 <= position + step < len(symbols):
                    step = -step
                mark = len(client.output.lines)
                pressed = now_ns()
                xdotool(display, "key", "Down" if step > 0 else "Up")
                position += step
                opened_at, opened = wait_for_pattern(client, r"ViewPageframeUI: opened (\S+)", mark, 30)
                if not opened:
                    break
                stamp, _ = wait_for_pattern(client, r"\w+: %s with [1-9]\d* minutes" % re.escape(opened.group(1)), mark, 30)
                drawn = None
                end = time.monotonic() + 5
                while stamp is not None and drawn is None and time.monotonic() < end:
                    later = swaps(client.trace, since=stamp)
                    drawn = later[0] if later else None
                    time.sleep(0.005)
                if drawn is not None:
                    result["switches"].append((drawn - pressed) / 1e9)
                    result["stages"].append(((opened_at - pressed) / 1e9, (stamp - pressed) / 1e9))
                time.sleep(1.5)

            geometry = xdotool(display, "getwindowgeometry", "--shell", window) if window else ""
            width = re.search(r"WIDTH=(\d+)", geometry)
            if width:
                scale = int(width.group(1)) / 1920.0
                xdotool(display, "mousemove", "--window", window, str(int(KLINE_TAB[0] * scale)), str(int(KLINE_TAB[1] * scale)))
                xdotool(display, "click", "1")
                time.sleep(5)
                result["kline"] = frame_costs(client, 11, args.busy_profile and args.busy_profile + ".kline")
        finally:
            client.stop()
    finally:
        sim.terminate()
        sim.wait()
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--client", required=True)
    parser.add_argument("--trace", required=True, help="the swap tracer to preload")
    parser.add_argument("--launches", type=int, default=5)
    parser.add_argument("--floor", help="the floor program (firstswap), timed to its first swap beside the launches "
                        "(default: beside the swap tracer)")
    parser.add_argument("--idle-seconds", type=float, default=10.0, help="the idle login screen's time")
    parser.add_argument("--frame-idle-seconds", type=float, default=30.0,
                        help="the idle main frame's time, with live quotes, its resident memory sampled through it")
    parser.add_argument("--idle-only", action="store_true", help="only the idle screens, not the launches and the busy stock page")
    parser.add_argument("--smaps", help="saves the main frame's memory map (/proc/PID/smaps) to this file")
    parser.add_argument("--log", help="saves the client's output of the idle run to this file")
    parser.add_argument("--profile", help="records the idle main frame with perf (call graphs) into this file")
    parser.add_argument("--call-graph", default="fp", help="perf's way of recording call graphs: fp (frame "
                        "pointers, which the optimised build leaves out) or dwarf (whole stacks, at a lower rate)")
    parser.add_argument("--rate", help="samples a second of the profile (default 997 for fp, 249 for dwarf)")
    parser.add_argument("--switches", type=int, default=10, help="stock switches timed on the busy stock page")
    parser.add_argument("--busy-only", action="store_true", help="only the busy stock page, not the launches and idle screens")
    parser.add_argument("--quick-lane", choices=("on", "off", "both"), default="on",
                        help="the HTTP connection's quick lane for the minute bars during the busy stock page: "
                        "on, off (every request but the trading ones on the one worker) or both, one run after the other")
    parser.add_argument("--sim-log", help="saves the busy simulator's requests with their times into this file "
                        "name with .on and .off (the quick lane)")
    parser.add_argument("--busy-profile", help="records the busy tabs with perf into this file name with .intraday and .kline")
    args = parser.parse_args()
    args.client = os.path.abspath(args.client)
    args.trace = os.path.abspath(args.trace)
    args.floor = os.path.abspath(args.floor or os.path.join(os.path.dirname(args.trace), "firstswap"))
    for program in ("Xvfb", "xdotool"):
        if not shutil.which(program):
            sys.exit("client_run: %s is needed" % program)

    folder = tempfile.mkdtemp(prefix="quorvex-client-run-")
    server, display = start_display()
    launches, floor, login, frame, rss, peak, libraries, busy = [], [], None, None, 0, 0, 0, {}
    try:
        if not args.busy_only:
            sim, fields = start_simulator(os.path.join(folder, "sim"))
            settings = settings_for(args.client, fields, folder)
            try:
                # The client and the floor take turns, so that both see the same load.
                for _ in range(0 if args.idle_only else args.launches):
                    client, drawn = launch(args, display, settings, folder)
                    launches.append((drawn - client.started) / 1e9)
                    client.stop()
                    if os.path.exists(args.floor):
                        floor += first_swaps(args, display, folder, 1)

                client, drawn = launch(args, display, settings, folder)
                try:
                    time.sleep(3)
                    login = client.idle(args.idle_seconds)
                    log_in(client, display)
                    time.sleep(5)
                    pid = client.process.pid
                    profiler = None
                    if args.profile:
                        rate = args.rate or ("997" if args.call_graph == "fp" else "249")
                        profiler = subprocess.Popen(["perf", "record", "-q", "-F", rate, "--call-graph", args.call_graph,
                                                     "-p", str(pid), "-o",
                                                     os.path.abspath(args.profile), "--", "sleep", str(args.frame_idle_seconds)])
                    frame = client.idle(args.frame_idle_seconds)
                    if profiler:
                        profiler.wait()
                    rss = status_kib(pid, "VmRSS") / 1024.0
                    peak = status_kib(pid, "VmHWM") / 1024.0
                    libraries = shared_libraries(pid)
                    if args.smaps:
                        shutil.copyfile("/proc/%d/smaps" % pid, args.smaps)
                finally:
                    client.stop()
                    if args.log:
                        with open(args.log, "w") as log:
                            log.write(client.output.text())
            finally:
                sim.terminate()
                sim.wait()
        busy = {}
        for lane in () if args.idle_only else ("on", "off") if args.quick_lane == "both" else (args.quick_lane,):
            busy[lane] = busy_screens(args, display, folder, args.switches, lane == "on")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)

    if launches:
        print("launch to a drawn login screen: median %.3f s, best %.3f s (%s)" % (
            statistics.median(launches), min(launches), ", ".join("%.3f" % t for t in launches)))
    if floor:
        print("  floor: a window, EGL and one frame without the client (firstswap): median %.3f s, best %.3f s" % (
            statistics.median(floor), min(floor)))
    if login and frame:
        print("idle login screen:  %5.1f %% of a core, %5.1f frames/s drawn" % (login["cpu"], login["frames"]))
        print("idle main frame:    %5.1f %% of a core, %5.1f frames/s drawn" % (frame["cpu"], frame["frames"]))
        print("main frame memory:  %.0f MB resident (peak %.0f MB), %d shared libraries" % (rss, peak, libraries))
        print("  through %.0f s of idle: %.0f-%.0f MB resident" % (args.frame_idle_seconds, *frame["resident"]))
    for lane, result in busy.items():
        heading = "quick lane %s, " % lane if len(busy) > 1 or lane != "on" else ""
        print("%sload average during the busy stock page: %.1f %.1f %.1f (%d processors)" % (
            heading, *result["load"], os.cpu_count()))
        for tab in ("intraday", "kline"):
            reports = result[tab]
            if reports:
                print("%s%-8s tab, 13:15: our code %s ms a recorded frame, %s frames/s" % (
                    heading, tab, ", ".join("%.2f" % r[0] for r in reports), ", ".join("%.0f" % r[1] for r in reports)))
            else:
                print("%s%-8s tab: no frame cost reported" % (heading, tab))
        if result["switches"]:
            times = result["switches"]
            print("%sstock switch to the drawn minute chart: median %.0f ms, %.0f-%.0f ms (%d switches)" % (
                heading, 1000 * statistics.median(times), 1000 * min(times), 1000 * max(times), len(times)))
            # Where the time goes: the key to the stock opened, to its minute chart built, to its frame.
            print("%s  of which: stock opened after %.0f ms, minute chart built after %.0f ms (medians)" % (
                heading, 1000 * statistics.median(t[0] for t in result["stages"]),
                1000 * statistics.median(t[1] for t in result["stages"])))
        else:
            print("%sstock switch: not measured" % heading)


if __name__ == "__main__":
    main()
