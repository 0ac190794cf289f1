/*
 * Keeps the home screen in step with the stored profile by polling: the button handlers mostly
 * write the profile or the static fields shared through SessionState, and the next update shows
 * the result. start has to fill the sliders from the profile before the first update, because
 * update copies the sliders' values back into the profile. The internet check and the scene loads
 * run as routines that resume frame by frame beside update. The store link buttons go by
 * connectionStatus, which that check sets.
 */
#include "frontend/MainMenu.h"

#include <memory>

#include "ads/AdvertCalls.h"
#include "ads/StoreLinks.h"
#include "frontend/MissionCards.h"
#include "frontend/RotateLoading.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Adverts.h"
#include "platform/services/Config.h"
#include "platform/services/WebClient.h"
#include "platform/services/WebRequest.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/AnimatedPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/EnergyShop.h"
#include "profile/ExperienceLevels.h"
#include "profile/SceneNames.h"
#include "profile/SessionState.h"

namespace game {


namespace {
// These constants exist for the call that fills them: registerStatic runs during static
// initialisation and files each field under a class and member name. The fields are references
// into SessionState, so the address handed over is that of the shared variable itself.
[[maybe_unused]] const bool leveltoloadReg = platform::registerStatic("MainMenu", "leveltoload", &MainMenu::leveltoload);
[[maybe_unused]] const bool qualityReg = platform::registerStatic("MainMenu", "qualityLevel", &MainMenu::qualityLevel);
[[maybe_unused]] const bool sensitivityReg = platform::registerStatic("MainMenu", "sensitivity", &MainMenu::sensitivity);
[[maybe_unused]] const bool connectionReg =
    platform::registerStatic("MainMenu", "connectionStatus", &MainMenu::connectionStatus);

constexpr int kMenuFrameRate = 40;
constexpr float kSpinnerStep = -5.0f;
constexpr float kSensitivityStep = 0.5f;
constexpr float kSensitivityLow = 0.5f;
constexpr float kSensitivityHigh = 4.0f;
constexpr float kVolumeStep = 0.1f;
constexpr int kChapterLength = 30;
constexpr int kFullEnergy = 10;

const EnergyOffer kCashOffer{"cash", EnergyShop::kCashPrice, 8, 1};
const EnergyOffer kGoldOffer{"gold", EnergyShop::kGoldPrice, 9, 1};

void setText(platform::Text* t, const std::string& s) {
  if (t) t->text = s;
}
void setShown(platform::SceneObject* o, bool shown) {
  if (o) o->setActive(shown);
}
}  // namespace

SNIPER_DEFINE_TYPE(MainMenu, "MainMenu", [](auto& t) {
  t.field("mainObject", &MainMenu::mainObject);
  t.field("levelsPanel", &MainMenu::levelsPanel);
  t.field("welcomePanel", &MainMenu::welcomePanel);
  t.field("rewardPanel", &MainMenu::rewardPanel);
  t.field("rewardImg", &MainMenu::rewardImg);
  t.field("rewardtext", &MainMenu::rewardtext);
  t.field("rewardTitle", &MainMenu::rewardTitle);
  t.field("welcomeRewardImage", &MainMenu::welcomeRewardImage);
  t.field("exitUi", &MainMenu::exitUi);
  t.field("noInternetPanel", &MainMenu::noInternetPanel);
  t.field("loadingPanel", &MainMenu::loadingPanel);
  t.field("loadingImge", &MainMenu::loadingImge);
  t.field("xpBar", &MainMenu::xpBar);
  t.field("experienceText", &MainMenu::experienceText);
  t.field("maxXpPoints", &MainMenu::maxXpPoints);
  t.field("temp", &MainMenu::temp);
  t.field("gold", &MainMenu::gold);
  t.field("cash", &MainMenu::cash);
  t.field("getEnergyButton", &MainMenu::getEnergyButton);
  t.field("volumeBar", &MainMenu::volumeBar);
  t.field("sensitivitybar", &MainMenu::sensitivitybar);
  t.field("nameInput", &MainMenu::nameInput);
  t.field("qualityLevel1", &MainMenu::qualityLevel1);
  t.field("qualityLevel2", &MainMenu::qualityLevel2);
  t.field("qualityLevel3", &MainMenu::qualityLevel3);
  t.field("primaryTitle", &MainMenu::primaryTitle);
  t.field("missionNumber", &MainMenu::missionNumber);
  t.field("ObjectiveText", &MainMenu::ObjectiveText);
  t.field("cashReward", &MainMenu::cashReward);
  t.field("goldReward", &MainMenu::goldReward);
  t.field("missionBar", &MainMenu::missionBar);
  t.field("buttonSound", &MainMenu::buttonSound);
  t.field("progress", &MainMenu::progress);
  t.operation("PlayFunction", &MainMenu::PlayFunction);
  t.operation("ArmoryFunction", &MainMenu::ArmoryFunction);
  t.operation("BarracksFunction", &MainMenu::BarracksFunction);
  t.operation("Backbutton", &MainMenu::Backbutton);
  t.operation("QuitYesbutton", &MainMenu::QuitYesbutton);
  t.operation("PlayButtonSound", &MainMenu::PlayButtonSound);
  t.operation("claimRewardFunction", &MainMenu::claimRewardFunction);
  t.operation("LowQuality", &MainMenu::LowQuality);
  t.operation("MediumQuality", &MainMenu::MediumQuality);
  t.operation("HighQuality", &MainMenu::HighQuality);
  t.operation("SensitivityUp", &MainMenu::SensitivityUp);
  t.operation("SensitivityDown", &MainMenu::SensitivityDown);
  t.operation("IncreaseVolume", &MainMenu::IncreaseVolume);
  t.operation("DecreaseVolume", &MainMenu::DecreaseVolume);
  t.operation("GetInput", &MainMenu::GetInput);
  t.operation("RateUsFunction", &MainMenu::RateUsFunction);
  t.operation("MoreFunction", &MainMenu::MoreFunction);
  t.operation("PrivacyButton", &MainMenu::PrivacyButton);
  t.operation("OkButton", &MainMenu::OkButton);
  t.operation("EnergyOnCash", &MainMenu::EnergyOnCash);
  t.operation("EnergyOnGold", &MainMenu::EnergyOnGold);
  t.operation("OsprethAd", &MainMenu::OsprethAd);
  t.operation("Vantlow", &MainMenu::Vantlow);
  t.operation("Quorvath", &MainMenu::Quorvath);
  t.operation("ShowBanner", &MainMenu::ShowBanner);
  t.operation("HideBanner", &MainMenu::HideBanner);
  t.operation("CloseRewardPanel", &MainMenu::CloseRewardPanel);
  t.operation("RewardedVideoAd", &MainMenu::RewardedVideoAd);
  t.operation("AdsInitilization", &MainMenu::AdsInitilization);
  t.operation("MaxXpHandler", &MainMenu::MaxXpHandler);
  t.operation("SetQualityLevel", &MainMenu::SetQualityLevel);
  t.operation("MainMenuMissionHandler", &MainMenu::MainMenuMissionHandler);
})

// --- services ---

platform::ProfileStore& MainMenu::profile() const { return *engine().services().profile; }

platform::AudioSystem* MainMenu::audio() const { return engine().services().audio; }

// Without an audio system the volume reads as full and setMasterVolume does nothing, so callers
// need no check of their own.
float MainMenu::masterVolume() const {
  const platform::AudioSystem* a = audio();
  return a ? a->masterVolume : 1.0f;
}

void MainMenu::setMasterVolume(float volume) {
  if (platform::AudioSystem* a = audio()) a->setMasterVolume(volume);
}

// --- start ---

void MainMenu::start() {
  startAdverts();
  if (platform::AudioSystem* a = audio()) a->setPaused(false);
  // The bar takes the stored volume before the first update; copySliders would otherwise write the
  // bar's own starting value over it.
  if (volumeBar) volumeBar->setValue(profile().getFloat("volume"));
  engine().services().adverts->initializeVideo(engine().services().config->text("adverts.videoGameId"));
  setMasterVolume(profile().getFloat("volume"));
  qualityLevel = profile().getInt("quality");
  // The result arrives at least a frame later; until then connectionStatus keeps the value it had
  // when this menu started.
  startRoutine(checkInternetConnection([](bool online) { connectionStatus = online; }));
  // nextBool is a one-time request: openOnBoard clears it, so the start after that shows the home
  // panel unless the flag is raised again.
  if (SessionState::nextBool) {
    openOnBoard();
  } else {
    ShowBanner();
  }
  keepScreenAwake();
  if (profile().getInt("init") == 1) {
    if (welcomePanel) welcomePanel->object().setActive(false);
    ShowBanner();
  } else {
    applyFirstStartDefaults();
  }
  keepScreenAwake();
  // Read after the branch above, so on a first start the bar gets the default of 5 that was just
  // stored.
  if (sensitivitybar) sensitivitybar->setValue(profile().getFloat("sensitivity"));
  if (nameInput) nameInput->text = profile().getString("name");
  // A stored 30 becomes the current mission; 31 is past the chapter, so the next mission goes back
  // to 1 and currentmission keeps its earlier value.
  const int next = profile().getInt("nextmission");
  if (next > kChapterLength) {
    profile().setInt("nextmission", 1);
  } else {
    profile().setInt("currentmission", next);
  }
  if (volumeBar) {
    setMasterVolume(volumeBar->value);
    volumeBar->setValue(masterVolume());
  }
}

void MainMenu::startAdverts() {
  platform::Adverts* ads = engine().services().adverts;
  const platform::Config* config = engine().services().config;
  ads->initialize(config->text("adverts.bannerUnit"), config->text("adverts.interstitialUnit"));
  ads->requestInterstitial();
}

void MainMenu::openOnBoard() {
  setShown(mainObject, false);
  setShown(levelsPanel, true);
  HideBanner();
  SessionState::nextBool = false;
}

void MainMenu::keepScreenAwake() {
  platform::AppSettings& app = engine().app();
  app.screenNeverSleeps = true;
  app.vSyncCount = 0;
  app.targetFrameRate = kMenuFrameRate;
}

// The defaults are written again at every start until the gift is claimed.
void MainMenu::applyFirstStartDefaults() {
  profile().setInt("practice", 1);
  profile().setInt("ingamesniper", 1);
  // The static field and the stored value are set as a pair: SetQualityLevel reads the field,
  // while the next start reads the profile.
  qualityLevel = 1;
  sensitivity = 5.0f;
  profile().setInt("quality", 1);
  profile().setFloat("sensitivity", 5.0f);
  if (sensitivitybar) sensitivitybar->setValue(profile().getFloat("sensitivity"));
  setMasterVolume(0.5f);
  // Stores what the audio system reports after the change, or 1 when there is none.
  profile().setFloat("volume", masterVolume());
  if (volumeBar) volumeBar->setValue(masterVolume());
  if (welcomePanel) welcomePanel->show();
  profile().setInt("nextmission", 1);
  HideBanner();
  LowQuality();
}

platform::Routine MainMenu::checkInternetConnection(std::function<void(bool)> action) {
  // One frame first, so the menu is up before the request holds the thread.
  co_await platform::NextFrame();
  platform::WebClient* web = engine().services().web;
  const std::string url = engine().services().config->text("internetCheck");
  if (url.empty()) {
    action(false);
    co_return;
  }
  // Asked beside the frame thread: a silent server must not freeze the menu.
  platform::WebRequest check(*web, url, kInternetCheckTimeoutMs);
  while (!check.done()) co_await platform::NextFrame();
  // One answer per start: the routine ends here, so it does not notice a connection lost or
  // regained later.
  action(check.succeeded());
}

// --- every frame ---

void MainMenu::update() {
  MainMenuMissionHandler();
  // At 9 units the button can be pressed, at 10 it cannot.
  if (getEnergyButton) getEnergyButton->interactable = profile().getInt("energy") < kFullEnergy;
  // Turns 5 degrees a frame whether or not the loading panel is showing; at 40 frames a second
  // that is 200 degrees a second.
  RotateLoading::spin(loadingImge, kSpinnerStep);
  // The level-up step comes before the display, so the bar and text are drawn from the points it
  // leaves behind.
  MaxXpHandler();
  ExperienceLevels::showDisplay(profile(), maxXpPoints, temp, xpBar, experienceText);
  showBalances();
  copySliders();
}

void MainMenu::MaxXpHandler() { ExperienceLevels::levelUpStep(profile(), maxXpPoints); }

void MainMenu::showBalances() {
  // Read afresh every frame, so the welcome gift or an energy purchase shows up without having to
  // refresh the texts itself.
  setText(gold, std::to_string(profile().getInt("gold")));
  setText(cash, std::to_string(profile().getInt("cash")));
}

// On this screen the sliders decide: whatever the step buttons did is
// replaced by the sliders' values every frame.
void MainMenu::copySliders() {
  if (volumeBar) {
    setMasterVolume(volumeBar->value);
    profile().setFloat("volume", masterVolume());
  }
  SetQualityLevel();
  if (sensitivitybar) {
    sensitivity = sensitivitybar->value;
    profile().setFloat("sensitivity", sensitivity);
  }
}

void MainMenu::SetQualityLevel() {
  // The render scale is applied even when the quality is out of range; the return below then
  // leaves the quality level and its markers as they were.
  engine().app().renderScale = SessionState::renderScale(profile().getInt("renderscale"));
  const int level = platformQuality(qualityLevel);
  if (level < 0) return;
  engine().app().qualityLevel = level;
  // Quality 2 lights the second marker alone: i = 1 gives i + 1 == 2, and the other two are
  // switched off.
  platform::Image* markers[] = {qualityLevel1, qualityLevel2, qualityLevel3};
  for (int i = 0; i < 3; ++i)
    if (markers[i]) markers[i]->setEnabled(i + 1 == qualityLevel);
}

void MainMenu::MainMenuMissionHandler() {
  const int n = profile().getInt("nextmission");
  const std::optional<MissionCard> card = MissionCards::find(n);
  // A number with no mission behind it leaves the card as last drawn. Mission 15 shows 15/30 with
  // the bar at 14 * 0.034 = 0.476.
  if (!card) return;
  setText(primaryTitle, card->title);
  setText(missionNumber, MissionCards::counter(n));
  setText(ObjectiveText, card->objective);
  setText(cashReward, "500");
  setText(goldReward, "50");
  if (missionBar) missionBar->setFillAmount(MissionCards::progress(n));
}

// --- ways out ---

void MainMenu::PlayFunction() {
  // The same panel swap openOnBoard makes, within this scene; the banner and nextBool are left as
  // they are.
  setShown(mainObject, false);
  setShown(levelsPanel, true);
}

// The banner belongs to the home panel: the armory and the barracks are
// reached without the loading screen that would take it down, and there it
// would stand over the catalogue and the region board.
void MainMenu::ArmoryFunction() {
  HideBanner();
  leveltoload = SceneNames::indexOf(engine(), SceneNames::kGateway);
  startRoutine(LoadAsync(std::string(SceneNames::kGateway)));
}

void MainMenu::BarracksFunction() {
  HideBanner();
  leveltoload = SceneNames::indexOf(engine(), SceneNames::kBarracks);
  startRoutine(LoadAsync(std::string(SceneNames::kBarracks)));
}

// The name is taken by value so that a copy stays in the coroutine frame across the waits, after
// the caller's string is gone. The shared pointer likewise keeps the load operation alive while it
// is polled. progress ends on the last figure read before completion, not on a final 1.
platform::Routine MainMenu::LoadAsync(std::string scene) {
  setShown(loadingPanel, true);
  setShown(loadingImge, true);
  std::shared_ptr<platform::SceneLoadOperation> op = engine().loadSceneAsync(scene);
  while (!op->isDone) {
    progress = op->progress;
    co_await platform::NextFrame();
  }
}

void MainMenu::Backbutton() {
  if (exitUi) exitUi->show();
}

void MainMenu::QuitYesbutton() { engine().app().quitRequested = true; }

void MainMenu::PlayButtonSound() {
  if (buttonSound) buttonSound->play();
}

// --- welcome gift ---

void MainMenu::claimRewardFunction() {
  // The balances are set rather than added to: pressing twice still leaves 500 cash and 5 gold,
  // and whatever was there before is replaced.
  profile().setInt("cash", 500);
  profile().setInt("gold", 5);
  // From here on start keeps the stored settings and hides the welcome panel instead of writing
  // the defaults.
  profile().setInt("init", 1);
  if (rewardPanel) rewardPanel->show();
  if (rewardImg) rewardImg->sprite = welcomeRewardImage;
  // The amounts are written out by hand and have to be changed together with the two balances
  // above.
  setText(rewardtext, "500 CASH, 5 GOLD");
  setText(rewardTitle, "WELCOME GIFT");
  if (welcomePanel) welcomePanel->hide();
}

// --- settings ---

void MainMenu::chooseQuality(int level) {
  // Records the choice without applying it; SetQualityLevel does that and moves the marker in the
  // next update.
  qualityLevel = level;
  profile().setInt("quality", level);
}

void MainMenu::LowQuality() { chooseQuality(1); }
void MainMenu::MediumQuality() { chooseQuality(2); }
void MainMenu::HighQuality() { chooseQuality(3); }

// Changes the shared field without storing it. From 3.5 a press gives 4.0, and the next press
// changes nothing.
void MainMenu::SensitivityUp() {
  if (sensitivity < kSensitivityHigh) sensitivity += kSensitivityStep;
}

void MainMenu::SensitivityDown() {
  if (sensitivity > kSensitivityLow) sensitivity -= kSensitivityStep;
}

// Without an audio system masterVolume reads 1, so the test fails and nothing is changed.
void MainMenu::IncreaseVolume() {
  if (masterVolume() < 1.0f) setMasterVolume(masterVolume() + kVolumeStep);
}

void MainMenu::DecreaseVolume() {
  if (masterVolume() > 0.0f) setMasterVolume(masterVolume() - kVolumeStep);
}

void MainMenu::GetInput(const std::string& name) { profile().setString("name", name); }

// --- links and panels ---

void MainMenu::showNoInternet(bool removeBanner) {
  // The banner goes only when the caller asks for it: RateUsFunction and MoreFunction pass true,
  // the other callers false.
  if (removeBanner) HideBanner();
  setShown(noInternetPanel, true);
}

void MainMenu::openStorePage(const char* configKey) {
  StoreLinks::open(*engine().services().config, *engine().services().os, configKey);
}

// connectionStatus is the outcome of the check made at start, not a fresh test at the press.
void MainMenu::RateUsFunction() {
  if (connectionStatus) {
    openStorePage("store.game");
  } else {
    showNoInternet(true);
  }
}

void MainMenu::MoreFunction() {
  if (!connectionStatus) showNoInternet(true);
}

void MainMenu::PrivacyButton() {
  if (!connectionStatus) showNoInternet(false);
}

void MainMenu::OkButton() { setShown(noInternetPanel, false); }

void MainMenu::OsprethAd() {
  if (connectionStatus) {
    openStorePage("apps.ospreth.store");
  } else {
    showNoInternet(false);
  }
}

void MainMenu::Vantlow() {
  if (connectionStatus) {
    openStorePage("apps.vantlow.store");
  } else {
    showNoInternet(false);
  }
}

void MainMenu::Quorvath() {
  if (connectionStatus) {
    openStorePage("apps.quorvath.store");
  } else {
    showNoInternet(false);
  }
}

// With init stored as 1 and no board requested, start calls this twice, so the call has to bear
// repeating.
void MainMenu::ShowBanner() { AdvertCalls::showBanner(*engine().services().adverts); }

void MainMenu::HideBanner() { AdvertCalls::removeBanner(*engine().services().adverts); }

void MainMenu::EnergyOnCash() { EnergyShop::buy(profile(), kCashOffer); }

void MainMenu::EnergyOnGold() { EnergyShop::buy(profile(), kGoldOffer); }

}  // namespace game
