/*
 * Edits a line of UTF-8 text from keyboard input while the field has focus. Each update() appends
 * typed text, applies backspace, refreshes the label and then handles return. Focus() and
 * EndEdit() switch the shared focus flag, which decides whether update() does anything and whether
 * show() draws the caret.
 */
#include "platform/ui/InputField.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace platform {

SNIPER_DEFINE_TYPE(InputField, "InputField", [](auto& t) {
  t.field("text", &InputField::text);
  t.field("placeholder", &InputField::placeholder);
  t.field("textComponent", &InputField::textComponent);
  t.field("characterLimit", &InputField::characterLimit);
  t.field("interactable", &InputField::interactable);
  t.field("onEndEdit", &InputField::onEndEdit);
  t.operation("Focus", &InputField::Focus);
  t.operation("EndEdit", &InputField::EndEdit);
})

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters of a UTF-8 text (continuation bytes do not count).
int characters(const std::string& s) {
  int n = 0;
  for (char c : s) n += continuationByte(c) ? 0 : 1;
  return n;
}

}  // namespace

void InputField::start() { show(); }

void InputField::Focus() {
  if (!interactable) return;
  focused_ = true;
  show();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before show() so the caret goes, and before the bindings run so that one calling
  // Focus() keeps the focus it asks for.
  focused_ = false;
  show();
  invokeAll(scene(), onEndEdit, text);
}

void InputField::update() {
  if (!focused_) return;
  const Input& in = engine().input();
  // Typed text goes in first, so a backspace in the same update removes the newest character, and
  // return submits text that includes both changes.
  append(in.typedText());
  if (in.keyDown("backspace")) eraseLast();
  show();
  if (in.keyDown("return")) EndEdit();
}

void InputField::append(const std::string& typed) {
  for (size_t i = 0; i < typed.size();) {
    // One whole character at a time, so the limit never splits one.
    size_t end = i + 1;
    while (end < typed.size() && continuationByte(typed[end])) ++end;
    const unsigned char first = static_cast<unsigned char>(typed[i]);
    const bool control = first < 0x20 || first == 0x7F;
    // With limit 3 and text "ab", typing "éx" adds the two-byte é and drops x. A limit of 0 or
    // less accepts nothing.
    if (!control && characters(text) < characterLimit) text.append(typed, i, end - i);
    i = end;
  }
}

void InputField::eraseLast() {
  while (!text.empty() && continuationByte(text.back())) text.pop_back();
  // The loop stripped the continuation bytes; this removes the lead byte, or the single byte of an
  // ASCII character.
  if (!text.empty()) text.pop_back();
}

void InputField::show() {
  if (!textComponent) return;
  if (focused_) textComponent->text = text + kCaret;
  else textComponent->text = text.empty() ? placeholder : text;
}

}  // namespace platform
