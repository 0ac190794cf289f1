"""The built game in a real window under an X server of its own, driven as a
person drives it: xdotool moves the X pointer, presses its buttons, turns
the wheel and types keys, and SDL reads them as it reads a player's. What the
game does is read back through its console socket (--console-socket) and
from grabs of the screen.

Every wait polls the game's own state with a bound in seconds of wall time,
so a loaded machine makes a run slower, never wrong."""

import os
import select
import shutil
import socket
import subprocess
import tempfile
import time

SKIP = 77  # the exit status ctest is told means "skipped"

# How long any one thing may take on a slow, loaded machine before the run fails.
START_SECONDS = 60
WAIT_SECONDS = 30


class Skipped(Exception):
    """The machine lacks what the run needs; the message says what."""


class GameError(Exception):
    """The game did not do what the walk expected."""


def missing_tools():
    return [t for t in ("Xvfb", "xdotool", "convert", "import") if shutil.which(t) is None]


class XServer:
    """An Xvfb of our own: it picks a free display number itself (-displayfd),
    so runs beside other engineers' servers never collide."""

    def __init__(self, width, height, log):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + START_SECONDS
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            if not ready or self.proc.poll() is not None:
                os.close(read_end)
                self.stop()
                raise Skipped("Xvfb did not start (see the log)")
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


class Reply:
    def __init__(self, ok, values, failures):
        self.ok, self.values, self.failures = ok, values, failures


class WindowedGame:
    """One run of the game in a window: its own X server, profile and socket,
    all in a private folder that goes when the run ends."""

    def __init__(self, sniper, work, width=1280, height=720, display=(1600, 900), extra_args=(), env=None):
        self.work = work
        os.makedirs(work, exist_ok=True)
        # Only this run's grabs, so none is mistaken for what this run saw.
        for name in os.listdir(work):
            if name.endswith(".png"):
                os.remove(os.path.join(work, name))
        self.private = tempfile.mkdtemp(prefix="sniper-window-")  # mode 0700: the socket's folder
        self.log = open(os.path.join(work, "run.log"), "w")
        self.x = self.game = self.conn = None
        self.pointer = None
        self.grabs = 0
        try:
            # A display bigger than the window, so that fullscreen shows.
            self.display = display
            self.x = XServer(display[0], display[1], self.log)
            # The desktop's opener is a stand-in that notes what it was asked to open.
            self.opened = os.path.join(self.private, "opened.txt")
            bin_dir = os.path.join(self.private, "bin")
            os.mkdir(bin_dir)
            opener = os.path.join(bin_dir, "xdg-open")
            with open(opener, "w") as f:
                f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.opened}"\n')
            os.chmod(opener, 0o700)
            self.env = dict(os.environ, DISPLAY=self.x.display, SDL_AUDIODRIVER="dummy")
            self.env.update(env or {})  # a run may name its own sound driver
            self.env["PATH"] = bin_dir + os.pathsep + self.env.get("PATH", "")
            self.env.pop("SDL_VIDEODRIVER", None)
            socket_path = os.path.join(self.private, "console")
            self.game = subprocess.Popen(
                [sniper, "--profile", os.path.join(self.private, "profile.db"), "--console-socket", socket_path,
                 "--width", str(width), "--height", str(height), *extra_args],
                env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
            self.conn = self._connect(socket_path)
            self.reader = self.conn.makefile("r", encoding="utf-8")
            self.window = self._window()
        except BaseException:
            self.close()
            raise

    # --- the console side channel -------------------------------------------------

    def _connect(self, path):
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            if self.game.poll() is not None:
                raise GameError(f"the game ended at start with status {self.game.returncode} (see run.log)")
            if os.path.exists(path):
                conn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                conn.settimeout(START_SECONDS)
                try:
                    conn.connect(path)
                    return conn
                except OSError:
                    conn.close()
            time.sleep(0.05)
        raise GameError("the game's console socket never appeared")

    def send(self, line):
        self.conn.sendall((line + "\n").encode())
        values, failures = [], []
        while True:
            answer = self.reader.readline()
            if not answer:
                raise GameError(f"the game closed the console while answering {line!r} (see run.log)")
            answer = answer.rstrip("\n")
            if answer in ("ok", "failed"):
                return Reply(answer == "ok", values, failures)
            (values if answer.startswith("= ") else failures).append(answer[2:])

    def run(self, line):
        """A command that must succeed; its printed lines."""
        reply = self.send(line)
        if not reply.ok:
            raise GameError("\n".join(reply.failures))
        return reply.values

    def value(self, reading):
        values = self.run(reading)
        if len(values) != 1:
            raise GameError(f"{reading!r} printed {values!r}")
        return values[0]

    def numbers(self, reading):
        return [float(v) for v in self.value(reading).split()]

    def frames(self, n=1):
        self.run(f"frames {n}")

    def poll(self, look, holds, what, seconds=WAIT_SECONDS):
        """Looks, a frame at a time, until holds(what was seen); what was seen last."""
        deadline = time.monotonic() + seconds
        while True:
            seen = look()
            if holds(seen):
                return seen
            if time.monotonic() > deadline:
                raise GameError(f"waited {seconds} s for {what}; last seen {seen!r}")
            self.frames(1)

    def wait_until(self, reading, holds, what, seconds=WAIT_SECONDS):
        """Polls a reading until holds(value); the value."""
        def look():
            reply = self.send(reading)
            return reply.values[0] if reply.ok and len(reply.values) == 1 else " / ".join(reply.failures)
        return self.poll(look, holds, f"{what} ({reading})", seconds)

    def wait_for(self, reading, expected, seconds=WAIT_SECONDS):
        return self.wait_until(reading, lambda v: v == expected, f"{reading} == {expected}", seconds)

    # --- the real X input -----------------------------------------------------------

    def _window(self):
        try:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Sniper$"],
                                 env=self.env, capture_output=True, text=True, timeout=START_SECONDS, check=True)
        except (subprocess.TimeoutExpired, subprocess.CalledProcessError) as e:
            raise GameError(f"no game window appeared on the X server: {e}")
        window = out.stdout.split()[0]
        # No window manager: the window has the keyboard only when given it.
        self.xdotool("windowfocus", "--sync", window)
        return window

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=WAIT_SECONDS)

    def move(self, x, y):
        at = (round(x), round(y))
        if at == self.pointer:
            return  # --sync would wait for ever for a move that does not happen
        self.xdotool("mousemove", "--window", self.window, "--sync", str(at[0]), str(at[1]))
        self.pointer = at

    def centre(self, widget):
        x, y, w, h = self.numbers(f"screen-rect {widget}")
        return x + w / 2, y + h / 2

    def click(self, widget):
        """A left click on the middle of a widget, a frame between press and release."""
        self.move(*self.centre(widget))
        self.xdotool("mousedown", "1")
        self.frames(2)
        self.xdotool("mouseup", "1")
        self.frames(2)

    def drag(self, start, delta, steps=8):
        """Holds the left button at start and moves by delta in even steps, a frame each."""
        x, y = start
        self.move(x, y)
        self.xdotool("mousedown", "1")
        self.frames(1)
        for i in range(1, steps + 1):
            self.move(x + delta[0] * i / steps, y + delta[1] * i / steps)
            self.frames(1)
        self.xdotool("mouseup", "1")
        self.frames(2)

    def wheel(self, notches):
        """Wheel notches over the pointer: positive turns it away from the player (up)."""
        button = "4" if notches > 0 else "5"
        for _ in range(abs(notches)):
            self.xdotool("click", button)
            self.frames(1)

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)
        self.frames(2)

    def opened_addresses(self):
        """What the game asked the desktop to open so far, one address a line."""
        try:
            with open(self.opened) as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    # --- screen grabs ---------------------------------------------------------------

    def grab(self, name):
        """The game's window as the X server shows it, a PNG in the work folder; its path."""
        self.grabs += 1
        path = os.path.join(self.work, f"{self.grabs:02d}-{name}.png")
        subprocess.run(["import", "-window", self.window, path], env=self.env, check=True, timeout=WAIT_SECONDS)
        return path

    def geometry(self):
        """The window's place and size on the X screen: x, y, width, height."""
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window], env=self.env,
                             capture_output=True, text=True, check=True, timeout=WAIT_SECONDS).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    @staticmethod
    def mean_colour(path, box):
        """The mean red, green and blue (0-255) of a grab inside box = (x, y, w, h)."""
        x, y, w, h = (round(v) for v in box)
        out = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-resize", "1x1!",
                              "-depth", "8", "rgb:-"], capture_output=True, check=True, timeout=WAIT_SECONDS).stdout
        if len(out) != 3:
            raise GameError(f"no colour read from {path} in {box}")
        return tuple(out)

    @staticmethod
    def difference(a, b, box):
        """Mean absolute difference (0-255) of two grabs inside box = (x, y, w, h)."""
        x, y, w, h = (round(v) for v in box)

        def pixels(path):
            return subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "gray:-"],
                                  capture_output=True, check=True, timeout=WAIT_SECONDS).stdout

        pa, pb = pixels(a), pixels(b)
        if not pa or len(pa) != len(pb):
            raise GameError(f"grabs {a} and {b} cannot be compared in {box}")
        return sum(abs(p - q) for p, q in zip(pa, pb)) / len(pa)

    # --- the end ----------------------------------------------------------------------

    def try_grab(self, name):
        """A grab for the record of a failure; nothing when even that fails."""
        try:
            return self.grab(name)
        except (OSError, subprocess.SubprocessError):
            return None

    def close(self):
        """Asks the game to quit; its exit status (killed after a bound), None when it never started."""
        status = None
        if self.game is not None:
            try:
                if self.conn is not None and self.game.poll() is None:
                    self.conn.sendall(b"quit\n")
            except OSError:
                pass
            try:
                status = self.game.wait(WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.game.kill()
                status = self.game.wait()
        if self.conn is not None:
            self.conn.close()
        if self.x is not None:
            self.x.stop()
        self.log.close()
        shutil.rmtree(self.private, ignore_errors=True)
        return status
