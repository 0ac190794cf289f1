/*
 * Connects the web page to the running game. install() fills the host hooks; when a session starts
 * they store its pointer and build a console that writes into a text buffer, and when it ends they
 * drop both. The exported C functions pass the page's calls on to BrowserPage, which works on one
 * shared PageState, and hand back text kept there. The frame loop asks the same state whether it
 * may run or draw, so a pause or a holding mirror takes effect at its next question.
 */
#include "app/browser/BrowserPage.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "app/GameSession.h"
#include "app/HostHooks.h"
#include "app/console/Console.h"
#include "platform/browser/IndexedDbMirror.h"
#include "platform/services/DesktopOs.h"

namespace app {

namespace {

// Member order matters at destruction: out is declared before console, which writes into it, so
// the console is destroyed first.
struct PageState {
  std::unique_ptr<platform::IndexedDbMirror> mirror;
  GameSession* session = nullptr;
  std::ostringstream out;
  std::unique_ptr<Console> console;
  std::string answer;  // what the last hook returned, kept for the page to read
  bool paused = false;
  long framesRun = 0;  // frames the page's loop was let run (the benchmark's frame rate)
};

// Built on the first call, so the exported functions find a valid, empty state even before
// install() runs.
PageState& page() {
  static PageState state;
  return state;
}

}  // namespace

}  // namespace app

// Opens an accepted address in a new tab; false when a pop-up blocker said no.
EM_JS(int, sniper_open_tab, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank");
  if (!opened) return 0;
  try { opened.opener = null; } catch (e) {}
  return 1;
});

EM_JS(void, sniper_first_frame, (), {
  if (Module.sniperFirstFrame) Module.sniperFirstFrame();
});

extern "C" {

// The returned pointer stays good only until the next sniper_console or sniper_autoplay call,
// since both overwrite the same answer; the page must copy the text before that. Null counts as an
// empty line.
EMSCRIPTEN_KEEPALIVE const char* sniper_console(const char* line) {
  app::page().answer = app::BrowserPage::console(line ? line : "");
  return app::page().answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void sniper_pause(int on) { app::BrowserPage::pause(on != 0); }

EMSCRIPTEN_KEEPALIVE double sniper_frames_run() { return static_cast<double>(app::page().framesRun); }

EMSCRIPTEN_KEEPALIVE double sniper_game_seconds() {
  app::GameSession* session = app::page().session;
  return session ? session->engine().time().unscaledTime : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* sniper_autoplay(const char* what) {
  app::page().answer = app::BrowserPage::autoplay(what ? what : "");
  return app::page().answer.c_str();
}

}

namespace app {

void BrowserPage::install() {
  PageState& s = page();
  s.mirror = std::make_unique<platform::IndexedDbMirror>(kProfileFolder);
  HostHooks& hooks = HostHooks::installed();
  hooks.profileMirror = s.mirror.get();
  hooks.openUrl = [](const std::string& url) {
    return platform::DesktopOs::isOpenableUrl(url) && sniper_open_tab(url.c_str()) != 0;
  };
  hooks.sessionStarted = [](GameSession& session) {
    PageState& st = page();
    st.session = &session;
    st.console = std::make_unique<Console>(session, st.out, st.out);
  };
  hooks.sessionEnded = [] {
    PageState& st = page();
    st.console.reset();
    st.session = nullptr;
  };
}

// A pause stops frames but not drawing, while a holding mirror stops both; only a yes adds to
// framesRun.
bool BrowserPage::mayRunFrame() {
  const bool run = mayDraw() && !page().paused;
  if (run) ++page().framesRun;
  return run;
}

bool BrowserPage::mayDraw() {
  const PageState& s = page();
  return !s.mirror || !s.mirror->holding();
}

void BrowserPage::pause(bool on) { page().paused = on; }

void BrowserPage::firstFrameShown() { sniper_first_frame(); }

std::string BrowserPage::console(const std::string& line) {
  PageState& s = page();
  if (!s.console) return "error: the game is not running yet\n";
  // str empties the text of the last call and clear resets the stream's state flags, so an answer
  // holds one line's output alone.
  s.out.str("");
  s.out.clear();
  s.console->runLine(line, s.console->commandsRun() + 1);
  return s.out.str();
}

std::string BrowserPage::autoplay(const std::string& what) {
  PageState& s = page();
  if (!s.session) return "error: the game is not running yet\n";
  // For "region ship 3" this reads kind region, name ship and number 3; for "mission 4" name stays
  // empty.
  std::istringstream words(what);
  std::string kind, name, number;
  words >> kind;
  if (kind == "region") words >> name;
  words >> number;
  long long n = 0;
  std::ostringstream out;
  if (kind == "mission" && AutoplayCommand::parseNumber(number, 1, 30, n)) {
    const AutoplayResult r = AutoplayCommand::playMission(*s.session, static_cast<int>(n), 1);
    AutoplayCommand::printResult(r, out);
    out << "rewards: cash +" << r.cash << " gold +" << r.gold << " xp +" << r.xp << " (" << r.shots << " shots, "
        << r.frames << " frames)\n";
    return out.str();
  }
  const int region = AutoplayCommand::regionNumber(name);
  if (kind == "region" && region != 0 && AutoplayCommand::parseNumber(number, 1, 15, n)) {
    const AutoplayResult r = AutoplayCommand::playRegionLevel(*s.session, region, static_cast<int>(n), 1);
    out << "rewards: cash +" << r.cash << " gold +" << r.gold << " xp +" << r.xp << " (" << r.shots << " shots, "
        << r.frames << " frames)\n";
    AutoplayCommand::printResult(r, out);
    return out.str();
  }
  return "error: autoplay takes \"mission N\" or \"region trainyard|ship|city N\"\n";
}

}  // namespace app
