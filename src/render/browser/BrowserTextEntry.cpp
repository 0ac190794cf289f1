#include "render/browser/BrowserTextEntry.h"

#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "render/window/TextEntry.h"

namespace render {

namespace {

// A JavaScript string literal of UTF-8 text (quotes, backslashes and control characters escaped).
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The fields as JSON, for the page's touch handler.
EM_JS(void, sniper_text_fields, (const char* json), {
  Module["sniperTextEntry"].fields = JSON.parse(UTF8ToString(json));
});

// Told which field has the keyboard ("" none): 1 while the box stands in for it.
EM_JS(int, sniper_text_focus, (const char* path), {
  var entry = Module["sniperTextEntry"];
  var focused = UTF8ToString(path);
  var boxed = document.activeElement === entry.box;
  if (boxed && entry.focused && !focused) entry.box.blur();  // the field let the keyboard go
  entry.focused = focused;
  return boxed && focused && focused === entry.path ? 1 : 0;
});

// The box's text into buffer; 1 when Enter was pressed since the last look.
EM_JS(int, sniper_text_value, (char* buffer, int capacity), {
  var entry = Module["sniperTextEntry"];
  stringToUTF8(entry.box.value, buffer, capacity);
  var enter = entry.enter;
  entry.enter = false;
  return enter ? 1 : 0;
});

}  // namespace

void BrowserTextEntry::install() {
  // clang-format off
  EM_ASM({
    var canvas = Module["canvas"];
    if (!canvas || Module["sniperTextEntry"]) return;
    var box = document.createElement("input");
    box.type = "text";
    box.id = "text-entry";
    box.autocomplete = "off";
    box.setAttribute("autocapitalize", "off");
    box.setAttribute("aria-label", "Text");
    box.enterKeyHint = "done";
    // Over the field, unseen: the game draws the text. 16 px keeps a phone from zooming in.
    box.style.cssText = "position:fixed;opacity:0;border:0;padding:0;margin:0;font-size:16px;" +
                        "background:transparent;color:transparent;caret-color:transparent;left:-100px;top:0";
    document.body.appendChild(box);
    var entry = Module["sniperTextEntry"] = ({fields: [], box: box, enter: false, focused: ""});
    // The keys typed in the box are the box's: the game reads its text, not their keys twice.
    var own = function(e) { if (e.key !== "Escape") e.stopPropagation(); };
    box.addEventListener("keydown", function(e) {
      own(e);
      if (e.key === "Enter") { entry.enter = true; e.preventDefault(); }
    });
    box.addEventListener("keypress", own);
    box.addEventListener("keyup", own);
    canvas.addEventListener("touchend", function(e) {
      var t = e.changedTouches && e.changedTouches[0];
      if (!t) return;
      for (var i = 0; i < entry.fields.length; ++i) {
        var f = entry.fields[i];
        if (t.clientX >= f.x && t.clientX <= f.x + f.w && t.clientY >= f.y && t.clientY <= f.y + f.h) {
          box.style.left = f.x + "px"; box.style.top = f.y + "px";
          box.style.width = f.w + "px"; box.style.height = f.h + "px";
          box.value = f.text;
          entry.path = f.path;
          box.focus();  // inside the tap: the keyboard opens
          return;
        }
      }
      // A tap beside the field puts the keyboard away, as on a phone; the field keeps its text.
      if (document.activeElement === box) box.blur();
    }, {capture: true, passive: true});
  });
  // clang-format on
}

void BrowserTextEntry::frame(platform::Engine& engine, platform::Vec2 screen, float pixelsPerCssPixel) {
  platform::Scene* scene = engine.scene();
  const std::vector<TextEntry::Field> fields = scene ? TextEntry::fields(*scene, screen) : std::vector<TextEntry::Field>{};
  const float css = pixelsPerCssPixel > 0 ? 1.0f / pixelsPerCssPixel : 1.0f;
  std::string told = "[";
  std::string focused;
  for (const TextEntry::Field& f : fields) {
    char rect[128];
    std::snprintf(rect, sizeof rect, "\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f", double(f.at.x * css),
                  double(f.at.y * css), double(f.size.x * css), double(f.size.y * css));
    if (told.size() > 1) told += ",";
    told += "{" + std::string(rect) + ",\"path\":" + quoted(f.path) + ",\"text\":" + quoted(f.text) + "}";
    if (f.focused) focused = f.path;
  }
  told += "]";
  if (told != published_) {
    published_ = told;
    sniper_text_fields(told.c_str());
  }
  // The box only counts while it stands in for the field that has the keyboard.
  const int state = sniper_text_focus(focused.c_str());
  if (!state) {
    sent_.clear();
    return;
  }
  char value[512];
  const int enter = sniper_text_value(value, int(sizeof value));
  const std::string now = value;
  if (now != sent_ && TextEntry::replaceText(engine, now)) sent_ = now;
  if (enter) engine.input().pressKey("return");
}

}  // namespace render
