// The outside services a game component may reach, gathered so the engine can
// hand them out. The app and the tests decide which implementations sit here
// (see LocalServices); the engine owns none of them.
#pragma once

namespace platform {

class ProfileStore;
class Clock;
class Random;
class Analytics;
class Adverts;
class OsServices;
class WebClient;
class DebugLog;
class Config;
class AudioSystem;

struct Services {
  ProfileStore* profile = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  Analytics* analytics = nullptr;
  Adverts* adverts = nullptr;
  OsServices* os = nullptr;
  WebClient* web = nullptr;
  DebugLog* log = nullptr;
  Config* config = nullptr;
  AudioSystem* audio = nullptr;
};

}  // namespace platform
