/*
 * Holds the fixed table behind the mission card and answers lookups by mission number, which
 * counts from 1 while the array counts from 0. One lookup returns a pointer into static data,
 * which callers must test for null and never free. The other turns the number into a fill for the
 * bar and does not check the lower end.
 */
#include "frontend/MissionCards.h"

namespace game {

namespace {
// Row order is mission order: the first row is mission 1, so moving a row renumbers missions. An
// extra row fails to compile because kCount fixes the size, but a missing one leaves a last card
// with null strings.
const MissionCard kCards[MissionCards::kCount] = {
    {"LAST CALL", "Kill the <color=orange>Terrorist</color>"},
    {"BOILERS PART 1", "Kill the <color=orange>Guy Near Boiler</color>"},
    {"THREE ARMED MEN", "Kill the <color=orange>Man With Guns</color>"},
    {"BOILER BOMB", "Stop the Man From <color=orange>Blowing The Boiler</color>"},
    {"PICKPOCKET", "Shoot the <color=orange>Running Man</color>"},
    {"ARMED PATROLLING", "Kill All <color=orange>Three Men</color>"},
    {"ROOFTOPS", "Kill All <color=orange>Snipers</color>"},
    {"FACTORY", "Kill All <color=orange>Shooters</color> Around Factory"},
    {"SUSPICION", "Kill All <color=orange>Rogue Agent</color>"},
    {"Chemical Containers", "Kill All <color=orange>Three Men</color>"},
    {"BOMB", "Kill The <color=orange>Terrorist</color>"},
    {"SNIPERS ON BOILERS", "Kill Two <color=orange>Snipers</color>"},
    {"HOSTAGE SITUATION", "Kill The <color=orange>Captors</color>"},
    {"FACTORY SITUATION", "Kill Two <color=orange>Shooters</color>"},
    {"RUNNING SCARED", "Kill The <color=orange>Abductors</color>"},
    {"RAMIRO", "Kill The <color=orange>Ramiro</color>"},
    {"SNIPER OUTPOST", "Kill The <color=orange>Sniper</color>"},
    {"OUTPOST SECURITY", "Kill The <color=orange>Sniper</color>"},
    {"DRUG DEAL", "Kill The <color=orange>Dealer & Guard</color>"},
    {"LAST CALL PART 2", "Kill The <color=orange>Man On Phone</color>"},
    {"ENEMY ALERTED", "Kill The <color=orange>Guards</color>"},
    {"THE INFORMENT", "Kill The <color=orange>Captors</color>"},
    {"THE LAST STAND", "Kill The <color=orange>Guards</color>"},
    {"REMOTE DETONATION", "Kill The <color=orange>Terrorist</color>"},
    {"STOPPING THE ALARM", "Kill The <color=orange>Guards</color>"},
    {"HOSTAGE", "Kill The <color=orange>Followers</color>"},
    {"TWO BOMBERS", "Kill The <color=orange>Bombers</color>"},
    {"THREE TERRORISTS", "Kill The <color=orange>Terrorists</color>"},
    {"BOMB AND SNIPERS", "Kill The <color=orange>Guards</color>"},
    {"THE BOSS", "Kill The <color=orange>Boss & His Guards</color>"},
};
constexpr float kBarStep = 0.034f;
}  // namespace

const MissionCard* MissionCards::find(int n) {
  if (n < 1 || n > kCount) return nullptr;
  return &kCards[n - 1];
}

// Mission 1 gives 0 and mission 29 gives 28 * 0.034 = 0.952. Mission 30 would reach only 0.986 by
// the formula, so it is set to exactly 1. Numbers below 1 give a negative fill.
float MissionCards::progress(int n) { return n >= kCount ? 1.0f : static_cast<float>(n - 1) * kBarStep; }

}  // namespace game
