#!/usr/bin/python3
"""The web build's page in Debian's headless Chromium, driven as a player would
drive it (DevTools input events) and read through the page's console hook.

  web_test.py CASE --site DIR --fixtures DIR [--out DIR]

CASE is one of: first-frame, autoplay, console, pictures, reload, storage-full, links,
phone, no-webgl, touch, offline, update, pointer-lock, pinch, gamepad, sound.
--site is the web build's folder (index.html and the game's files), served on
127.0.0.1 at a free port; --fixtures holds the stored desktop pictures. Pictures
that do not match are written to --out with the desktop's, for looking at.
"""

import argparse
import json
import math
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver as pd  # noqa: E402

# Chromium's first start, compiling the game and the software renderer's first
# frame on a loaded two-core machine: generous, since it only catches a page
# that never gets there.
START_SECONDS = 240

# The stored pictures' rule (tests/render): a channel may be off by 24 on at
# most 1 % of the pixels; over the rest the colours may shift by 0.75 on
# average and differ by 1.5.
TOLERANCE = 24
ALLOWED_SHARE = 0.01
MAX_MEAN_SHIFT = 0.75
MAX_MEAN_DELTA = 1.5

# The console lines the stored pictures start from (tests/render/ConsoleGame).
SETTLED = ['clock "8/16/2017 2:23:00 PM"', "seed 1", "online true"]
TO_HOME = ["frames 1", "press /Canvas/Version/Box/Continue", "press /Canvas/Welcome/Box/Claim", "frames 20",
           "press /Canvas/Reward/Box/Ok", "frames 20"]


def scope_lines(mission):
    return ["pref currentmission = %d" % mission, "load Mission", "frames 2", "slider /HudCanvas/Controls/Zoom 16",
            "seconds 1", "expect active /HudCanvas/Scope/ScopeOverlay == true"]


# The pictures are drawn at quality 2 (shadows), as the stored ones are.
def quality_lines(component):
    return ["static MainMenu.qualityLevel = 2", "call @%s SetQualityLevel" % component]


def mission_lines(zoom):
    """Mission 1 with the scope up at the given zoom (degrees), a player's first start done."""
    return SETTLED + ["pref init = 1", "pref versioncheck = 1", "pref currentmission = 1", "load Mission",
                      "frames 3", "slider /HudCanvas/Controls/Zoom %d" % zoom, "seconds 1",
                      "expect active /HudCanvas/Scope/ScopeOverlay == true"]


def picture_shift(turned, zoom, half_height=360):
    """How far the middle of the view moved on the screen, in pixels, for a turn of the rifle
    (degrees) through a scope showing zoom degrees from top to bottom."""
    return half_height * math.tan(math.radians(turned)) / math.tan(math.radians(zoom * 0.5))


def turn(before, after):
    return ((after - before + 180) % 360) - 180


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Game:
    """The served site, a browser and its page, with the game's first frame shown."""

    def __init__(self, site, query="", width=1280, height=720, touch=False, browser=None, init_script=None):
        self.server = pd.StaticServer(site)
        self.own_browser = browser is None
        self.browser = None
        try:
            self.browser = browser or pd.Browser()
            self.page = self.browser.open(self.server.url + "index.html" + query, width, height, touch, init_script)
            self.wait_first_frame()
        except BaseException:
            self.close()  # a page that never started leaves no browser behind
            raise

    def reload(self):
        """Reloads the page and waits for the new one's first frame (not the old page's)."""
        self.page.evaluate("window.sniperLeft = true")
        self.page.send("Page.reload", {"ignoreCache": True})
        self.wait_first_frame()

    def wait_first_frame(self):
        self.page.wait_for("!window.sniperLeft && window.sniperPage && "
                           "(sniperPage.firstFrameMs !== null || sniperPage.problem)",
                           START_SECONDS, "the game's first frame")
        problem = self.page.evaluate("sniperPage.problem")
        check(not problem, "the page shows a problem: %s" % problem)

    def run(self, lines):
        """Console lines in order; every answer, and a failure on the first line the game refuses."""
        answers = []
        for line in lines:
            answer = self.page.game(line)
            check("line " not in answer and not answer.startswith("error"),
                  "the game refused %r:\n%s" % (line, answer))
            answers.append(answer)
        return answers

    def pause(self, on):
        self.page.evaluate("Module.ccall('sniper_pause', null, ['number'], [%d])" % (1 if on else 0))

    def frames_shown(self, n=2):
        """Lets the page's loop draw n more times."""
        self.page.evaluate("new Promise(r => { let n = %d; const f = () => --n ? requestAnimationFrame(f) : r(); "
                           "requestAnimationFrame(f); })" % (n + 1))

    def frames_run_past(self, n):
        """Waits until the page's loop has run n more frames of the game (input read, frame run)."""
        target = frames_run(self.page) + n
        self.page.wait_for("Module.ccall('sniper_frames_run', 'number', [], []) >= %d" % target, 60,
                           "%d frames of the game" % n)

    def close(self):
        if self.own_browser and self.browser:
            self.browser.close()
        self.server.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def compare(actual, reference):
    """(share of pixels off, mean shift and mean difference over the rest), as the desktop compares."""
    (wa, ha, ra), (wb, hb, rb) = actual, reference
    check((wa, ha) == (wb, hb), "the picture is %dx%d, the reference %dx%d" % (wa, ha, wb, hb))
    off = shift = delta = 0
    for row_a, row_b in zip(ra, rb):
        for i in range(0, len(row_a), 4):
            d = [row_a[i + c] - row_b[i + c] for c in range(3)]
            if any(abs(v) > TOLERANCE for v in d):
                off += 1
                continue
            shift += sum(d)
            delta += sum(abs(v) for v in d)
    within = max(1, (wa * ha - off) * 3)
    return off / float(wa * ha), shift / within, delta / within


def expect_picture(png, reference_png, name, out_dir):
    actual, reference = pd.read_png(png), pd.read_png(reference_png)
    share, shift, delta = compare(actual, reference)
    ok = share <= ALLOWED_SHARE and abs(shift) <= MAX_MEAN_SHIFT and delta <= MAX_MEAN_DELTA
    if not ok:
        os.makedirs(out_dir, exist_ok=True)
        with open(os.path.join(out_dir, "page_" + name), "wb") as f:
            f.write(png)
        with open(os.path.join(out_dir, "desktop_" + name), "wb") as f:
            f.write(reference_png)
    check(ok, "%s: %.2f %% of the pixels off by more than %d (at most %.0f %%), mean shift %.2f, mean difference "
          "%.2f; the page's picture and the desktop's are in %s" % (name, share * 100, TOLERANCE, ALLOWED_SHARE * 100,
                                                                   shift, delta, out_dir))


# --- the cases -------------------------------------------------------------------


def first_frame(args):
    """The main menu's first frame appears at the window's size, with nothing in the way."""
    with Game(args.site) as game:
        page = game.page
        check(isinstance(page.evaluate("sniperPage.firstFrameMs"), (int, float)), "no first frame time")
        check(page.game("scene") == "0 MainMenu", "the first scene is %r" % page.game("scene"))
        size = page.evaluate("[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
        check(size == [1280, 720, 1280, 720], "the canvas is %s, the window 1280x720" % size)
        check(page.evaluate("document.getElementById('loading').hidden"), "the loading panel is still up")
        check(page.evaluate("sniperPage.storage") == "indexeddb",
              "the profile is not on IndexedDB: %s" % page.evaluate("sniperPage.storage"))
        # The frame is the game's: the canvas shows many colours, not a cleared screen.
        width, height, rows = pd.read_png(page.screenshot())
        colours = {rows[y][x * 4:x * 4 + 3] for y in range(0, height, 9) for x in range(0, width, 9)}
        check(len(colours) > 50, "the first frame shows only %d colours" % len(colours))
        exceptions = [line for line in page.console if line.startswith("exception")]
        check(not exceptions, "the page threw: %s" % exceptions)
        # The game's sound goes through Web Audio and plays after a key. (Headless Chromium lets a
        # page it was sent to play at once, so "suspended before" cannot be seen here.)
        states = page.evaluate("sniperPage.audioContexts.map(c => c.state)")
        check(states, "the game made no Web Audio context")
        page.key("Shift", "ShiftLeft", 16)
        page.wait_for("sniperPage.audioContexts.some(c => c.state === 'running')", 30, "sound after a key")


def update(args):
    """A new build's service worker fills a cache of its own and drops the old one."""
    with tempfile.TemporaryDirectory(prefix="sniper-web-site-") as site:
        for name in os.listdir(args.site):
            if os.path.isfile(os.path.join(args.site, name)):
                shutil.copy(os.path.join(args.site, name), site)
        with Game(site) as game:
            page = game.page
            page.wait_for("navigator.serviceWorker.controller !== null", 120, "the service worker taking the page")
            first = page.evaluate("caches.keys()")
            check(len(first) == 1 and first[0].startswith("sniper-"), "the caches are %s" % first)
            # The next build: another key in sw.js (the build writes a hash of its files there).
            with open(os.path.join(site, "sw.js")) as f:
                worker = f.read()
            old_key = first[0][len("sniper-"):]
            check(old_key in worker, "sw.js does not hold the cache's key %s" % old_key)
            with open(os.path.join(site, "sw.js"), "w") as f:
                f.write(worker.replace(old_key, "0123456789abcdef"))
            page.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
            page.wait_for("caches.keys().then(k => k.length === 1 && k[0] === 'sniper-0123456789abcdef')", 120,
                          "the new build's cache replacing the old")
            game.reload()
            check(page.game("scene") == "0 MainMenu", "after the update the game shows %r" % page.game("scene"))


def no_webgl(args):
    """A browser without WebGL 2 is told so plainly, and the game's files are not even fetched."""
    server = pd.StaticServer(args.site)
    try:
        with pd.Browser(extra_flags=["--disable-3d-apis"]) as browser:
            page = browser.open(server.url + "index.html")
            problem = page.wait_for("window.sniperPage && sniperPage.problem", 60, "the page's message")
            check("WebGL 2" in problem and "cannot show the game" in problem, "the page says %r" % problem)
            check(page.evaluate("typeof Module === 'undefined'"), "the game's script was started")
    finally:
        server.close()


def phone(args):
    """On a phone held upright the page asks for landscape; turned, the notice goes and the canvas
    follows the new shape; the fullscreen button is there."""
    with Game(args.site, width=390, height=800, touch=True) as game:
        page = game.page
        page.send("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 800, "deviceScaleFactor": 1,
                                                         "mobile": True})
        page.wait_for("!document.getElementById('turn').hidden", 30, "the 'turn your phone' notice")
        check(not page.evaluate("document.getElementById('fullscreen').hidden"), "no fullscreen button")
        page.send("Emulation.setDeviceMetricsOverride", {"width": 800, "height": 390, "deviceScaleFactor": 1,
                                                         "mobile": True, "screenOrientation":
                                                         {"type": "landscapePrimary", "angle": 90}})
        page.wait_for("document.getElementById('turn').hidden", 30, "the notice going once turned")
        page.wait_for("canvas.width === 800 && canvas.height === 390", 30, "the canvas following the turn")
        check(page.game("scene") == "0 MainMenu", "the game after the turn shows %r" % page.game("scene"))


def links(args):
    """The store link and the share button open a new tab through the game's allow-list."""
    with Game(args.site) as game:
        page = game.page
        page.evaluate("window.opened = []; window.open = (url, target) => { opened.push([url, target]); return {}; }")
        game.run(SETTLED + ["load MainMenu"] + TO_HOME + ["frames 10", "press /Canvas/Home/Links/Rate",
                                                         "call @ShareNetwork shareText", "frames 1"])
        opened = page.evaluate("opened")
        check(len(opened) == 2, "the page opened %s" % opened)
        check(opened[0][0].startswith("https://") and opened[0][1] == "_blank", "the store link: %s" % opened[0])
        check(opened[1][0].startswith("mailto:?body=") and opened[1][1] == "_blank", "the share: %s" % opened[1])
        told = page.game("log os")
        check("open " + opened[0][0] in told, "the OS log says %r" % told)


def autoplay(args):
    """The auto-player wins mission 1 and the train yard's first level inside the page, and is paid."""
    with Game(args.site) as game:
        cash_before = int(game.page.game("pref cash") or 0)
        mission = game.page.autoplay("mission 1")
        check(mission.startswith("result: won"), "mission 1 in the page: %s" % mission)
        region = game.page.autoplay("region trainyard 1")
        check(region.rstrip().endswith("result: won"), "train yard level 1 in the page: %s" % region)
        cash_after = int(game.page.game("pref cash") or 0)
        check(cash_after > cash_before, "cash %d before, %d after two wins" % (cash_before, cash_after))
        # The page goes on drawing afterwards.
        game.frames_shown(3)
        check(game.page.evaluate("!sniperPage.problem"), "the page stopped after the auto-player")


def console_script(args):
    """A console script runs in the page: readings, writes, checks and their failures."""
    with Game(args.site) as game:
        page = game.page
        answers = game.run(SETTLED + ["clock", "pref cash = 777", "pref cash", "expect pref cash == 777",
                                      "load Barracks", "frames 3", "scene", "echo done"])
        check(answers[3] == "8/16/2017 2:23:00 PM", "the clock reads %r" % answers[3])
        check(answers[5] == "777", "cash reads %r" % answers[5])
        check(answers[6] == "", "a check that holds prints nothing: %r" % answers[6])
        check(answers[9] == "4 Barracks", "the scene is %r" % answers[9])
        check(answers[10] == "done", "echo gave %r" % answers[10])
        failed = page.game("expect pref cash == 1")
        check("expected: == 1" in failed and "actual:   777" in failed, "a failing check says %r" % failed)
        check("unknown" in page.game("nosuchcommand").lower(), "an unknown command is not refused")


def pictures(args):
    """The main menu and the scope over missions 1 and 13, drawn by the page at 320x180,
    match the stored desktop pictures within their tolerance."""
    with Game(args.site) as game:
        game.pause(True)  # frames only as the console asks: the same picture each run
        game.page.set_size(320, 180)
        game.page.evaluate("document.getElementById('fullscreen').hidden = true")
        game.frames_shown(2)
        size = game.page.evaluate("[canvas.width, canvas.height]")
        check(size == [320, 180], "the canvas did not follow the window to 320x180: %s" % size)
        shots = {}
        game.run(SETTLED + ["load MainMenu"] + TO_HOME + quality_lines("MainMenu") + ["frames 1"])
        game.frames_shown(2)
        shots["screen_menu.png"] = game.page.screenshot()
        game.run(scope_lines(1) + quality_lines("General") + ["frames 1"])
        game.frames_shown(2)
        shots["screen_scope.png"] = game.page.screenshot()
        # The stored picture's own view of mission 13 (GameScreensTest reads the same lines).
        game.run(SETTLED + scope_lines(13) + quality_lines("General") + fixture_lines(args, "scope_mission13.txt"))
        game.frames_shown(2)
        shots["scope_mission13.png"] = game.page.screenshot()

    failures = []
    for name in ("screen_menu.png", "screen_scope.png", "scope_mission13.png"):
        with open(os.path.join(args.fixtures, "render", name), "rb") as f:
            reference = f.read()
        try:
            expect_picture(shots[name], reference, name, args.out)
        except Failure as e:
            failures.append(str(e))
    check(not failures, "\n".join(failures))


def fixture_lines(args, name):
    """A stored console script's lines, without its comments."""
    with open(os.path.join(args.fixtures, "render", name)) as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def frames_run(page):
    return page.evaluate("Module.ccall('sniper_frames_run', 'number', [], [])")


def reload_keeps_cash(args):
    """Cash the game has stored is still there after a reload, and after the tab is closed
    as soon as the game has gone on past the commit."""
    browser = pd.Browser()
    try:
        with Game(args.site, browser=browser) as game:
            # The frame after the commit's own runs only once IndexedDB has it.
            before = frames_run(game.page)
            game.run(["pref cash = 4321"])
            game.page.wait_for("Module.ccall('sniper_frames_run', 'number', [], []) >= %d" % (before + 2), 60,
                               "the game going on after the commit")
            game.reload()
            check(game.page.game("pref cash") == "4321", "after a reload cash is %r" % game.page.game("pref cash"))

            # Closing the tab right then loses nothing either.
            before = frames_run(game.page)
            game.run(["pref cash = 5555"])
            game.page.wait_for("Module.ccall('sniper_frames_run', 'number', [], []) >= %d" % (before + 2), 60,
                               "the game going on after the commit")
            browser.close_tab(game.page)
            game.page = browser.new_tab(game.server.url + "index.html")
            game.wait_first_frame()
            check(game.page.game("pref cash") == "5555", "in a new tab cash is %r" % game.page.game("pref cash"))

            # A second tab while this one plays would overwrite its progress: it says so instead.
            second = browser.new_tab(game.server.url + "index.html")
            problem = second.wait_for("window.sniperPage && sniperPage.problem", 60, "the second tab's notice")
            check("open in another tab" in problem, "a second tab says %r" % problem)
            check(second.evaluate("typeof Module === 'undefined'"), "the second tab started the game")
    finally:
        browser.close()


def storage_full(args):
    """A browser whose storage for the site is full: the game goes on, its banner says progress
    cannot be saved and why, and once there is room again the progress is stored and it says so."""
    with Game(args.site) as game:
        page = game.page
        game.frames_shown(3)
        # IndexedDB refuses every write as a full storage does (Chromium's quota override does
        # not reach IndexedDB's writes of a page this small).
        page.evaluate("window.realPut = IDBObjectStore.prototype.put; IDBObjectStore.prototype.put = "
                      "function () { throw new DOMException('The storage is full', 'QuotaExceededError'); }")
        before = frames_run(page)
        game.run(["pref cash = 999"])
        page.wait_for("sniperPage.console('active /SaveWarning/Unsaved').trim() === 'true'", 60,
                      "the save banner")
        reason = page.game("text /SaveWarning/Unsaved/Reason")
        check("storage for this site is full" in reason, "the banner says %r" % reason)
        page.wait_for("Module.ccall('sniper_frames_run', 'number', [], []) > %d" % (before + 20), 60,
                      "the game going on while its storage is full")
        check(page.game("active /SaveWarning/Unsaved") == "true", "the banner went while the storage was full")
        page.evaluate("IDBObjectStore.prototype.put = window.realPut")  # room again
        page.wait_for("sniperPage.console('active /SaveWarning/Saved').trim() === 'true'", 60, "the 'saved' note")
        game.reload()
        check(page.game("pref cash") == "999", "after the storage came back cash is %r" % page.game("pref cash"))


def touch_drag(args):
    """A finger dragged across the scope's view turns the rifle so the picture follows it:
    100 pixels to the left move the picture 100 pixels (as the desktop's mouse does)."""
    zoom = 20
    with Game(args.site, touch=True) as game:
        page = game.page
        game.run(mission_lines(zoom))
        game.frames_shown(3)
        yaw_before = float(page.game("yaw @Raycasting"))
        pitch_before = float(page.game("pitch @Raycasting"))
        page.touch_drag((640, 360), (540, 360), steps=10)
        game.frames_shown(3)
        turned = turn(yaw_before, float(page.game("yaw @Raycasting")))
        pitch_after = float(page.game("pitch @Raycasting"))
        seen = picture_shift(turned, zoom)
        check(abs(seen + 100) <= 8, "a 100 pixel drag to the left moved the picture by %.1f pixels (%.2f degrees)" % (
            -seen, turned))
        check(abs(pitch_after - pitch_before) < 0.5, "a level drag moved the pitch from %.2f to %.2f" % (
            pitch_before, pitch_after))


def pinch(args):
    """Two fingers on the scope's view zoom as a pinch does on a phone: spread, they zoom in,
    brought together, out, by the share of the zoom's range that the change of their gap is of
    the screen's height; and they do not turn the rifle."""
    zoom = "/HudCanvas/Controls/Zoom"
    with Game(args.site, touch=True) as game:
        page = game.page
        game.run(mission_lines(20))
        game.frames_shown(3)

        def reading(field):
            return float(page.game("get %s %s" % (zoom, field)).split()[-1])

        low, high = reading("minValue"), reading("maxValue")
        yaw_before = float(page.game("yaw @Raycasting"))
        for what, gap_from, gap_to in (("spread", 100, 300), ("brought together", 300, 100)):
            before = reading("value")  # the zoom slider holds the view's angle: lower is closer
            page.pinch((640, 360), gap_from, gap_to)
            game.frames_shown(3)
            moved = reading("value") - before
            expected = -(gap_to - gap_from) / 720.0 * (high - low)
            check(abs(moved - expected) <= 0.5, "two fingers %s from %d to %d pixels apart moved the zoom by %.2f "
                  "degrees (%.2f expected)" % (what, gap_from, gap_to, moved, expected))
        check(page.game("active /HudCanvas/Scope/ScopeOverlay") == "true", "the scope went down during the pinch")
        turned = turn(yaw_before, float(page.game("yaw @Raycasting")))
        check(abs(turned) < 0.05, "the pinch turned the rifle by %.2f degrees" % turned)


# A pad with the browser's standard layout in place of navigator.getGamepads, before the game
# starts (a headless browser has no real one); the test sets its state as a player's hands would.
SCRIPTED_PAD = r"""
(() => {
  const pad = {id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
               timestamp: 1, axes: [0, 0, 0, 0], buttons: []};
  const state = window.sniperTestPad = {
    asked: 0,
    set(axes, pressed) {
      pad.axes = axes.slice();
      pad.buttons = Array.from({length: 17}, (_, i) => pressed.includes(i) ?
        {pressed: true, touched: true, value: 1} : {pressed: false, touched: false, value: 0});
      pad.timestamp += 1;
      return performance.now();
    },
  };
  state.set([0, 0, 0, 0], []);
  navigator.getGamepads = () => { state.asked += 1; return [pad, null, null, null]; };
})();
"""
PAD_A, PAD_RIGHT_TRIGGER, PAD_DPAD_RIGHT = 0, 7, 15  # the standard layout's buttons
PAD_RIGHT_STICK_X = 2


def gamepad(args):
    """A game controller through the browser's Gamepad API and SDL: on the main menu the d-pad
    shows the focus and A presses the button in it; in mission 1 the right stick held to the
    right turns the picture to the right at the stick's pace, and the right trigger fires."""
    zoom = 20
    with Game(args.site, init_script=SCRIPTED_PAD) as game:
        page = game.page
        check(page.evaluate("sniperTestPad.asked") > 0, "the game never asked the browser for its controllers")

        def press(button):
            page.evaluate("sniperTestPad.set([0, 0, 0, 0], [%d])" % button)
            game.frames_run_past(3)
            page.evaluate("sniperTestPad.set([0, 0, 0, 0], [])")
            game.frames_run_past(3)

        game.run(SETTLED + ["load MainMenu"] + TO_HOME + ["frames 10"])
        check(page.game("active /Canvas/DailyBonus") == "false", "the daily bonus is open before the pad's press")
        press(PAD_DPAD_RIGHT)  # shows the focus, on the upper left button
        press(PAD_A)
        check(page.game("active /Canvas/DailyBonus") == "true", "the d-pad and A did not press the daily bonus button")

        game.run(mission_lines(zoom))
        yaw_before = float(page.game("yaw @Raycasting"))
        pitch_before = float(page.game("pitch @Raycasting"))
        # The stick's first move is its whole way, as a quick thumb's is in one frame.
        axes = [0, 0, 0, 0]
        axes[PAD_RIGHT_STICK_X] = 1
        # The hold in the game's own time: each frame turns by its step, and the first frame
        # after the stick moved steps from the frame before it, so a loaded page's wall clock
        # (frames far apart, a stall cut to the game's longest step) would not match the turn.
        game_seconds = "Module.ccall('sniper_game_seconds', 'number', [], [])"
        held_from = page.evaluate("(sniperTestPad.set(%s, []), %s)" % (json.dumps(axes), game_seconds))
        game.frames_run_past(20)
        held = page.evaluate("(sniperTestPad.set([0, 0, 0, 0], []), %s)" % game_seconds) - held_from
        check(held > 0.1, "20 frames with the stick held took only %.3f s of the game's time" % held)
        game.frames_run_past(3)
        seen = picture_shift(turn(yaw_before, float(page.game("yaw @Raycasting"))), zoom)
        # Full deflection turns 12 of the touch pad's units a second, 20 of which are a drag
        # across the screen's height: 0.6 of the height a second, whatever the zoom. The loop's
        # frames follow the page's clock, so only the pace is checked, not each frame.
        expected = 0.6 * 720 * held
        check(0.6 * expected <= seen <= 1.4 * expected, "the right stick held to the right for %.2f s moved the "
              "picture by %.0f pixels (about %.0f expected)" % (held, seen, expected))
        check(abs(float(page.game("pitch @Raycasting")) - pitch_before) < 0.5, "the level stick moved the pitch")

        page.game("log audio")  # what was heard so far
        press(PAD_RIGHT_TRIGGER)
        heard = sounds_until(game, "rifleshot")
        check("rifleshot" in heard, "the right trigger did not fire; the sounds since: %r" % heard)


def sounds_until(game, clip, frames=80):
    """The game's sound log (what its sources played), a frame at a time until the clip is in
    it or the frames have run: a rifle fires a moment after the trigger."""
    heard = ""
    for _ in range(frames):
        heard += game.page.game("log audio") + "\n"
        if clip in heard:
            break
        game.frames_run_past(1)
    return heard


# An ear on everything the page sends to its speakers: each node connected to an audio
# context's destination is also heard by a script processor, which keeps the loudest sample
# and how many blocks it heard since the test last marked.
EAR = r"""
(() => {
  const ear = window.sniperTestEar = {blocks: 0, peak: 0, mark() { this.blocks = 0; this.peak = 0; }};
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const made = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const listener = this.context.createScriptProcessor(1024, 2, 1);
      listener.onaudioprocess = (e) => {
        let peak = 0;
        for (let c = 0; c < e.inputBuffer.numberOfChannels; ++c)
          for (const s of e.inputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(s));
        ear.blocks += 1;
        ear.peak = Math.max(ear.peak, peak);
      };
      connect.call(this, listener);
      connect.call(listener, target);  // a script processor runs only when connected; it adds silence
    }
    return made;
  };
})();
"""
QUIET, LOUD = 1e-3, 0.3


def sound(args):
    """A shot is heard: in mission 1 with its music stopped what the page plays is silent for
    twenty blocks of sound; the key A fires, and the shot's sound reaches the speakers."""
    with Game(args.site, init_script=EAR) as game:
        page = game.page
        page.key("Shift", "ShiftLeft", 16)  # sound starts on the player's first key
        page.wait_for("sniperPage.audioContexts.some(c => c.state === 'running')", 30, "sound after a key")
        game.run(mission_lines(20) + ["call /Audio/CalmMusic Stop", "seconds 1"])
        # The loop hands the stop to the sound device in its next frame, and what was already
        # mixed still plays out.
        game.frames_run_past(3)
        page.evaluate("sniperTestEar.mark()")
        page.wait_for("sniperTestEar.blocks >= 4", 60, "the sound mixed before the stop played out")
        page.evaluate("sniperTestEar.mark()")
        page.wait_for("sniperTestEar.blocks >= 20", 60, "twenty blocks of sound")
        before = page.evaluate("sniperTestEar.peak")
        check(before < QUIET, "before the shot the page played sound as loud as %.4f" % before)
        page.game("log audio")
        page.evaluate("sniperTestEar.mark()")
        page.key("a", "KeyA", 65)
        page.wait_for("sniperTestEar.peak > %g" % LOUD, 60, "the shot's sound")
        check("rifleshot" in sounds_until(game, "rifleshot"), "what was heard was not the shot")


def pointer_lock(args):
    """The right button held locks the pointer in the press itself and raises the scope; a
    100 pixel move to the left then moves the picture 100 pixels; letting go frees the pointer."""
    with Game(args.site) as game:
        page = game.page
        game.run(SETTLED + ["pref init = 1", "pref versioncheck = 1", "pref currentmission = 1", "load Mission",
                            "frames 3"])
        game.frames_shown(3)
        locked = "document.pointerLockElement === document.getElementById('canvas')"

        def mouse(kind, x, button, buttons):
            page.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": 360, "button": button,
                                                   "buttons": buttons, "clickCount": 0 if kind == "mouseMoved" else 1})

        mouse("mouseMoved", 640, "none", 0)
        yaw_before = float(page.game("yaw @Raycasting"))
        mouse("mousePressed", 640, "right", 2)
        page.wait_for(locked, 10, "the pointer lock on the right button's press")
        game.frames_shown(3)  # the game hears the press in its next frame
        game.run(["seconds 1", "expect active /HudCanvas/Scope/ScopeOverlay == true"])
        fov = float(page.game("get /HudCanvas/Controls/Zoom value").split()[-1])  # the zoom slider holds the view
        check(fov < 30, "the right button held leaves the zoom at %.1f degrees" % fov)
        for i in range(1, 11):  # one move a frame, as a hand gives them
            mouse("mouseMoved", 640 - 10 * i, "right", 2)
            game.frames_shown(1)
        game.frames_shown(3)
        turned = ((float(page.game("yaw @Raycasting")) - yaw_before + 180) % 360) - 180
        seen = 360 * math.tan(math.radians(turned)) / math.tan(math.radians(fov * 0.5))
        check(abs(seen + 100) <= 8, "a locked 100 pixel move to the left moved the picture by %.1f pixels" % -seen)
        mouse("mouseReleased", 540, "right", 0)
        page.wait_for("!(%s)" % locked, 10, "the pointer freed after the right button's release")


def offline(args):
    """After the first visit the service worker has the game: it starts with the network gone."""
    with Game(args.site) as game:
        page = game.page
        page.wait_for("navigator.serviceWorker.controller !== null", 120, "the service worker taking the page")
        kept = page.evaluate("caches.keys().then(ks => Promise.all(ks.map(k => caches.open(k).then(c => c.keys())))"
                             ".then(all => all.flat().map(r => new URL(r.url).pathname)))")
        for name in ("/index.html", "/sniper.wasm", "/sniper.js"):
            check(name in kept, "the cache lacks %s: %s" % (name, kept))
        game.server.close()  # the network is gone
        page.evaluate("window.sniperLeft = true")
        page.send("Page.reload", {"ignoreCache": False})
        game.wait_first_frame()
        check(page.game("scene") == "0 MainMenu", "offline the game shows %r" % page.game("scene"))
        game.server = pd.StaticServer(args.site)  # closed again by the game's own close


CASES = {"first-frame": first_frame, "autoplay": autoplay, "console": console_script, "pictures": pictures,
         "reload": reload_keeps_cash, "touch": touch_drag, "offline": offline, "storage-full": storage_full,
         "links": links, "phone": phone, "no-webgl": no_webgl, "update": update, "pointer-lock": pointer_lock,
         "pinch": pinch, "gamepad": gamepad, "sound": sound}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "sniper-web-pictures"))
    args = parser.parse_args()
    check_site = os.path.join(args.site, "index.html")
    if not os.path.exists(check_site):
        print("web_test: no web build at %s" % args.site, file=sys.stderr)
        return 1
    try:
        CASES[args.case](args)
    except (Failure, pd.PageError) as e:
        print("web_test %s: FAILED: %s" % (args.case, e), file=sys.stderr)
        return 1
    print("web_test %s: passed" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
