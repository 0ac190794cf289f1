/*
 * Builds the mission scene with the display wired in as JSON and gives the tests typed access to
 * its objects once it is played. Small helpers make object nodes, hudMissionScene() hangs them
 * into the base scene and writes their paths into the controller's fields, so a renamed object
 * needs its path changed in both places. playHud() passes the result to play(), and the accessors
 * then look objects up by path. They dereference the component they find without a check, so a
 * path must name an object that carries it.
 */
#include "mission/HudFixture.h"

#include <stdexcept>

#include "characters/CharacterGenericHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace missiontest {

namespace {

using nlohmann::json;

// Both lists default to empty arrays, not null, so every node has the same three keys and callers
// can leave out what they do not need.
json object(const std::string& name, json components = json::array(), json children = json::array()) {
  return json{{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// Works on its own copy and returns it, so it can wrap a freshly built node.
json hidden(json o) {
  o["active"] = false;
  return o;
}

// Returns a reference into the list, so callers change the scene in place; adding to that same
// list afterwards may invalidate it. Only direct entries are searched, not their children, and a
// missing name throws instead of creating a node.
json& byName(json& list, const std::string& name) {
  for (json& o : list)
    if (o["name"] == name) return o;
  throw std::runtime_error("no object " + name + " in the small mission scene");
}

json imageObject(const std::string& name) { return object(name, json::array({{{"type", "Image"}}})); }

// Only the panel is marked inactive; the three markers under it carry no flag of their own.
json settingsPanel() {
  return hidden(object("Settings", json::array(),
                       json::array({imageObject("Low"), imageObject("Medium"), imageObject("High")})));
}

// The slider starts at its maximum of 30, the zoomed-out end. The text starts as "-", so a test
// that reads "0 X" knows the controller wrote it.
json zoomSlider() {
  json zoom = object("Zoom", json::array({{{"type", "Slider"}, {"minValue", 5}, {"maxValue", 30}, {"value", 30}}}),
                     json::array({object("ZoomText", json::array({{{"type", "Text"}, {"text", "-"}}}))}));
  return zoom;
}

json enemy(const std::string& name) {
  return object(name, json::array({{{"type", "CharacterGenericHandler"}, {"characterClass", 2}}}));
}

}  // namespace

json hudMissionScene() {
  json scene = smallMissionScene();
  json& objects = scene["objects"];
  // The fields go into the first component of the Controller object. update() replaces or adds
  // just the listed keys and leaves the base scene's other wiring as it was.
  json& controller = byName(objects, "Controller")["components"][0];
  controller.update({
      {"thisCanvas", "/Canvas"},
      {"settingsUi", "/Canvas/Settings"},
      {"scopePanel", "/Canvas/Scope"},
      {"zoomer", "/Canvas/Zoom"},
      {"zoomX", "/Canvas/Zoom/ZoomText"},
      {"qualityLevel1", "/Canvas/Settings/Low"},
      {"qualityLevel2", "/Canvas/Settings/Medium"},
      {"qualityLevel3", "/Canvas/Settings/High"},
      {"zoomSound", "/Audio/Zoom"},
      {"zoomIn", "zoomin"},
      {"heathFg", "/Canvas/Health"},
      {"bloodUi", "/Canvas/Blood"},
      {"bgSoundChaos", "/Audio/Chaos"},
      {"attackClip", "attack"},
      {"damageClip", "damage"},
      {"m25", "/Enemies/A"},
      {"m29_1", "/Enemies/B"},
      {"m29_2", "/Enemies/C"},
  });
  json& canvasChildren = byName(objects, "Canvas")["children"];
  canvasChildren.push_back(settingsPanel());
  canvasChildren.push_back(hidden(object("Scope")));
  canvasChildren.push_back(zoomSlider());
  canvasChildren.push_back(imageObject("Health"));
  canvasChildren.push_back(hidden(imageObject("Blood")));
  json& audioChildren = byName(objects, "Audio")["children"];
  // Calm has to exist in the base scene already, with its audio source as the first component; it
  // is looked up here, not added.
  byName(audioChildren, "Calm")["components"][0]["loop"] = true;
  audioChildren.push_back(object("Chaos", json::array({{{"type", "AudioSource"}, {"clip", "chaos"}, {"loop", true}}})));
  audioChildren.push_back(object("Zoom", json::array({{{"type", "AudioSource"}}})));
  objects.push_back(object("Enemies", json::array(), json::array({enemy("A"), enemy("B"), enemy("C")})));
  return scene;
}

// The engine is given a pointer to the fixture's own generator. Each test has a new fixture and so
// starts again from kSeed, which makes its draws repeatable.
HudTest::HudTest() { engine->services().random = &random; }

void HudTest::playHud(int mission) { play(mission, hudMissionScene()); }

platform::Slider& HudTest::slider(const std::string& path) { return *obj(path).getComponent<platform::Slider>(); }
platform::Image& HudTest::image(const std::string& path) { return *obj(path).getComponent<platform::Image>(); }
platform::AudioSource& HudTest::source(const std::string& path) {
  return *obj(path).getComponent<platform::AudioSource>();
}
platform::Canvas& HudTest::canvas() { return *obj("/Canvas").getComponent<platform::Canvas>(); }

game::CharacterGenericHandler& HudTest::enemy(const std::string& name) {
  return *obj("/Enemies/" + name).getComponent<game::CharacterGenericHandler>();
}

// Reads the field through the type information, so tests can see private state as text, for
// example "true". An unknown name throws rather than comparing as an empty string.
std::string HudTest::controllerField(const std::string& name) {
  const platform::FieldInfo* field = general().type().field(name);
  if (!field) throw std::runtime_error("General has no field " + name);
  return field->show(general());
}

std::vector<std::string> HudTest::audioLinesOf(const std::string& prefix) {
  std::vector<std::string> out;
  // rfind() with position 0 matches only at the start of the line. The lines that do not match are
  // taken from the record as well, so a later call will not see them.
  for (const std::string& line : audioLines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace missiontest
