// While one lives, whatever is written to the process's standard error goes
// to /dev/null. Wraps the calls into SDL that make libraries print to stderr
// on their own (ALSA probing for a sound card, libwayland looking for its
// socket): the player gets the game's one-line verdict instead of a screen
// of library noise. The game writes nothing of its own while one lives.
// SNIPER_LIBRARY_NOISE=1 in the environment keeps the noise, for debugging.
// Depends on POSIX only.
#pragma once

namespace render {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace render
