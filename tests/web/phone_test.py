#!/usr/bin/python3
"""The web build's page played as a phone's player plays it: a landscape phone's
screen (844x390 at three device pixels a pixel, mobile metrics), touch only.

  phone_test.py CASE --site DIR --fixtures DIR [--out DIR]

CASE is one of: phone-corners, phone-turn, phone-name, phone-safe-area,
phone-ending, phone-hidden.
"""

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver as pd  # noqa: E402
import web_test as wt  # noqa: E402

PHONE = (844, 390)


def phone_metrics(page, width, height, ratio=3):
    landscape = width > height
    page.send("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
        "screenWidth": width, "screenHeight": height,
        "screenOrientation": {"type": "landscapePrimary", "angle": 90} if landscape else
        {"type": "portraitPrimary", "angle": 0}})
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


class Phone(wt.Game):
    """The game's page on a landscape phone, its first frame shown."""

    def __init__(self, site):
        wt.Game.__init__(self, site, width=PHONE[0], height=PHONE[1], touch=True)
        phone_metrics(self.page, *PHONE)
        # The page draws a 3x screen at 2x.
        self.page.wait_for("canvas.width === %d && canvas.height === %d" % (PHONE[0] * 2, PHONE[1] * 2), 30,
                           "the canvas taking the phone's screen")
        self.frames_run_past(2)  # the game has seen the new size

    def css_rect(self, obj):
        """Where the widget is on the page, in CSS pixels (the game answers in canvas pixels)."""
        x, y, w, h = (float(v) for v in self.page.game("screen-rect " + obj).split())
        ratio, left, top = self.page.evaluate("(b => [canvas.width / canvas.clientWidth, b.left, b.top])"
                                              "(canvas.getBoundingClientRect())")
        return left + x / ratio, top + y / ratio, w / ratio, h / ratio

    def tap(self, x, y):
        """A finger down and up at one point, a frame apart."""
        self.page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        self.frames_shown(1)
        self.page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.frames_shown(2)

    def buttons(self, root):
        """The active buttons under root, by path."""
        found = []
        for line in self.page.game("tree " + root).splitlines():
            path, _, kinds = line.partition("  [")
            if "(inactive)" not in path and "Button" in kinds.rstrip("]").split(", "):
                found.append(path.strip())
        return found

    def covered(self, root):
        """Buttons of the game under root that something of the page lies over, at their
        middle or at a point a fifth in from any corner."""
        problems = []
        for path in self.buttons(root):
            x, y, w, h = self.css_rect(path)
            for fx, fy in ((0.5, 0.5), (0.2, 0.2), (0.8, 0.2), (0.2, 0.8), (0.8, 0.8)):
                px, py = x + w * fx, y + h * fy
                if not (0 <= px < PHONE[0] and 0 <= py < PHONE[1]):
                    continue
                top = self.page.evaluate("(e => e && (e.closest('[id]') || e).id)(document.elementFromPoint(%f, %f))"
                                         % (px, py))
                if top != "canvas":
                    problems.append("%s at (%.0f, %.0f) lies under #%s" % (path, px, py, top))
        return problems


def phone_corners(args):
    """The page's own buttons never take a tap meant for the game: the first tap on the game
    goes fullscreen and the tap still reaches the game; after that nothing of the page lies
    over any of the menu's or the mission's buttons, even once the player leaves fullscreen,
    and FIRE fires wherever the thumb lands on it."""
    with Phone(args.site) as game:
        page = game.page
        check = wt.check
        check(not page.evaluate("document.getElementById('fullscreen').hidden"), "no fullscreen offer at the start")
        game.run(wt.SETTLED + ["load MainMenu", "frames 1", "press /Canvas/Version/Box/Continue", "frames 20"])
        # The first tap is the gift's CLAIM: it goes fullscreen and claims the gift.
        x, y, w, h = game.css_rect("/Canvas/Welcome/Box/Claim")
        game.tap(x + w / 2, y + h / 2)
        page.wait_for("!!document.fullscreenElement", 10, "fullscreen on the first tap")
        game.frames_run_past(3)
        check(page.game("active /Canvas/Reward") == "true", "the first tap went fullscreen but claimed nothing")
        page.evaluate("document.exitFullscreen()")
        page.wait_for("!document.fullscreenElement", 10, "leaving fullscreen")
        game.run(["press /Canvas/Reward/Box/Ok", "frames 20"])
        game.frames_shown(2)
        problems = game.covered("/Canvas/Home")

        game.run(wt.mission_lines(20))
        game.frames_shown(2)
        problems += game.covered("/HudCanvas/Controls")
        check(not problems, "the page covers the game's buttons:\n  " + "\n  ".join(problems))

        # A thumb comes from the lower right: FIRE tapped there fires.
        x, y, w, h = game.css_rect("/HudCanvas/Controls/FireButton")
        page.game("log audio")
        game.tap(x + w * 0.8, y + h * 0.8)
        heard = wt.sounds_until(game, "rifleshot")
        check("rifleshot" in heard, "FIRE tapped at its lower right did not fire; the sounds: %r" % heard)


def phone_turn(args):
    """A phone turned upright mid-mission: the notice covers the game and the game holds (no
    frame runs, as in a hidden tab); turned back, the mission goes on where it was, scope up,
    at the new shape. Upright again, "Play upright anyway" lets it run upright."""
    with Phone(args.site) as game:
        page = game.page
        check = wt.check
        game.run(wt.mission_lines(20))
        game.frames_run_past(3)
        phone_metrics(page, PHONE[1], PHONE[0])
        page.wait_for("!document.getElementById('turn').hidden", 30, "the 'turn your phone' notice")
        held_at = wt.frames_run(page)
        game.frames_shown(10)
        check(wt.frames_run(page) == held_at, "behind the notice the game ran %d frames" % (wt.frames_run(page) - held_at))

        phone_metrics(page, *PHONE)
        page.wait_for("document.getElementById('turn').hidden", 30, "the notice going once turned back")
        page.wait_for("canvas.width === %d && canvas.height === %d" % (PHONE[0] * 2, PHONE[1] * 2), 30,
                      "the canvas back in landscape")
        game.frames_run_past(3)
        check(page.game("scene") == "2 Mission", "turned back the game shows %r" % page.game("scene"))
        check(page.game("active /HudCanvas/Scope/ScopeOverlay") == "true", "turned back the scope is down")

        phone_metrics(page, PHONE[1], PHONE[0])
        page.wait_for("!document.getElementById('turn').hidden", 30, "the notice when turned upright again")
        box = page.evaluate("document.getElementById('turn-anyway').getBoundingClientRect().toJSON()")
        check(box["height"] >= 44, "'Play upright anyway' is %.0f pixels high, too small for a thumb" % box["height"])
        game.tap(box["x"] + box["width"] / 2, box["y"] + box["height"] / 2)
        page.wait_for("document.getElementById('turn').hidden", 10, "the notice waved away")
        game.frames_run_past(3)  # runs again, upright
        check(page.evaluate("[canvas.width, canvas.height]") == [PHONE[1] * 2, PHONE[0] * 2],
              "upright the canvas is %s" % page.evaluate("[canvas.width, canvas.height]"))


def phone_name(args):
    """The settings' NAME field tapped on a phone gets the phone's keyboard: a text box of the
    page takes the focus in the tap itself (a browser opens its keyboard for nothing else),
    what the keyboard types is the field's text, and its Enter ends the edit, stores the
    name and closes the keyboard; a tap beside the field closes it too."""
    with Phone(args.site) as game:
        page = game.page
        check = wt.check
        field = "/Canvas/Settings/Box/Name"
        game.run(wt.SETTLED + ["load MainMenu"] + wt.TO_HOME + ["frames 10", "press /Canvas/Home/Buttons/Settings",
                                                               "frames 30"])
        game.frames_shown(2)
        x, y, w, h = game.css_rect(field)
        game.tap(x + w / 2, y + h / 2)
        check(page.evaluate("document.activeElement && document.activeElement.tagName") == "INPUT",
              "the tap on NAME left the focus on %s: no keyboard" % page.evaluate("document.activeElement.tagName"))
        # The keyboard types as an input method does, into the focused element.
        page.send("Input.insertText", {"text": "Viper"})
        page.wait_for("sniperPage.console('get %s text').trim() === 'Viper'" % field, 10, "the name typed")
        check(page.game("text %s/Label" % field) == "Viper_", "the field shows %r" % page.game("text %s/Label" % field))
        page.send("Input.insertText", {"text": " of the north ridge"})  # past the field's 16 characters
        page.wait_for("sniperPage.console('get %s text').trim() === 'Viper of the nor'" % field, 10,
                      "the name kept to its limit")
        for kind in ("keyDown", "keyUp"):
            page.send("Input.dispatchKeyEvent", {"type": kind, "key": "Enter", "code": "Enter",
                                                 "windowsVirtualKeyCode": 13})
        page.wait_for("sniperPage.console('pref name').trim() === 'Viper of the nor'", 10, "the name stored on Enter")
        page.wait_for("document.activeElement.tagName !== 'INPUT'", 10, "the keyboard closed")
        check(page.game("text %s/Label" % field) == "Viper of the nor", "after Enter the field shows %r" %
              page.game("text %s/Label" % field))
        # Tapped again, the keyboard comes back; a tap beside the field puts it away.
        game.tap(x + w / 2, y + h / 2)
        check(page.evaluate("document.activeElement.tagName") == "INPUT", "NAME tapped again opened no keyboard")
        tx, ty, tw, th = game.css_rect("/Canvas/Settings/Box/Title")
        game.tap(tx + tw / 2, ty + th / 2)
        check(page.evaluate("document.activeElement.tagName") != "INPUT", "a tap beside NAME left the keyboard up")


def phone_safe_area(args):
    """A phone with a notch at the side and a home bar below (safe area insets 47, 47 and 21
    pixels): the game keeps to the safe area, so every button of the menu and of the mission
    lies where a finger reaches it, and a tap on the pause button pauses."""
    left, right, bottom = 47, 47, 21
    with Phone(args.site) as game:
        page = game.page
        check = wt.check
        page.send("Emulation.setSafeAreaInsetsOverride", {"insets": {"left": left, "right": right, "top": 0,
                                                                     "bottom": bottom}})
        width, height = PHONE[0] - left - right, PHONE[1] - bottom
        page.wait_for("canvas.width === %d && canvas.height === %d" % (width * 2, height * 2), 30,
                      "the canvas keeping to the safe area")
        game.frames_run_past(2)
        safe = (left, 0, PHONE[0] - right, PHONE[1] - bottom)
        outside = []

        def within(root):
            for path in game.buttons(root):
                x, y, w, h = game.css_rect(path)
                if x < safe[0] - 0.5 or y < safe[1] - 0.5 or x + w > safe[2] + 0.5 or y + h > safe[3] + 0.5:
                    outside.append("%s at %.0f, %.0f to %.0f, %.0f" % (path, x, y, x + w, y + h))

        game.run(wt.SETTLED + ["load MainMenu"] + wt.TO_HOME + ["frames 10"])
        within("/Canvas/Home")
        game.run(wt.mission_lines(20))
        within("/HudCanvas/Controls")
        check(not outside, "outside the safe area %s:\n  %s" % (safe, "\n  ".join(outside)))
        x, y, w, h = game.css_rect("/HudCanvas/Controls/PauseButton")
        game.tap(x + w / 2, y + h / 2)
        game.frames_run_past(3)
        check(page.game("active /ScreenCanvas/Pause") == "true", "a tap on the pause button did not pause")


def phone_ending(args):
    """The menu's EXIT and YES tapped end the game cleanly: the page says the game has ended
    and offers to play again, with no error on the way. A frame of the game that throws
    stops its loop: the page says the game stopped instead of showing a frozen picture."""
    with Phone(args.site) as game:
        page = game.page
        check = wt.check
        game.run(wt.SETTLED + ["load MainMenu"] + wt.TO_HOME + ["frames 10"])
        for button in ("/Canvas/Home/Exit", "/Canvas/Exit/Box/Yes"):
            game.frames_shown(2)
            x, y, w, h = game.css_rect(button)
            game.tap(x + w / 2, y + h / 2)
            game.frames_shown(3)
        problem = page.wait_for("sniperPage.problem", 10, "the page's word that the game has ended")
        check(problem.startswith("The game has ended"), "after EXIT the page says %r" % problem)
        thrown = [line for line in page.console if line.startswith("exception")]
        check(not thrown, "the game threw on its way out: %s" % thrown)
    with Phone(args.site) as game:
        page = game.page
        # The text box's state, which the game reads every frame, taken away.
        page.evaluate("Module.sniperTextEntry = null")
        problem = page.wait_for("sniperPage.problem", 10, "the page's word that the game stopped")
        wt.check(problem.startswith("The game stopped"), "after a frame threw the page says %r" % problem)
        wt.check(page.evaluate("!document.getElementById('problem-action').hidden"), "no reload button")


def phone_hidden(args):
    """A phone locked or switched to another app hides the page: the game's sound, which the
    browser's audio thread mixes on its own, is silenced while hidden and plays again once the
    page is shown (the page's visibility is set as the browser sets it)."""
    with Phone(args.site) as game:
        page = game.page
        x, y = PHONE[0] / 2, PHONE[1] / 2
        game.tap(x, y)  # sound starts on the first touch
        page.wait_for("sniperPage.audioContexts.length && sniperPage.audioContexts.every(c => c.state === 'running')",
                      30, "sound after the first touch")
        page.evaluate("window.pageShown = 'hidden'; Object.defineProperty(document, 'visibilityState', "
                      "{configurable: true, get: () => window.pageShown}); "
                      "document.dispatchEvent(new Event('visibilitychange'))")
        page.wait_for("sniperPage.audioContexts.every(c => c.state === 'suspended')", 10, "silence while hidden")
        page.evaluate("window.pageShown = 'visible'; document.dispatchEvent(new Event('visibilitychange'))")
        page.wait_for("sniperPage.audioContexts.every(c => c.state === 'running')", 10, "the sound back when shown")


CASES = {"phone-corners": phone_corners, "phone-hidden": phone_hidden, "phone-turn": phone_turn, "phone-name": phone_name,
         "phone-safe-area": phone_safe_area, "phone-ending": phone_ending}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--site", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "sniper-web-pictures"))
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "index.html")):
        print("phone_test: no web build at %s" % args.site, file=sys.stderr)
        return 1
    try:
        CASES[args.case](args)
    except (wt.Failure, pd.PageError) as e:
        print("phone_test %s: FAILED: %s" % (args.case, e), file=sys.stderr)
        return 1
    print("phone_test %s: passed" % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
