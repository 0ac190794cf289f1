/*
 * Creates the local services and lends them to an engine as plain pointers, keeping ownership
 * here. After attach(), the end of each frame drives saving: commit, mirror, watch, then banner,
 * each step using what the one before it left.
 */
#include "app/LocalServices.h"

#include <filesystem>

#include "app/DataPaths.h"
#include "platform/Engine.h"
#include "platform/physics/BulletPhysicsWorld.h"

namespace app {

LocalServices::LocalServices(const LocalServicesOptions& options) : config_(readConfig(options.configPath)) {
  // A host opener switches launching on even when launchApps is false.
  os_ = std::make_unique<platform::DesktopOs>(&config_, options.launchApps || options.openUrl);
  if (options.openUrl) os_->setLauncher(options.openUrl);
  // A profile in memory is never mirrored, even if the host offers a mirror.
  mirror_ = options.profilePath.empty() ? nullptr : options.profileMirror;
  analytics_ = std::make_unique<platform::LocalAnalytics>(
      &clock_, options.profilePath.empty() ? std::string() : analyticsPathFor(options.profilePath));
  profile_ = options.profilePath.empty() ? platform::ProfileStore::inMemory()
                                         : platform::ProfileStore::open(options.profilePath);
}

LocalServices::~LocalServices() = default;

platform::Config LocalServices::readConfig(const std::string& path) {
  std::error_code ec;
  // A failed existence check also ends here, giving an empty configuration.
  if (path.empty() || !std::filesystem::exists(path, ec)) return {};
  return platform::Config::read(path);
}

std::string LocalServices::analyticsPathFor(const std::string& profilePath) {
  return (std::filesystem::path(DataPaths::dataFolderOf(profilePath)) / "analytics.jsonl").string();
}

void LocalServices::attach(platform::Engine& engine) {
  platform::Services& s = engine.services();
  s.profile = profile_.get();
  s.clock = &clock_;
  s.random = &random_;
  s.analytics = analytics_.get();
  s.adverts = &adverts_;
  s.os = os_.get();
  s.web = &web_;
  s.log = &log_;
  s.config = &config_;
  s.audio = &audio_;
  // The callback holds this and the engine by reference, so both must live as long as frames run.
  engine.onEndOfFrame([this, &engine] {
    profile_->commit();
    // Counted, so commits made between frames (the console's) reach the mirror too.
    const long stored = profile_->commitsStored(), synced = profile_->syncedCommitsStored();
    // If the stored count went from 3 to 5 since the last frame, the mirror hears true once, then
    // false until it moves again.
    if (mirror_) mirror_->afterCommit(stored != mirrorSeen_.first, synced != mirrorSeen_.second);
    mirrorSeen_ = {stored, synced};
    saveWatch_.afterCommit(*profile_, mirror_);
    saveBanner_.show(engine, saveWatch_.failing(), saveWatch_.reason());
  });
  engine.setPhysicsFactory(platform::makeBulletWorld);
}

}  // namespace app
