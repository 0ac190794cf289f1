#!/usr/bin/python3
"""What the web build costs a player, measured in Debian's headless Chromium
pinned to two cores (taskset), on the page served from 127.0.0.1:

  - download size: the WebAssembly, the data package and the script, each
    compressed as a web server would send them (gzip -9), and the total;
  - time from the page's load to the main menu's first frame on screen, on a
    fresh browser profile each time (nothing cached), the median of --loads;
  - mission 13 through the scope at 1280x720, quality 0: frames the page's
    loop runs a second over --seconds, after the scope is up.

  bench/web_page_bench.py --site build/web [--cpus 0,1] [--loads 3] [--seconds 10] [--json FILE]

Goals: under 15 MB compressed, under 3 s to the menu, at least the game's 40
frames a second. This is a benchmark, not a test: it reports, it does not fail.
"""

import argparse
import gzip
import json
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_driver as pd  # noqa: E402


def download_sizes(site):
    sizes = {}
    for name in ("sniper.wasm", "sniper.data", "sniper.js", "index.html"):
        path = os.path.join(site, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                raw = f.read()
            sizes[name] = {"bytes": len(raw), "gzip": len(gzip.compress(raw, 9))}
    sizes["total_gzip"] = sum(v["gzip"] for v in sizes.values())
    return sizes


def open_game(browser, server, width=1280, height=720):
    page = browser.open(server.url + "index.html?nosw", width, height)
    page.wait_for("window.sniperPage && (sniperPage.firstFrameMs !== null || sniperPage.problem)", 300,
                  "the first frame")
    problem = page.evaluate("sniperPage.problem")
    if problem:
        raise pd.PageError(problem)
    return page


def time_to_menu(site, cpus, loads):
    server = pd.StaticServer(site)
    times = []
    try:
        for _ in range(loads):
            with pd.Browser(cpus=cpus) as browser:
                page = open_game(browser, server)
                times.append(page.evaluate("sniperPage.firstFrameSinceNavigationMs") / 1000.0)
    finally:
        server.close()
    return times


def scope_frame_rate(site, cpus, seconds):
    server = pd.StaticServer(site)
    try:
        with pd.Browser(cpus=cpus) as browser:
            page = open_game(browser, server)
            for line in ('clock "8/16/2017 2:23:00 PM"', "seed 1", "online true", "pref currentmission = 13",
                         "load Mission", "frames 2", "slider /HudCanvas/Controls/Zoom 16", "seconds 1",
                         "static MainMenu.qualityLevel = 1", "call @General SetQualityLevel"):
                answer = page.game(line)
                if answer.startswith("line ") or answer.startswith("error"):
                    raise pd.PageError("%s: %s" % (line, answer))
            # Two seconds to settle (shaders compiled, the shadow map laid), then counted inside
            # the page by its own clock, so the DevTools round trips cost nothing.
            page.evaluate("new Promise(r => setTimeout(r, 2000))")
            counted = page.evaluate("""new Promise(r => {
                const run = () => Module.ccall('sniper_frames_run', 'number', [], []);
                const f0 = run(), t0 = performance.now();
                let refreshes = 0, last = t0, worst = 0;
                const tick = (t) => {
                  refreshes++; worst = Math.max(worst, t - last); last = t;
                  if (t - t0 < %d) { requestAnimationFrame(tick); return; }
                  const s = (t - t0) / 1000;
                  r({fps: (run() - f0) / s, refreshes: refreshes / s, worstGapMs: worst});
                };
                requestAnimationFrame(tick);
              })""" % int(seconds * 1000), timeout=seconds + 120)
            scope = page.game("active /HudCanvas/Scope/ScopeOverlay")
            return counted, scope == "true"
    finally:
        server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--cpus", default="0,1", help="the cores Chromium is pinned to (taskset -c)")
    parser.add_argument("--loads", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--json")
    args = parser.parse_args()

    sizes = download_sizes(args.site)
    menu = time_to_menu(args.site, args.cpus, args.loads)
    counted, scoped = scope_frame_rate(args.site, args.cpus, args.seconds)
    fps = counted["fps"]
    result = {"download": sizes, "menu_seconds": menu, "menu_seconds_median": statistics.median(menu),
              "scope_mission13": counted, "scope_was_up": scoped, "cpus": args.cpus}

    mb = 1024.0 * 1024.0
    for name, v in sizes.items():
        if name != "total_gzip":
            print("%-12s %8.2f MB, %8.2f MB compressed" % (name, v["bytes"] / mb, v["gzip"] / mb))
    print("download     %8.2f MB compressed (goal: under 15)" % (sizes["total_gzip"] / mb))
    print("to the menu  %8.2f s median of %s (goal: under 3)" % (result["menu_seconds_median"],
                                                              ", ".join("%.2f" % t for t in menu)))
    print("scope, m13   %8.1f frames a second at 1280x720, quality 0%s (goal: at least 40); the page's "
          "refreshes %.1f a second, the longest gap %.0f ms" % (fps, "" if scoped else " (the scope was NOT up)",
                                                             counted["refreshes"], counted["worstGapMs"]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(result, f, indent=2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
