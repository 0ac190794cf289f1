"""A first session played with a real mouse and keyboard in a real window:
the first start, the welcome gift, the links offline, PLAY and START,
mission 1 aimed from the hip, zoomed in with the wheel, aimed through the
scope, fired, the bullet camera, the mission complete screen and on to the
board; then Escape on the board, on the menu and in its quit dialog, the
links online, and in mission 2 Escape to pause and resume, the right button
held to look through the scope, the zoom slider and the pause button
clicked, F11 in and out of fullscreen and the window made smaller.

    walk.py SNIPER WORK    (exit 0 passed, 1 failed, 77 skipped)

The grabs of the screen stay in WORK for a person to look at."""

import math
import sys
import time

from windowed_game import SKIP, GameError, Skipped, WindowedGame, missing_tools

TARGET = "/Missions/Mission1/Target"
CROSSHAIR = "/HudCanvas/Crosshair"
SCOPE = "/HudCanvas/Scope/ScopeOverlay"
# Where drags start: the middle of the view, clear of every button and slider
# for drags of up to kMaxDrag pixels each way.
VIEW_MIDDLE = (640, 430)
MAX_DRAG = 300
# Close enough: the body's collider is some 20 pixels wide from the hip.
AIMED_PIXELS = 3


STARTED = time.monotonic()


def step(name):
    print(f"-- {time.monotonic() - STARTED:5.1f} s  {name}", flush=True)


def aim_point(game, part):
    """Where a part of the target (its collider's centre) is on the screen."""
    centre = game.value(f"get {TARGET}/{part} center").strip("()").replace(",", " ")
    return game.numbers(f"screen-point {TARGET}/{part} {centre}")


def aim(game, part, offset=(0.0, 0.0), gain=(1.0, 1.0), tries=8):
    """Drags the view, as a player does, until the crosshair sits `offset`
    pixels from the part. Each drag is sized by the picture's move per mouse
    pixel seen on the drag before (the target walks meanwhile); that figure
    is returned, per axis."""
    cross = game.centre(CROSSHAIR)
    gain = list(gain)
    for _ in range(tries):
        before = aim_point(game, part)
        error = [before[i] - cross[i] - offset[i] for i in range(2)]
        if math.hypot(*error) <= AIMED_PIXELS:
            return gain
        drag = [max(-MAX_DRAG, min(MAX_DRAG, error[i] / gain[i])) for i in range(2)]
        start = (VIEW_MIDDLE[0] - drag[0] / 2, VIEW_MIDDLE[1] - drag[1] / 2)
        game.drag(start, drag)
        after = aim_point(game, part)
        for i in range(2):
            if abs(drag[i]) >= 20:
                # The picture moves against the drag: dragging right turns the view right.
                gain[i] = max(0.1, (before[i] - after[i]) / drag[i])
    raise GameError(f"the crosshair never came within {AIMED_PIXELS} px of the {part}: "
                    f"{aim_point(game, part)} against {cross}")


def picture_gain(game, part, pixels=60):
    """How far the picture moves per mouse pixel, each way: a drag right, one
    down, then back to where the view was. The target stands still meanwhile."""
    gain = []
    for drag in ((pixels, 0), (0, pixels)):
        axis = 0 if drag[0] else 1
        before = aim_point(game, part)
        game.drag((VIEW_MIDDLE[0] - drag[0] / 2, VIEW_MIDDLE[1] - drag[1] / 2), drag)
        gain.append((before[axis] - aim_point(game, part)[axis]) / pixels)
    game.drag((VIEW_MIDDLE[0] + pixels / 2, VIEW_MIDDLE[1] + pixels / 2), (-pixels, -pixels))
    return gain


def first_start(game):
    step("first start: the version notice and the welcome gift")
    # The internet check answers as on a machine without a network, wherever the walk runs.
    game.run("online false")
    game.wait_for("scene", "0 MainMenu")
    if game.value("active /Canvas/Version") == "true":
        game.click("/Canvas/Version/Box/Continue")
        game.wait_for("active /Canvas/Version", "false")
    game.wait_for("active /Canvas/Welcome", "true")
    game.grab("welcome")
    game.click("/Canvas/Welcome/Box/Claim")
    game.wait_for("pref init", "1")
    game.wait_for("active /Canvas/Reward/Box/Ok", "true")
    game.wait_for("interactable /Canvas/Reward/Box/Ok", "true")
    if game.value("pref cash") != "500" or game.value("pref gold") != "5":
        raise GameError("the welcome gift did not pay 500 cash and 5 gold")
    game.click("/Canvas/Reward/Box/Ok")
    game.wait_for("active /Canvas/Reward", "false")

    step("offline, PRIVACY says there is no internet and opens nothing")
    game.click("/Canvas/Home/Links/Privacy")
    game.wait_for("active /Canvas/NoInternet", "true")
    game.frames(15)
    game.grab("no-internet")
    game.click("/Canvas/NoInternet/Box/Ok")
    game.wait_for("active /Canvas/NoInternet", "false")
    if game.opened_addresses():
        raise GameError(f"offline, the game still opened {game.opened_addresses()}")


def start_mission(game, number):
    step(f"PLAY, then START on mission {number}")
    game.click("/Canvas/Home/Buttons/Play")
    game.wait_for("active /Canvas/Board", "true")
    game.wait_for("pref currentmission", str(number))
    game.grab(f"board-{number}")
    game.click("/Canvas/Board/Start")
    game.wait_for("scene", "2 Mission")
    game.wait_for(f"active /Missions/Mission{number}", "true")
    game.frames(5)


def mission_one(game):
    step("from the hip: the crosshair onto the target, then a little left of it")
    hip_gain = aim(game, "Body")
    game.wait_for("ray", f"{TARGET}/Body body", seconds=5)
    game.grab("hip-on-target")
    # Off the target again, so the scope has to find it. (The rifle's own
    # "in sight" flag keeps its last target while the ray is on scenery, so
    # the ray itself is read.)
    aim(game, "Body", offset=(40, 0), gain=hip_gain)
    game.wait_until("ray", lambda v: not v.startswith(TARGET), "the ray to leave the target", seconds=5)
    game.grab("hip-beside-target")

    step("the wheel zooms in and the scope goes up")
    game.move(*VIEW_MIDDLE)
    fov_before = float(game.value("get /Player/MainCamera/ScopeCamera fieldOfView"))
    game.wheel(6)
    game.wait_for(f"active {SCOPE}", "true")
    fov = float(game.value("get /Player/MainCamera/ScopeCamera fieldOfView"))
    if not fov < fov_before:
        raise GameError(f"the wheel did not narrow the view ({fov_before} -> {fov})")
    game.frames(10)
    scoped = game.grab("scoped-beside-target")

    step("through the scope the mouse puts the crosshair on the target")
    scope_gain = picture_gain(game, "Body")
    print(f"   picture pixels per mouse pixel: from the hip {hip_gain[0]:.2f} x {hip_gain[1]:.2f}, "
          f"through the scope {scope_gain[0]:.2f} x {scope_gain[1]:.2f} at a {fov:g} degree view", flush=True)
    if not all(0.75 <= g <= 1.33 for g in scope_gain):
        raise GameError(f"through the scope a mouse pixel moves the picture {scope_gain} pixels, not about one")
    aim(game, "Body", gain=scope_gain)
    game.frames(2)
    on_target = game.grab("scoped-on-target")
    # The picture inside the scope moved under the drags.
    moved = WindowedGame.difference(scoped, on_target, (440, 160, 400, 400))
    print(f"   the scope's picture changed by {moved:.1f}/255 on average", flush=True)
    if moved < 3:
        raise GameError(f"the scoped picture did not move under the mouse ({moved:.1f}/255)")
    game.wait_for("ray", f"{TARGET}/Body body", seconds=5)

    step("FIRE: the bullet camera follows the bullet; Space takes it to the close approach")
    game.click("/HudCanvas/Controls/FireButton")
    game.wait_for("count Action_Bullet", "1")
    game.frames(10)
    game.grab("bullet-camera")
    far = float(game.value("get @Action_Bullet distance"))
    game.key("space")
    game.frames(5)
    game.grab("bullet-camera-skipped")
    near = float(game.value("get @Action_Bullet distance")) if game.value("count Action_Bullet") == "1" else 0.0
    print(f"   Space took the bullet from {far:.1f} to {near:.1f} units from the target", flush=True)
    if not (far > 10 and near <= 5):
        raise GameError(f"Space did not take the bullet to its close approach ({far:.1f} -> {near:.1f} units)")

    step("the target falls and the mission is complete")
    game.wait_for("active /ScreenCanvas/Complete", "true", seconds=90)
    game.wait_for("interactable /ScreenCanvas/Complete/Box/NextButton", "true")
    game.grab("complete")
    if game.value("pref nextmission") != "2":
        raise GameError("winning mission 1 did not unlock mission 2")
    # The menu checks the internet as it starts: online from here until the links are tried.
    game.run("online true")
    game.click("/ScreenCanvas/Complete/Box/NextButton")
    game.wait_for("scene", "0 MainMenu")
    game.wait_for("active /Canvas/Board", "true")
    game.grab("board-after-mission-1")


def back_and_pause(game):
    step("Escape on the board goes back to the menu; on the menu it asks before quitting")
    game.key("Escape")
    game.wait_for("active /Canvas/Board", "false")
    game.wait_for("active /Canvas/Home", "true")
    game.key("Escape")
    game.wait_for("active /Canvas/Exit", "true")
    game.frames(15)  # its quarter of a second of fading in
    game.grab("quit-dialog")
    game.key("Escape")
    game.wait_for("active /Canvas/Exit", "false")

    step("online, RATE US and SHARE hand their addresses to the desktop's opener")
    game.click("/Canvas/Home/Links/Rate")
    game.poll(game.opened_addresses, lambda a: any(x.startswith("https://") for x in a), "RATE US to open a page")
    game.click("/Canvas/Home/Links/Share")
    game.poll(game.opened_addresses, lambda a: any(x.startswith("mailto:") for x in a), "SHARE to open a mail")
    print(f"   opened: {game.opened_addresses()}", flush=True)
    game.run("online false")

    start_mission(game, 2)
    step("in mission 2 Escape pauses the game and Escape again resumes it")
    game.key("Escape")
    game.wait_for("active /ScreenCanvas/Pause", "true")
    game.wait_for("timescale", "0")
    game.frames(15)
    game.grab("paused")
    game.key("Escape")
    game.wait_for("active /ScreenCanvas/Pause", "false")
    game.wait_for("timescale", "1")

    step("the right button held raises the scope and the mouse aims without a press")
    game.move(*VIEW_MIDDLE)
    game.xdotool("mousedown", "3")
    game.wait_for(f"active {SCOPE}", "true")
    game.frames(10)
    raised = game.grab("right-button-scope")
    for _ in range(5):
        game.xdotool("mousemove_relative", "--", "12", "8")
        game.frames(1)
    game.frames(4)
    turned = game.grab("right-button-turned")
    game.xdotool("mouseup", "3")
    game.wait_for(f"active {SCOPE}", "false")
    moved = WindowedGame.difference(raised, turned, (440, 160, 400, 400))
    print(f"   with the right button held, the scope's picture changed by {moved:.1f}/255", flush=True)
    if moved < 3:
        raise GameError(f"moving the mouse with the right button held did not turn the scoped view ({moved:.1f}/255)")


def slider_and_pause_button(game):
    step("the zoom slider follows the mouse; the pause button and RESUME take clicks")
    zoom = "/HudCanvas/Controls/Zoom"
    x, y, w, h = game.numbers(f"screen-rect {zoom}")
    low, high = float(game.value(f"get {zoom} minValue")), float(game.value(f"get {zoom} maxValue"))
    # Zoomed out, the handle sits at the bottom; half way up the track is half way along the range.
    game.drag((x + w / 2, y + h - 4), (0, -(h - 8) / 2))
    value = float(game.value(f"get {zoom} value"))
    middle = (low + high) / 2
    if abs(value - middle) > (high - low) * 0.15:
        raise GameError(f"a drag half way up the zoom slider set {value}, not about {middle}")
    game.wait_for(f"active {SCOPE}", "true")
    game.frames(10)
    game.grab("slider-half-way")
    game.drag((x + w / 2, y + h / 2), (0, h / 2 + 20))
    game.wait_until(f"get {zoom} value", lambda v: float(v) == high, f"the zoom slider back at {high:g}")
    game.wait_for(f"active {SCOPE}", "false")

    game.click("/HudCanvas/Controls/PauseButton")
    game.wait_for("active /ScreenCanvas/Pause", "true")
    game.wait_for("timescale", "0")
    game.frames(15)
    game.click("/ScreenCanvas/Pause/Box/ResumeButton")
    game.wait_for("timescale", "1")
    game.wait_for("active /ScreenCanvas/Pause", "false")


def fullscreen(game):
    step("F11 fills the display with no window manager, and F11 again gives the window back")
    window = game.geometry()
    game.key("F11")
    full = (0, 0, *game.display)
    game.poll(game.geometry, lambda g: g == full, f"the window to cover the display {full}")
    fire = "/HudCanvas/Controls/FireButton"
    # The game lays out for the window it really has: FIRE stays in its lower right corner.
    def right_edge(rect):
        x, _, w, _ = (float(v) for v in rect.split())
        return x + w

    game.wait_until(f"screen-rect {fire}", lambda r: right_edge(r) > 0.9 * full[2], "the HUD laid out for the display")
    x, y, w, h = game.numbers(f"screen-rect {fire}")
    if x + w > full[2] or y + h > full[3]:
        raise GameError(f"FIRE at {x, y, w, h} lies outside the {full[2]}x{full[3]} display")
    game.frames(5)
    picture = game.grab("fullscreen")
    red, green, blue = WindowedGame.mean_colour(picture, (x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.4))
    if not red > green + 60:
        raise GameError(f"FIRE is not on the fullscreen picture (its middle is {red, green, blue})")
    game.key("F11")
    game.poll(game.geometry, lambda g: g[2:] == window[2:], f"the window to be {window[2]}x{window[3]} again")

    step("the window made smaller: the game lays out for its new size")
    game.xdotool("windowsize", game.window, "1024", "576")
    game.poll(game.geometry, lambda g: g[2:] == (1024, 576), "the window to be 1024x576")
    game.wait_until(f"screen-rect {fire}", lambda r: 0.9 * 1024 < right_edge(r) <= 1024, "FIRE in the smaller corner")
    game.frames(5)
    small = game.grab("smaller-window")
    x, y, w, h = game.numbers(f"screen-rect {fire}")
    red, green, blue = WindowedGame.mean_colour(small, (x + w * 0.3, y + h * 0.3, w * 0.4, h * 0.4))
    if not red > green + 60:
        raise GameError(f"FIRE is not where the smaller window shows it (its middle is {red, green, blue})")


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
        game = WindowedGame(sys.argv[1], work)
    except Skipped as e:
        print(f"skipped: {e}")
        return SKIP
    except GameError as e:
        print(f"FAILED at start: {e}\n(see {work}/run.log)", file=sys.stderr)
        return 1
    failure = None
    try:
        first_start(game)
        start_mission(game, 1)
        mission_one(game)
        back_and_pause(game)
        slider_and_pause_button(game)
        fullscreen(game)
    except GameError as e:
        failure = str(e)
        game.try_grab("failed")
    finally:
        status = game.close()
    if failure is None and status != 0:
        failure = f"the game ended with status {status}"
    if failure:
        print(f"FAILED: {failure}\n(the screen grabs and run.log are in {work})", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
