"""A window asked for larger than the screen (as a size remembered from a
bigger screen is) opens scaled down to fit it, keeping its shape, so the top
bar and the buttons along the bottom stay on the screen and answer a click:
an upright 1000 x 1600 window on a 1600 x 900 screen, clicked through
the first start to its settings.

    fit.py SNIPER WORK    (exit 0 passed, 1 failed, 77 skipped)"""

import os
import sys

from windowed_game import SKIP, GameError, Skipped, WindowedGame, missing_tools

WANTED = (1000, 1600)
SCREEN = (1600, 900)


def check(game):
    x, y, w, h = game.geometry()
    if not (0 <= x and 0 <= y and x + w <= SCREEN[0] and y + h <= SCREEN[1]):
        raise GameError(f"the window at {x},{y} {w}x{h} does not fit the {SCREEN[0]}x{SCREEN[1]} screen")
    if abs(w / h - WANTED[0] / WANTED[1]) > 0.01:
        raise GameError(f"the window is {w}x{h}, not the shape of {WANTED[0]}x{WANTED[1]}")
    game.run("online false")
    game.wait_for("scene", "0 MainMenu")
    # First start's dialogs, clicked away as a player does.
    if game.value("active /Canvas/Version") == "true":
        game.click("/Canvas/Version/Box/Continue")
        game.wait_for("active /Canvas/Version", "false")
    game.wait_for("active /Canvas/Welcome", "true")
    game.click("/Canvas/Welcome/Box/Claim")
    game.wait_for("interactable /Canvas/Reward/Box/Ok", "true")
    game.click("/Canvas/Reward/Box/Ok")
    game.wait_for("active /Canvas/Reward", "false")
    # The settings button on the right, and the link buttons along the bottom edge, inside the window.
    for widget in ("/Canvas/Home/Buttons/Settings", "/Canvas/Home/Links/Share"):
        bx, by, bw, bh = game.numbers(f"screen-rect {widget}")
        if not (0 <= bx and 0 <= by and bx + bw <= w and by + bh <= h):
            raise GameError(f"{widget} at {bx},{by} {bw}x{bh} is outside the {w}x{h} window")
    game.click("/Canvas/Home/Buttons/Settings")
    game.wait_for("active /Canvas/Settings", "true")
    game.frames(20)  # the panel's opening animation
    game.grab("settings-open")
    print(f"a {WANTED[0]}x{WANTED[1]} window opened as {w}x{h} at {x},{y}; its settings button answered", flush=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/packages.txt lists them)")
        return SKIP
    work = sys.argv[2]
    try:
        game = WindowedGame(sys.argv[1], work, width=WANTED[0], height=WANTED[1], display=SCREEN)
    except Skipped as e:
        print(f"skipped: {e}")
        return SKIP
    except GameError as e:
        print(f"FAILED at start: {e}\n(see {work}/run.log)", file=sys.stderr)
        return 1
    failure = None
    try:
        check(game)
    except GameError as e:
        failure = str(e)
        game.try_grab("failure")
    finally:
        status = game.close()
    if failure is None and status != 0:
        failure = f"the game ended with status {status}"
    if failure:
        print(f"FAILED: {failure}\n(run.log and the grabs are in {work})", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
