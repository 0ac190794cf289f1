// The console driving a headless game: scripts against a small test scene
// with a probe component, checking what is printed, what fails and the exit
// status.
#include "app/console/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "app/GameSession.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/services/Analytics.h"
#include "platform/services/Adverts.h"
#include "platform/services/DebugLog.h"
#include "platform/clock/Clock.h"
#include "platform/clock/DateTime.h"
#include "platform/clock/Random.h"
#include "platform/store/ProfileStore.h"

namespace consoletest {

// A component made to be driven by scripts: its fields cover the kinds the console reads and sets
// (whole number, float, text, object reference), and its operations take no argument, a number or
// a text, or provoke the failures and service calls the tests look for.
class ConsoleProbe : public platform::Component {
  SNIPER_COMPONENT(ConsoleProbe)
 public:
  // The two static members belong to the class and outlive a scene and a session, so whatever one
  // test writes here would be seen by the next if the fixture did not reset them.
  static int shared;
  static platform::SceneObject* sharedTarget;
  int count = 0;
  int frames = 0;
  float speed = 1.5f;
  std::string words = "two words";
  platform::SceneObject* target = nullptr;

  // Counts the frames the game has run, by which the tests measure how long "frames" and "seconds"
  // last.
  void update() override { ++frames; }
  void Bump() { ++count; }
  void Add(int n) { count += n; }
  void Say(const std::string& s) { words = s; }
  void LoadBroken() { engine().loadScene(2); }
  // A name the build does not have is already fatal at the line that makes the call, unlike the
  // broken scene above.
  void LoadMissing() { engine().loadScene("NoSuchScene"); }
  void Explode() { throw std::runtime_error("probe exploded"); }
  // Draws from the game's own random service, so the result can be repeated after a "seed"
  // command.
  void Roll() { count = engine().services().random->range(0, 1000000); }
  // Writes down the time as game code sees it, to show that the "clock" command moves that clock
  // and not one of the console's own.
  void Stamp() { words = platform::formatDateTime(engine().services().clock->now()); }
  void Save() { engine().services().profile->setInt("probe", count); }
  // Leaves one entry each with the debug log, the analytics and the adverts, which the "log"
  // command then reads back.
  void Report() {
    engine().services().log->write("NoAds");
    engine().services().analytics->customEvent("LevelStart", {{"levelindex", 3}});
    engine().services().adverts->showInterstitial();
  }
};

// The reading test expects this 5, while another test sets 12. Neither depends on the order of the
// tests because the fixture resets the registered statics around each one.
int ConsoleProbe::shared = 5;
platform::SceneObject* ConsoleProbe::sharedTarget = nullptr;

// These strings are the names that scripts and scene files use; a member not listed here cannot be
// reached by them. The static members are registered separately below.
SNIPER_DEFINE_TYPE(ConsoleProbe, "ConsoleProbe", [](auto& t) {
  t.field("count", &ConsoleProbe::count);
  t.field("frames", &ConsoleProbe::frames);
  t.field("speed", &ConsoleProbe::speed);
  t.field("words", &ConsoleProbe::words);
  t.field("target", &ConsoleProbe::target);
  t.operation("Bump", &ConsoleProbe::Bump);
  t.operation("Add", &ConsoleProbe::Add);
  t.operation("Say", &ConsoleProbe::Say);
  t.operation("LoadBroken", &ConsoleProbe::LoadBroken);
  t.operation("LoadMissing", &ConsoleProbe::LoadMissing);
  t.operation("Explode", &ConsoleProbe::Explode);
  t.operation("Roll", &ConsoleProbe::Roll);
  t.operation("Stamp", &ConsoleProbe::Stamp);
  t.operation("Save", &ConsoleProbe::Save);
  t.operation("Report", &ConsoleProbe::Report);
})

namespace {

// Exists for its initialiser, which registers the field while the program starts, before a test
// can call resetAll. Nothing reads the bool itself, hence the attribute.
[[maybe_unused]] const bool sharedRegistered = platform::registerStatic("ConsoleProbe", "shared", &ConsoleProbe::shared);
[[maybe_unused]] const bool sharedTargetRegistered =
    platform::registerStatic("ConsoleProbe", "sharedTarget", &ConsoleProbe::sharedTarget);

// The tests rely on the details here. "/Game" refers to "/Canvas/Title", which comes later in the
// text, so references are resolved once the objects exist. Of the three buttons, Go and Locked are
// active and Off is not, so "count Button" gives 2. The order of the children is also the order in
// which the "no object at" message lists them.
constexpr const char* kProbeScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "ConsoleProbe", "target": "/Canvas/Title"}]},
  {"name": "Canvas", "children": [
    {"name": "Title", "components": [{"type": "Text", "text": "Hello there"}]},
    {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0.5}]},
    {"name": "Go", "components": [{"type": "Button", "onClick": [
      {"target": "/Game", "type": "ConsoleProbe", "operation": "Bump"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Button"}]},
    {"name": "Locked", "components": [{"type": "Button", "interactable": false}]},
    {"name": "Volume", "components": [{"type": "Slider", "maxValue": 10, "wholeNumbers": true}]},
    {"name": "Scroll", "components": [{"type": "Scrollbar"}]}
  ]}
]})";

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// A game on the console fixture's scenes, showing the probe scene, with a
// profile in memory.
std::unique_ptr<app::GameSession> probeSession() {
  app::SessionOptions o;
  o.dataDir = SNIPER_TEST_FIXTURES "/console";
  auto session = std::make_unique<app::GameSession>(o);
  // The scene takes index 0, so "scene" prints "0 Probe", although index 0 of the fixture's own
  // build is Menu. "load 0" therefore leaves the probe scene.
  session->engine().loadSceneFromJson("Probe", kProbeScene, 0);
  return session;
}

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    // Resets before the session is built, so that its scene starts from the registered defaults
    // even if something outside this fixture changed them.
    platform::StaticRegistry::instance().resetAll();
    session_ = probeSession();
  }
  // The body runs before the members are destroyed, so the class-level reference is reset while
  // the scene it may point into still exists.
  ~ConsoleTest() override { platform::StaticRegistry::instance().resetAll(); }

  // Each call makes a new Console over the same session: line numbers start at 1 again, but what
  // earlier scripts did to the game stays. Tests use this to change something in one run and read
  // it in the next.
  Outcome run(const std::string& script, bool stopOnFailure = false) {
    std::ostringstream out, err;
    std::istringstream in(script);
    app::ConsoleOptions options;
    options.stopOnFailure = stopOnFailure;
    app::Console console(*session_, out, err, options);
    Outcome o;
    o.status = console.run(in);
    o.out = out.str();
    o.err = err.str();
    return o;
  }

  // Looks the probe up anew each time, since replacing the session or the scene destroys the old
  // one; do not keep the reference over either. The current scene must hold a ConsoleProbe, as the
  // pointer is not checked.
  ConsoleProbe& probe() { return *session_->engine().scene()->firstOfType<ConsoleProbe>(); }

  std::unique_ptr<app::GameSession> session_;
};

// One script, what it prints, and whether it passes.
struct ScriptCase {
  const char* name;
  const char* script;
  const char* out;
};

TEST_F(ConsoleTest, ReadingCommandsPrintOneValuePerLine) {
  // The rows share one session, so they may only read. "count Canvas" gives 0 because the type is
  // known but no object here has it, whereas an unknown type name is a failure. Inside double
  // quotes the two spaces survive, and a # starts a comment in the middle of a line too.
  const ScriptCase cases[] = {
      {"scene", "scene", "0 Probe\n"},
      {"text by path", "text /Canvas/Title", "Hello there\n"},
      {"text through a reference", "text @ConsoleProbe.target", "Hello there\n"},
      {"fill", "fill /Canvas/Bar", "0.5\n"},
      {"get int, float, text, reference",
       "get @ConsoleProbe count\nget /Game speed\nget @ConsoleProbe words\nget /Game target",
       "0\n1.5\ntwo words\n/Canvas/Title\n"},
      {"active", "active /Canvas/Off\nactive /Canvas/Go", "false\ntrue\n"},
      {"interactable", "interactable /Canvas/Locked\ninteractable /Canvas/Volume", "false\ntrue\n"},
      {"static", "static ConsoleProbe.shared", "5\n"},
      {"timescale", "timescale", "1\n"},
      {"count", "count Button\ncount ConsoleProbe\ncount Canvas", "2\n1\n0\n"},
      {"echo, comments, blanks", "# a comment\n\necho \"hello  world\" again # trailing\n", "hello  world again\n"},
      {"pref of a missing key", "pref nosuchkey\npref-exists nosuchkey", "\nfalse\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = run(c.script);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, c.out);
    EXPECT_EQ(o.err, "");
  }
}

// Yaw about y from +z towards +x, pitch positive looking down, in world
// space: a child turned inside a turned parent adds up.
TEST_F(ConsoleTest, YawAndPitchReadWhereAnObjectLooks) {
  platform::SceneObject* game = session_->engine().scene()->find("/Game");
  platform::SceneObject* title = session_->engine().scene()->find("/Canvas/Title");
  const struct {
    platform::Vec3 euler;
    const char* out;
  } cases[] = {
      {{0, 0, 0}, "0\n0\n"}, {{0, 30, 0}, "30\n0\n"}, {{10, -45, 0}, "-45\n10\n"}, {{-20, 170, 0}, "170\n-20\n"}};
  for (const auto& c : cases) {
    // Each row sets all three angles outright, so nothing is left over from the row before. The
    // script then reads yaw by path and pitch through the component, which both lead to this
    // object.
    game->transform().setEulerAngles(c.euler);
    const Outcome o = run("yaw /Game\npitch @ConsoleProbe");
    EXPECT_EQ(o.out, c.out) << c.euler.x << " " << c.euler.y;
    EXPECT_EQ(o.err, "");
  }
  // The parent is turned by 20 and the child by 15 within it, so the child looks 35 degrees from
  // +z. Reading only the local rotation would give 15.
  session_->engine().scene()->find("/Canvas")->transform().setEulerAngles({0, 20, 0});
  title->transform().setLocalRotation(platform::math::fromEuler({0, 15, 0}));
  EXPECT_EQ(run("yaw /Canvas/Title").out, "35\n");
  EXPECT_NE(run("yaw /Nowhere").err.find("/Nowhere"), std::string::npos);
}

TEST_F(ConsoleTest, CommandsDriveTheGame) {
  const Outcome o = run(R"(
press /Canvas/Go
press @Button
call /Game Add 40
call @ConsoleProbe Say "said it"
set @ConsoleProbe speed = 2.25
set /Game target = /Canvas/Bar
static ConsoleProbe.shared = 12
slider /Canvas/Volume 7.6
scroll /Canvas/Scroll 0.25
activate /Canvas/Off true
frames 3
seconds 0.1
)");
  EXPECT_EQ(o.status, 0) << o.err;
  // Two presses reach Bump through the button's onClick, one by path and one through @Button,
  // which finds the same button, Go; with Add 40 that makes 1 + 1 + 40 = 42.
  EXPECT_EQ(probe().count, 42);
  EXPECT_EQ(probe().words, "said it");
  EXPECT_FLOAT_EQ(probe().speed, 2.25f);
  EXPECT_EQ(probe().target, session_->engine().scene()->find("/Canvas/Bar"));
  EXPECT_EQ(ConsoleProbe::shared, 12);
  // The slider takes whole numbers only, so 7.6 has become 8. This script only reads, so it adds
  // no frames to the count checked next.
  EXPECT_EQ(run("get /Canvas/Volume value\nget /Canvas/Scroll value\nactive /Canvas/Off").out, "8\n0.25\ntrue\n");
  // 3 frames, then 0.1 s is exactly 4 frames of 1/40 s.
  EXPECT_EQ(probe().frames, 7);
}

TEST_F(ConsoleTest, ExpectComparesAndReportsLineExpectedAndActual) {
  const Outcome good = run(R"(
expect text /Canvas/Title == "Hello there"
expect fill /Canvas/Bar < 0.6
expect get /Game count == 0
expect get /Game speed >= 1.5
expect scene == "0 Probe"
expect active /Canvas/Off != true
expect pref-exists x == false
)");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(good.out, "");  // a check that holds prints nothing

  // Only the middle line fails, yet the summary counts each of the three commands, the echoes
  // included. Line numbers count from 1 in the script as given.
  const Outcome bad = run("echo one\nexpect text /Canvas/Title == Goodbye\necho two\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "one\ntwo\n");  // the script went on
  EXPECT_EQ(bad.err,
            "line 2: expect text /Canvas/Title == Goodbye\n"
            "  expected: == Goodbye\n"
            "  actual:   \"Hello there\"\n"
            "1 of 3 commands failed\n");

  const Outcome stopped = run("expect get /Game count > 5\necho never\n", true);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.out, "");
  EXPECT_NE(stopped.err.find("line 1:"), std::string::npos);
}

// A script, of one line or more, and a part of the error text it must produce.
struct FailureCase {
  const char* line;
  const char* message;
};

TEST_F(ConsoleTest, CommandsThatCannotRunAreFailuresWithClearMessages) {
  // 9223372036854775807 is the largest signed 64-bit number: it parses, so it has to be caught by
  // the range check and not by an overflow later. The 25000 second limit matches the limit on
  // frames, as 25000 s at 40 frames a second is 1000000. "call /Game Nope" looks through every
  // component of the object, "call @ConsoleProbe Nope" at one type, hence the two messages. "load
  // Broken" is an ordinary failure here because the console asked for it; the game asking for that
  // is fatal.
  const FailureCase cases[] = {
      {"bogus 1 2", "unknown command \"bogus\""},
      {"frames", "expected: frames N"},
      {"frames ten", "expected a whole number of frames from 0 to 1000000 for N, got ten"},
      {"frames -1", "expected a whole number of frames"},
      {"frames 9223372036854775807", "expected a whole number of frames from 0 to 1000000"},
      {"frames 1000001", "expected a whole number of frames from 0 to 1000000"},
      {"seconds soon", "expected seconds"},
      {"seconds 1e300", "expected seconds from 0 to 25000"},
      {"clock +1e300", "the clock cannot move by +1e300 seconds: it shows only moments from 1/1/0001 12:00:00 AM to "
                       "12/31/9999 11:59:59 PM"},
      {"clock -1e15", "the clock cannot move by -1e15 seconds"},
      {"press /Canvas/Nope", "no object at /Canvas/Nope (/Canvas holds Title, Bar, Go, Off, Locked, Volume, Scroll)"},
      {"press /Canvas/Title", "/Canvas/Title has no Button (it holds Text)"},
      {"press /Canvas/Off", "the button /Canvas/Off is not active"},
      {"press /Canvas/Locked", "the button /Canvas/Locked is not interactable"},
      {"call /Game Nope", "no component on /Game has an operation \"Nope\" (it holds ConsoleProbe)"},
      {"call @ConsoleProbe Nope", "ConsoleProbe has no operation \"Nope\""},
      {"call /Canvas/Title Bump", "no component on /Canvas/Title has an operation \"Bump\" (it holds Text)"},
      {"call /Game Add", "takes an argument"},
      {"call /Game Bump 3", "takes no argument"},
      {"get /Game nope", "no component on /Game has a field \"nope\" (it holds ConsoleProbe)"},
      {"set /Game count = many", "ConsoleProbe.count: expected an integer, got \"many\""},
      // Finite as a double, infinite as the float field it goes into.
      {"set /Game speed = 1e39", "ConsoleProbe.speed: expected a finite number, got \"1e39\""},
      {"set /Game speed = nan", "ConsoleProbe.speed: expected a finite number, got \"nan\""},
      {"set /Game target = /Nowhere", "no object at /Nowhere"},
      {"set /Game count 3", "expected: set OBJ Field = VALUE"},
      {"static Nobody.nothing", "no shared field named Nobody.nothing"},
      {"static shared", "expected Class.field"},
      {"drag pad 1 2", "expected cam or rot for PAD"},
      {"drag cam x 2", "expected a number for H"},
      {"slider /Canvas/Bar 3", "has no Slider"},
      {"activate /Canvas/Off maybe", "expected true or false"},
      {"load 9", "no scene with index 9 (the build has 3)"},
      {"load Nowhere", "no scene named \"Nowhere\""},
      {"load Broken", "Broken.json: bad JSON"},
      {"count NoType", "no component type named NoType"},
      {"log everything", "expected debug, adverts, analytics, audio or os"},
      {"clock tomorrow", "expected a date and time"},
      {"clock +soon", "expected +SECONDS"},
      {"seed -1", "expected a whole number from 0"},
      {"online maybe", "expected true, false or auto"},
      {"advert-ready banner true", "expected interstitial or video"},
      {"pref probe = x int", "expected a whole number (int) for probe"},
      {"pref probe = 1 long", "expected int, float or text for the kind"},
      {"expect text /Canvas/Title", "expected: expect <reading command>"},
      {"expect press /Canvas/Go == 1", "\"press\" does not read a value"},
      {"expect text /Canvas/Title == two words", "expected one VALUE after =="},
      {"expect text /Canvas/Nope == x", "no object at /Canvas/Nope"},
      {"expect clock \"8/16/2017 2:23:00 PM\" == x", "read no value"},
      {"echo \"unclosed", "the double quote is never closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome o = run(std::string("echo before\n") + c.line + "\necho after\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "before\nafter\n");
    EXPECT_NE(o.err.find(std::string("line 2: ")), std::string::npos) << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // None of it touched the scene.
  EXPECT_EQ(session_->engine().scene()->name(), "Probe");
  // Shows that "call /Game Bump 3" did not call Bump after finding the surplus argument, and that
  // "set /Game count = many" left the field as it was.
  EXPECT_EQ(probe().count, 0);
}

TEST_F(ConsoleTest, FatalErrorsStopTheScriptAtOnce) {
  const FailureCase cases[] = {
      {"call /Game LoadBroken\nframes 5", "line 2: frames 5\n  fatal: scene load failed: "},
      {"call /Game LoadMissing", "line 1: call /Game LoadMissing\n  fatal: scene load failed: no scene named \"NoSuchScene\""},
      {"call /Game Explode", "  fatal: the game stopped with an error: probe exploded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    session_ = probeSession();  // each case needs an engine without an earlier fatal error
    // stopOnFailure is off, yet the echo at the end must not run: a fatal error ends the script
    // whatever the option says.
    const Outcome o = run(std::string(c.line) + "\necho after\n", false);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // The broken load kept the old scene.
  EXPECT_EQ(session_->engine().scene()->name(), "Probe");
}

// Endless input: a stream of one byte repeated, ending after `size` bytes
// (or never), read without ever holding it whole.
class RepeatingInput : public std::streambuf {
 public:
  // size is the total number of bytes to give, not the number of repeats, so the last repeat may
  // be cut short. The pattern must not be empty, because positions are taken modulo its length.
  RepeatingInput(std::string pattern, size_t size) : pattern_(std::move(pattern)), left_(size) {}

 protected:
  // The stream calls this when its buffer is used up. Each call refills one chunk and carries on
  // in the pattern where the last one stopped: with the 7 bytes of "echo y\n", the first 4096
  // bytes end one byte into a repeat (4096 = 585 * 7 + 1), so the next chunk starts at the "c".
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const size_t n = std::min(left_, sizeof chunk_);
    for (size_t i = 0; i < n; ++i) chunk_[i] = pattern_[(at_ + i) % pattern_.size()];
    at_ += n;
    left_ -= n;
    setg(chunk_, chunk_, chunk_ + n);
    // underflow returns the current byte without consuming it. to_int_type keeps byte values apart
    // from the end-of-file value, so a zero byte reads as data and not as the end.
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::string pattern_;
  size_t left_;
  // Bytes given so far. Together with left_ it always adds up to the size asked for.
  size_t at_ = 0;
  char chunk_[4096];
};

// A device of zeros, a binary file or an endless pipe as the script: the
// console stops at the line that breaks a cap and names it, and memory
// stays within the cap.
TEST_F(ConsoleTest, ALineOrScriptBeyondTheCapsStopsTheConsoleNamingTheLine) {
  const struct {
    const char* what;
    std::string pattern;
    size_t size;
    size_t maxScriptBytes;
    const char* told;
  } cases[] = {
      // 128 MiB of zeros, as /dev/zero gives: the first line never ends.
      {"zeros", std::string(1, '\0'), size_t{128} << 20, size_t{64} << 20, "line 1 is longer than 65536 bytes"},
      {"long line after good ones", "echo a\necho b\n" + std::string(70000, 'x'), 14 + 70000, size_t{64} << 20,
       "line 3 is longer than 65536 bytes"},
      // Endless short commands, as `yes echo` gives, beyond a small cap.
      {"endless commands", "echo y\n", size_t{1} << 30, 7 * 1000, "line 1001 goes past 7000 bytes of commands"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session_ = probeSession();
    // The istream does not own its buffer, so source is declared first and destroyed last.
    RepeatingInput source(c.pattern, c.size);
    std::istream in(&source);
    std::ostringstream out, err;
    app::ConsoleOptions options;
    options.maxScriptBytes = c.maxScriptBytes;
    app::Console console(*session_, out, err, options);
    EXPECT_EQ(console.run(in), 1);
    EXPECT_NE(err.str().find(c.told), std::string::npos) << err.str().substr(0, 300);
    EXPECT_LT(err.str().size(), 400u) << "the over-long line must not be echoed";
  }
}

TEST_F(ConsoleTest, ProfileValuesAreReadAndWrittenByKind) {
  // The value decides the kind for a key the game does not know: 12 becomes an int, 0.5 a float,
  // and anything in quotes text, so "7" is not a number. 0042 needs the word text to keep its
  // leading zeros. Writing custom twice replaces the first value.
  const Outcome o = run(R"(
pref custom = 12
pref ratio = 0.5
pref name = "Sam Smith"
pref digits = 0042 text
pref quoted = "7"
pref custom = 13
pref custom
pref ratio
pref name
pref digits
pref quoted
pref-exists custom
)");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "13\n0.5\nSam Smith\n0042\n7\ntrue\n");
  platform::ProfileStore& store = session_->services().profile();
  EXPECT_EQ(store.getInt("custom"), 13);
  EXPECT_FLOAT_EQ(store.getFloat("ratio"), 0.5f);
  EXPECT_EQ(store.getString("digits"), "0042");
  EXPECT_EQ(store.getString("quoted"), "7");
  EXPECT_FALSE(store.hasPendingChanges());  // every write was committed

  // The game's own key table decides the kind: a whole number for a float key
  // is stored as a float, and the wrong kind named outright is refused.
  const Outcome known = run("pref sensitivity = 2\npref sensitivity = 2 int");
  EXPECT_EQ(known.status, 1);
  bool storedAsFloat = false;
  for (const auto& e : store.list())
    if (e.key == "sensitivity") storedAsFloat = e.kind == platform::ValueKind::Float;
  EXPECT_TRUE(storedAsFloat);
  EXPECT_NE(known.err.find("the game keeps sensitivity as float, not int"), std::string::npos) << known.err;

  // A number too large for a float would be stored as infinity, which the
  // game then plays with: refused, naming the key, whatever the route.
  for (const char* line : {"pref sensitivity = 1e39", "pref sensitivity = -1e39", "pref sensitivity = nan",
                           "pref custom = 1e39 float", "pref ratio = 3.5e38"}) {
    SCOPED_TRACE(line);
    const Outcome refused = run(line);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("expected a finite number (float) for "), std::string::npos) << refused.err;
  }
  // The refused writes left both keys alone: sensitivity still has the 2 from the run before and
  // ratio the 0.5 from the first script.
  EXPECT_FLOAT_EQ(store.getFloat("sensitivity"), 2.0f);
  EXPECT_FLOAT_EQ(store.getFloat("ratio"), 0.5f);
}

TEST_F(ConsoleTest, ClockSeedAndRecordedServices) {
  // Setting or moving the clock prints nothing; 2:23:00 plus 90 seconds is 2:24:30. That line is
  // expected twice, once from the bare "clock" and once from the text Stamp wrote, so console and
  // game agree on the time.
  const Outcome o = run(R"(
clock "8/16/2017 2:23:00 PM"
clock +90
clock
call /Game Stamp
get /Game words
seed 77
call /Game Roll
advert-ready interstitial true
call /Game Report
log debug
log analytics
log adverts
log debug
online false
)");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "8/16/2017 2:24:30 PM\n"
            "8/16/2017 2:24:30 PM\n"
            "NoAds\n"
            "LevelStart {\"levelindex\":3}\n"
            "interstitial show\n");  // the second look at the debug log finds nothing new
  // A second generator with the same seed and range must give the same first number. This holds
  // only while Roll makes the first draw after "seed", so an added command or frame that draws in
  // between would break it.
  platform::Random expected(77);
  EXPECT_EQ(probe().count, expected.range(0, 1000000));
  // After "online false" a request fails inside the service and is not even counted as sent, so
  // the test does not depend on a network.
  EXPECT_FALSE(session_->services().web().get("http://192.0.2.1/", 1));
  EXPECT_EQ(session_->services().web().requestsSent(), 0);

  // Report has now written NoAds twice, but a single one is expected: how far a log has been read
  // is remembered beyond one Console, since each run makes its own.
  EXPECT_EQ(run("expect log adverts == \"\"\ncall /Game Report\nexpect log debug == NoAds").status, 0);
}

// "load 0" replaces the probe scene with Menu, which has a /Canvas/Title of its own. Expecting
// null therefore also shows that the reference is not quietly tied to the new scene's object of
// the same path.
TEST_F(ConsoleTest, AClassLevelReferenceIsClearedWhenItsSceneGoes) {
  // Read after its scene went, the reference would be freed memory.
  const Outcome o = run(
      "static ConsoleProbe.sharedTarget = /Canvas/Title\n"
      "expect static ConsoleProbe.sharedTarget == /Canvas/Title\n"
      "load 0\n"
      "expect static ConsoleProbe.sharedTarget == null\n");
  EXPECT_EQ(o.status, 0) << o.err;
}

TEST_F(ConsoleTest, ScenesLoadByIndexOrName) {
  // Scene 1 is loaded by index and Menu by name; "scene" reports index and name either way. The
  // expect at the end prints nothing, which leaves three lines of output.
  const Outcome o = run(R"(
load 1
scene
text /Second
load Menu
scene
expect text /Canvas/Title == "<color=orange>Main</color> Menu"
)");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "1 Second\nsecond scene\n0 Menu\n");
}

TEST_F(ConsoleTest, HelpListsEveryCommand) {
  const Outcome o = run("help\nhelp press");
  EXPECT_EQ(o.status, 0);
  std::ostringstream sink;
  // This console runs no script; it is made only to ask for the list of commands. A command added
  // later is thus checked against the help without a change here.
  app::Console console(*session_, sink, sink);
  for (const auto& desc : console.commands().all()) EXPECT_NE(o.out.find(desc.usage), std::string::npos) << desc.name;
  EXPECT_NE(o.out.find("press OBJ\n  press the Button"), std::string::npos);
}

}  // namespace
}  // namespace consoletest
