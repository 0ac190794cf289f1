/*
 * Redraws the level and the balances from the profile store every frame and turns button presses
 * into direct changes of shared state. Quality and sensitivity go to MainMenu's static fields,
 * volume to the audio service, and the name and energy purchases to the profile store. Since
 * update reads the balances afresh, a changed balance shows without any signal from the handler
 * that caused it.
 */
#include "frontend/TopBar.h"

#include "frontend/MainMenu.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/store/ProfileStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/EnergyShop.h"
#include "profile/ExperienceLevels.h"

namespace game {

SNIPER_DEFINE_TYPE(TopBar, "TopBar", [](auto& t) {
  t.field("xpBar", &TopBar::xpBar);
  t.field("experienceText", &TopBar::experienceText);
  t.field("maxXpPoints", &TopBar::maxXpPoints);
  t.field("temp", &TopBar::temp);
  t.field("gold", &TopBar::gold);
  t.field("cash", &TopBar::cash);
  t.operation("MaxXpHandler", &TopBar::MaxXpHandler);
  t.operation("LowQuality", &TopBar::LowQuality);
  t.operation("MediumQuality", &TopBar::MediumQuality);
  t.operation("HighQuality", &TopBar::HighQuality);
  t.operation("SensitivityUp", &TopBar::SensitivityUp);
  t.operation("SensitivityDown", &TopBar::SensitivityDown);
  t.operation("IncreaseVolume", &TopBar::IncreaseVolume);
  t.operation("DecreaseVolume", &TopBar::DecreaseVolume);
  t.operation("GetInput", &TopBar::GetInput);
  t.operation("QuitYesbutton", &TopBar::QuitYesbutton);
  t.operation("EnergyOnCash", &TopBar::EnergyOnCash);
  t.operation("EnergyOnGold", &TopBar::EnergyOnGold);
  t.operation("CloseRewardPanel", &TopBar::CloseRewardPanel);
  t.operation("MoreFunction", &TopBar::MoreFunction);
  t.operation("Rate", &TopBar::Rate);
  t.operation("PrivacyPolicy", &TopBar::PrivacyPolicy);
  t.operation("RewardedVideoAd", &TopBar::RewardedVideoAd);
})

namespace {
constexpr int kFrameRate = 40;
constexpr float kSensitivityStep = 0.5f;
constexpr float kSensitivityLow = 0.5f;
constexpr float kSensitivityHigh = 4.0f;
constexpr float kVolumeStep = 0.1f;

// Two units for the price the main menu asks for one.
const EnergyOffer kCashOffer{"cash", EnergyShop::kCashPrice, 8, 2};
const EnergyOffer kGoldOffer{"gold", EnergyShop::kGoldPrice, 8, 2};
}  // namespace

// The profile service must exist, since it is dereferenced unchecked here and update needs it
// every frame; stepVolume, by contrast, tolerates a missing audio service.
platform::ProfileStore& TopBar::profile() const { return *engine().services().profile; }

void TopBar::start() {
  engine().app().vSyncCount = 0;
  engine().app().targetFrameRate = kFrameRate;
}

// The level-up step comes first, so the bar and balances drawn below already reflect whatever it
// stored in this frame.
void TopBar::update() {
  MaxXpHandler();
  ExperienceLevels::showDisplay(profile(), maxXpPoints, temp, xpBar, experienceText);
  if (gold) gold->text = std::to_string(profile().getInt("gold"));
  if (cash) cash->text = std::to_string(profile().getInt("cash"));
}

void TopBar::MaxXpHandler() { ExperienceLevels::levelUpStep(profile(), maxXpPoints); }

void TopBar::LowQuality() { MainMenu::qualityLevel = 1; }
void TopBar::MediumQuality() { MainMenu::qualityLevel = 2; }
void TopBar::HighQuality() { MainMenu::qualityLevel = 3; }

void TopBar::SensitivityUp() {
  if (MainMenu::sensitivity < kSensitivityHigh) MainMenu::sensitivity += kSensitivityStep;
}

void TopBar::SensitivityDown() {
  if (MainMenu::sensitivity > kSensitivityLow) MainMenu::sensitivity -= kSensitivityStep;
}

void TopBar::stepVolume(float delta) {
  platform::AudioSystem* audio = engine().services().audio;
  if (!audio) return;
  const float v = audio->masterVolume;
  // Each direction checks only its own limit, so a volume at 1.0 can still go down and one at 0.0
  // can still go up. The sum is not clamped here: 0.95 plus a step hands over 1.05.
  if ((delta > 0 && v < 1.0f) || (delta < 0 && v > 0.0f)) audio->setMasterVolume(v + delta);
}

void TopBar::IncreaseVolume() { stepVolume(kVolumeStep); }
void TopBar::DecreaseVolume() { stepVolume(-kVolumeStep); }

void TopBar::GetInput(const std::string& name) { profile().setString("name", name); }

void TopBar::QuitYesbutton() { engine().app().quitRequested = true; }

void TopBar::EnergyOnCash() { EnergyShop::buy(profile(), kCashOffer); }
void TopBar::EnergyOnGold() { EnergyShop::buy(profile(), kGoldOffer); }

}  // namespace game
