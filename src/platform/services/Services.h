// The outside services a game component may reach, gathered so the engine can
// hand them out. The app and the tests decide which implementations sit here
// (see LocalServices); the engine owns none of them.
//
// Analytics, adverts, the OS, the web, the debug log and the configuration
// are never null: an empty slot holds the null service (events dropped, no
// advert ever ready, no address opened, no page answering, lines discarded,
// every key absent), so a component calls them without asking first. The
// profile, the clock, the random numbers and the audio stay plain pointers:
// what a component does without them is its own rule.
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

// The null service of each type a ServiceSlot holds, defined beside the type.
template <class T>
T& nullService();
template <>
Analytics& nullService<Analytics>();
template <>
Adverts& nullService<Adverts>();
template <>
OsServices& nullService<OsServices>();
template <>
WebClient& nullService<WebClient>();
template <>
DebugLog& nullService<DebugLog>();
template <>
Config& nullService<Config>();

// A service pointer that is never null: given nullptr, it holds nullService<T>().
template <class T>
class ServiceSlot {
 public:
  ServiceSlot() : service_(&nullService<T>()) {}
  ServiceSlot(T* service) : service_(service ? service : &nullService<T>()) {}
  ServiceSlot& operator=(T* service) {
    service_ = service ? service : &nullService<T>();
    return *this;
  }
  T* operator->() const { return service_; }
  T& operator*() const { return *service_; }
  operator T*() const { return service_; }
  T* get() const { return service_; }
  bool isNull() const { return service_ == &nullService<T>(); }

 private:
  T* service_;
};

struct Services {
  ProfileStore* profile = nullptr;
  Clock* clock = nullptr;
  Random* random = nullptr;
  ServiceSlot<Analytics> analytics;
  ServiceSlot<Adverts> adverts;
  ServiceSlot<OsServices> os;
  ServiceSlot<WebClient> web;
  ServiceSlot<DebugLog> log;
  ServiceSlot<Config> config;
  AudioSystem* audio = nullptr;
};

}  // namespace platform
