/*
 * Builds a playable game in dependency order: the data folder, the services configured from it,
 * then the engine they are attached to, and last the first scene. Problems that need not stop the
 * start are gathered as notices on the way.
 */
#include "app/GameSession.h"

#include <cstdlib>

#include "app/BackKey.h"
#include "app/DataPaths.h"
#include "profile/StoredMoment.h"

namespace app {

std::string GameSession::dataDirFor(const std::string& option) {
  return DataPaths::scenesFolder(option);
}

GameSession::GameSession(const SessionOptions& options) : dataDir_(dataDirFor(options.dataDir)) {
  LocalServicesOptions so;
  so.profilePath = options.profilePath;
  so.configPath = dataDir_ + "/config.json";
  so.launchApps = options.launchApps;
  so.openUrl = options.openUrl;
  so.profileMirror = options.profileMirror;
  services_ = std::make_unique<LocalServices>(so);
  // Without a stream of its own, the save watch keeps the stderr it starts with.
  if (options.messages) services_->saveWatch().setStream(options.messages);
  if (const std::string& n = services_->profile().notice(); !n.empty()) notices_.push_back(n);
  for (const std::string& value : services_->profile().unreadableValues()) notices_.push_back(value);
  for (const std::string& moment : game::StoredMoment::pastTheRange(services_->profile())) notices_.push_back(moment);
  if (std::string clips = services_->audio().loadClipTable(dataDir_); !clips.empty())
    notices_.push_back("sound lengths not read: " + clips);
  engine_ = std::make_unique<platform::Engine>(dataDir_);
  // Attaching comes before the scene loads, so the scene finds the services in place.
  services_->attach(*engine_);
  BackKey::attach(*engine_);
  if (options.loadFirstScene && engine_->sceneList().size() > 0) engine_->loadSceneNow(0);
}

GameSession::~GameSession() = default;

bool GameSession::saveBeforeExit(std::ostream& err) {
  platform::ProfileStore& profile = services_->profile();
  profile.commit();
  // Changes still pending after a commit mean that the store could not write them.
  if (!profile.hasPendingChanges()) return true;
  err << "sniper: progress is not saved: " << profile.lastError() << "\n";
  return false;
}

}  // namespace app
