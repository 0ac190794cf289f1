/*
 * Keeps the mission briefings in one constant table, in play order, and hands out pointers into
 * it. The position in the table is the mission's number: the first entry is mission 1, so
 * inserting or reordering entries renumbers the missions after them. The array is sized by kCount,
 * so an extra entry does not compile, while a missing one would leave a last entry with null texts
 * and scroll position 0. The scroll positions never fall from one mission to the next, from 0 for
 * the first three to 1 for the last.
 */
#include "selection/ChapterMissions.h"

namespace game {

namespace {
// Objectives carry the colour mark-up exactly as the board shows it.
const ChapterMission kMissions[ChapterMissions::kCount] = {
    {"LAST CALL", "A Terrorist Is On The Phone Planning The Next Target, Eliminate Him...",
     "Kill The <color=orange>Terrorist On Phone</color>", 0.0f},
    {"BOILERS PART 1", "A Man Is Messing With The Boilers Of The Plant, Stop Him Before He Sabotages Them...",
     "Kill The Guy Messing With <color=orange>The Boilers</color>", 0.0f},
    {"THREE ARMED MEN", "Three Armed Men Are Guarding The Yard, Take Them All Down Before They Spot You...",
     "Kill All Three Armed Men", 0.0f},
    {"BOILER BOMB", "A Man Is Planting A Bomb On The Boiler, Kill Him Before He Blows It Up...", "Kill The Man",
     0.037f},
    {"PICKPOCKET",
     "A PickPocket Stole Something From Civilians, He Is Running Away, Shoot Him Before He Escapes...",
     "Kill The Running PickPocket", 0.064f},
    {"ARMED PATROLLING", "Three Armed Men Are Patrolling The Area, Eliminate All Of Them Before They Finish Their Round...",
     "Kill All Three Men", 0.086f},
    {"ROOFTOPS", "Enemy Snipers Have Taken The Rooftops, Shoot Them Before They Find You...", "Shoot The Snipers",
     0.119f},
    {"FACTORY", "Armed Shooters Surround The Factory, Clear Them All Out Before They Move In...",
     "Kill The Shooters Surounding The Factory", 0.156f},
    {"SUSPICION", "A Rogue Agent Is Walking Among The Civilians, Find Him And Eliminate Him...",
     "Kill The Rouge Agent", 0.196f},
    {"Chemical Containers",
     "Three Men Are Tampering With The Chemical Containers, Kill Them All Before It Is Too Late...",
     "Kill All Three Men", 0.247f},
    {"SUICIDE BOMBER", "A Suicide Bomber Is Heading For The Crowd, Shoot Him Before He Reaches It...",
     "Kill The Terrorist", 0.289f},
    {"SNIPERS ON BOILERS", "Two Snipers Are Hiding On The Boilers, Take Them Out Before They Take You Out...",
     "Kill The Snipers", 0.337f},
    {"HOSTAGE SITUATION", "Armed Men Are Holding Hostages, Kill The Captors Without Hurting The Hostages...",
     "Kill The Men Carrying Guns", 0.379f},
    {"FACTORY SITUATION", "Two Armed Men Have Taken Over The Factory, Shoot Them Both Before They Dig In...",
     "Shoot Two Men", 0.424f},
    {"RUNNING SCARED", "Two Men Are Running Away With A Captive, Stop Them Before They Escape...", "Shoot Two Men",
     0.466f},
    {"RAMIRO", "Your Next Targer Is Ramiro, He is Wearing Green Shirt, Look For Him And Eliminate Him...",
     "Shoot Ramiro In Green Shirt", 0.511f},
    {"SNIPER OUTPOST", "An Enemy Sniper Is Watching Over The Outpost, Find Him And Eliminate Him...",
     "Shoot The Sniper", 0.556f},
    {"OUTPOST SECURITY", "Two Guards Are Securing The Outpost, Shoot Them Both Before They Raise The Alarm...",
     "Shoot Two Guards", 0.597f},
    {"DRUG DEAL", "A Dealer And His Guard Are Making A Drug Deal, Eliminate Them Both...", "Shoot Two Men",
     0.636f},
    {"LAST CALL PART 2",
     "Dario Venn Is Answering His Phone In The Street, Eliminate Him While He Has The Chance...",
     "Shoot The Men On Call", 0.637f},
    {"ENEMY ALERTED", "The Enemy Knows You Are Here, Shoot The Terrorists Before They Hit You...",
     "Shoot TheTterrorists", 0.718f},
    {"THE INFORMENT", "Two Terrorists Are Holding An Informant, Kill Them Before They Silence Him...",
     "Shoot Two Terrorists", 0.756f},
    {"THE LAST STAND", "Three Terrorists Are Making Their Last Stand, Finish Them All...", "Shoot Three Terrorists",
     0.793f},
    {"REMOTE DETONATION", "Cole Harker Is Walking With A Detonator In Hand, Kill Him Before He Detonates It...",
     "Shoot The Terrorist", 0.829f},
    {"STOPPING THE ALARM", "Two Terrorists Are Running To Sound The Alarm, Stop Them Before They Reach It...",
     "Shoot Two Terrorists", 0.861f},
    {"FOLLOWING HOSTAGE", "Two Terrorists Are Following A Hostage, Kill Them Before They Take Her Away...",
     "Shoot Two Terrorists", 0.891f},
    {"TWO BOMBERS", "Two Bombers Are Walking Towards Their Targets, Eliminate Them Before They Get There...",
     "Shoot Two Terrorists", 0.916f},
    {"THREE TERRORISTS", "Three Hostile Terrorists Are Moving Through The Streets, Shoot Them All...",
     "Shoot Three Hostiles", 0.947f},
    {"BOMBER AND SNIPERS",
     "There Is A Bomber Planting The Bomb, And Two Snipers Are Protecting Him, Eliminate Them All...",
     "Shoot Snipers And The Bomber", 0.974f},
    {"THE BOSS", "Mr.Castell Is Trying To Escape The City, Eliminate Him And The Last Of His Forces...",
     "Shoot The Guards And The Boss", 1.0f},
};
}  // namespace

// Missions are counted from 1 while the table is counted from 0, and this is where the two are
// reconciled. The returned pointer refers to static storage: it stays valid for the whole run, and
// the caller must not free it. Asking twice for the same mission gives the same address.
const ChapterMission* ChapterMissions::find(int n) {
  // The range test has to come before the table is indexed, since 0 would otherwise read before
  // the first entry and 31 past the last. Callers get nullptr for both and must test for it before
  // reading a field.
  if (n < 1 || n > kCount) return nullptr;
  // Mission 1 reads index 0 and mission 30 reads index 29, the last entry.
  return &kMissions[n - 1];
}

}  // namespace game
