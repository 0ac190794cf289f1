/*
 * Stores the values carried between scenes and converts chosen settings to engine values.
 */
#include "profile/SessionState.h"

namespace game {

int SessionState::leveltoload = 0;
int SessionState::qualityLevel = 0;
float SessionState::sensitivity = 0.0f;
bool SessionState::connectionStatus = false;
bool SessionState::nextBool = false;

int SessionState::platformQuality(int chosen) {
  switch (chosen) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 4;
    default: return -1;
  }
}

float SessionState::renderScale(int storedPercent) {
  // Both ends count: 25 gives 0.25 and 100 gives 1.0, but 24 gives 0.
  return storedPercent >= 25 && storedPercent <= 100 ? float(storedPercent) / 100.0f : 0.0f;
}

}  // namespace game
