/*
 * Registers the Recorder component's fields and one operation by name, which lets scene JSON fill
 * them and tests read them back as text.
 */
#include "CoreFixture.h"

#include "platform/reflect/TypeBuilder.h"

namespace coretest {
SNIPER_DEFINE_TYPE(Recorder, "Recorder", [](auto& t) {
  t.field("label", &Recorder::label);
  t.field("number", &Recorder::number);
  t.field("speed", &Recorder::speed);
  t.field("words", &Recorder::words);
  t.field("target", &Recorder::target);
  t.field("peer", &Recorder::peer);
  t.field("list", &Recorder::list);
  t.operation("Poke", &Recorder::Poke);
})
}  // namespace coretest
