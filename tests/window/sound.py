"""The game's sound as a desktop's sound card gets it: the game in a window
with SDL's disk audio driver, which writes what the device would play into a
file (SDL_DISKAUDIOFILE, stereo 32-bit floats as the game asks for them) at
the pace a sound card takes it. In mission 1 with its music stopped the
file stays silent; the key A fires, and the shot is in what follows.

    sound.py SNIPER WORK    (exit 0 passed, 1 failed, 77 skipped)"""

import array
import os
import sys

from windowed_game import SKIP, GameError, Skipped, WindowedGame, missing_tools

BLOCK = 1024 * 2 * 4  # the game's device: 1024 frames of two floats
QUIET, LOUD = 1e-3, 0.3


class Recording:
    """The disk driver's file, read as it grows."""

    def __init__(self, path):
        self.path = path

    def size(self):
        try:
            return os.path.getsize(self.path)
        except FileNotFoundError:
            return 0

    def peak(self, start):
        """The loudest sample written since byte start."""
        with open(self.path, "rb") as f:
            f.seek(start - start % 8)  # a whole frame: a write may be caught half done
            data = f.read()
        samples = array.array("f")
        samples.frombytes(data[:len(data) // 4 * 4])
        return max((abs(s) for s in samples), default=0.0)


def played(game, recording, blocks, what):
    """Runs frames until the device has taken blocks more of sound; where they start."""
    start = recording.size()
    game.poll(recording.size, lambda size: size >= start + blocks * BLOCK, what)
    return start


def listen(game, recording):
    game.poll(recording.size, lambda size: size > 0, "the sound device's first sound (SDL_AUDIODRIVER=disk)")
    for line in ("pref init = 1", "pref versioncheck = 1", "pref currentmission = 1", "load Mission", "frames 3",
                 "slider /HudCanvas/Controls/Zoom 20", "seconds 1", "call /Audio/CalmMusic Stop", "frames 2"):
        game.run(line)
    played(game, recording, 4, "what was mixed before the music stopped to play out")
    start = played(game, recording, 20, "twenty blocks of sound")
    before = recording.peak(start)
    if before >= QUIET:
        raise GameError(f"before the shot the game played sound as loud as {before:.4f}")
    game.run("log audio")
    start = recording.size()
    game.key("a")
    heard = game.poll(lambda: recording.peak(start), lambda peak: peak > LOUD, "the shot's sound")
    shots = " ".join(game.run("log audio"))
    if "rifleshot" not in shots:
        raise GameError(f"what was heard ({heard:.2f}) was not the shot: {shots!r}")
    print(f"silent before the shot (loudest {before:.4f}), the shot heard (loudest {heard:.2f})", flush=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools()
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (scripts/packages.txt lists them)")
        return SKIP
    work = sys.argv[2]
    os.makedirs(work, exist_ok=True)
    recording = Recording(os.path.join(work, "sound.raw"))
    if os.path.exists(recording.path):
        os.remove(recording.path)
    try:
        game = WindowedGame(sys.argv[1], work, env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": recording.path})
    except Skipped as e:
        print(f"skipped: {e}")
        return SKIP
    except GameError as e:
        print(f"FAILED at start: {e}\n(see {work}/run.log)", file=sys.stderr)
        return 1
    failure = None
    try:
        listen(game, recording)
    except GameError as e:
        failure = str(e)
    finally:
        status = game.close()
        if os.path.exists(recording.path):
            os.remove(recording.path)  # some hundreds of kilobytes a second of play
    if failure is None and status != 0:
        failure = f"the game ended with status {status}"
    if failure:
        print(f"FAILED: {failure}\n(run.log is in {work})", file=sys.stderr)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
