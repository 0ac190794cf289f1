"""The game in a real window played with a game controller plugged in
through /dev/uinput: the d-pad and A through the first start's dialogs, B
asking before quitting and closing the question again, then in mission 1 the
right stick turning the view, the left shoulder zooming in and Start pausing
and resuming.

    controller.py SNIPER WORK    (exit 0 passed, 1 failed, 77 skipped)

Where /dev/uinput is missing (most containers) it skips and says so."""

import sys
import time

import virtual_pad as pad_codes
from virtual_pad import VirtualPad, unavailable
from windowed_game import SKIP, WAIT_SECONDS, GameError, Skipped, WindowedGame, missing_tools

TARGET_BODY = "/Missions/Mission1/Target/Body"


def tap(game, pad, code):
    pad.button(code, True)
    game.frames(2)
    pad.button(code, False)
    game.frames(2)


def press_through(game, pad, dialog):
    """D-pad down shows the focus, A presses it: the dialog's one button.
    Repeated until the dialog goes, since SDL may take a moment to open the pad."""
    deadline = time.monotonic() + WAIT_SECONDS
    while game.value(f"active {dialog}") == "true":
        if time.monotonic() > deadline:
            raise GameError(f"the controller's d-pad and A never pressed the button of {dialog}")
        pad.axis(pad_codes.ABS_HAT0Y, 1)
        game.frames(2)
        pad.axis(pad_codes.ABS_HAT0Y, 0)
        game.frames(2)
        tap(game, pad, pad_codes.BTN_A)
        game.frames(10)


def walk(game, pad):
    print("-- the d-pad and A through the version notice, the gift and its reward", flush=True)
    game.wait_for("scene", "0 MainMenu")
    if game.value("active /Canvas/Version") == "true":
        press_through(game, pad, "/Canvas/Version")
    press_through(game, pad, "/Canvas/Welcome")
    game.wait_for("pref init", "1")
    game.wait_for("interactable /Canvas/Reward/Box/Ok", "true")
    press_through(game, pad, "/Canvas/Reward")
    game.grab("controller-home")

    print("-- B asks before quitting, B again says no", flush=True)
    tap(game, pad, pad_codes.BTN_B)
    game.wait_for("active /Canvas/Exit", "true")
    tap(game, pad, pad_codes.BTN_B)
    game.wait_for("active /Canvas/Exit", "false")

    print("-- mission 1: the right stick turns the view, LB zooms in, Start pauses and resumes", flush=True)
    game.run("pref currentmission = 1")
    game.run("load Mission")
    game.wait_for("active /Missions/Mission1", "true")
    game.frames(5)
    before = game.numbers(f"screen-point {TARGET_BODY} 0 0.76 0")
    pad.axis(pad_codes.ABS_RX, 24000)
    game.frames(10)
    pad.axis(pad_codes.ABS_RX, 0)
    game.frames(2)
    after = game.numbers(f"screen-point {TARGET_BODY} 0 0.76 0")
    if not after[0] < before[0] - 20:
        raise GameError(f"the right stick pushed right did not turn the view right: {before} -> {after}")
    fov = float(game.value("get /HudCanvas/Controls/Zoom value"))
    for _ in range(3):
        tap(game, pad, pad_codes.BTN_TL)
    game.wait_until("get /HudCanvas/Controls/Zoom value", lambda v: float(v) < fov, "LB to zoom in")
    game.wait_for("active /HudCanvas/Scope/ScopeOverlay", "true")
    game.grab("controller-scope")
    tap(game, pad, pad_codes.BTN_START)
    game.wait_for("timescale", "0")
    game.wait_for("active /ScreenCanvas/Pause", "true")
    tap(game, pad, pad_codes.BTN_START)
    game.wait_for("timescale", "1")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    why = unavailable()
    if why:
        print(f"skipped: no virtual controller: {why}")
        return SKIP
    missing = missing_tools()
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/packages.txt lists them)")
        return SKIP
    try:
        pad = VirtualPad()
    except OSError as e:
        print(f"skipped: /dev/uinput would not make a controller: {e}")
        return SKIP
    if pad.event_node() is None:
        pad.close()
        print("skipped: the virtual controller got no readable /dev/input node here, so SDL cannot open it")
        return SKIP
    work = sys.argv[2]
    failure = None
    try:
        # Without a udev daemon (containers) SDL finds the pad by watching /dev/input itself.
        game = WindowedGame(sys.argv[1], work, env={"SDL_JOYSTICK_DISABLE_UDEV": "1"})
    except Skipped as e:
        pad.close()
        print(f"skipped: {e}")
        return SKIP
    except GameError as e:
        pad.close()
        print(f"FAILED at start: {e}\n(see {work}/run.log)", file=sys.stderr)
        return 1
    try:
        walk(game, pad)
    except GameError as e:
        failure = str(e)
        game.try_grab("failed")
    finally:
        status = game.close()
        pad.close()
    if failure is None and status != 0:
        failure = f"the game ended with status {status}"
    if failure:
        print(f"FAILED: {failure}\n(the screen grabs and run.log are in {work})", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
