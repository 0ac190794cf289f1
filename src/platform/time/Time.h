// The game clock of one engine: real and scaled frame time, the global time
// scale and the fixed physics step. Headless runs use a fixed real frame of
// 1/40 s, so every run is reproducible.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
  static constexpr float kHeadlessFrame = 1.0f / 40.0f;

  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;

  // Read-only for components; the engine sets them.
  float unscaledDeltaTime = 0.0f;
  float deltaTime = 0.0f;  // scaled; equals fixedDeltaTime inside a physics step
  double time = 0.0;       // scaled time since the engine started
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Settings the game asks of the device; recorded, and obeyed by the window.
struct AppSettings {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int qualityLevel = 0;
  // The 3D view's share of the window's resolution the player chose
  // (0.25..1); 0 leaves it to the renderer (the quality's own, kept in check
  // on large windows).
  float renderScale = 0.0f;
  bool screenNeverSleeps = false;
  bool quitRequested = false;
};

}  // namespace platform
