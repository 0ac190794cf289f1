/*
 * Settles the link when the component awakes; the share operation later passes that stored text to
 * the OS service.
 */
#include "ads/ShareNetwork.h"

#include "platform/Engine.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/services/Config.h"
#include "platform/services/OsServices.h"

namespace game {

SNIPER_DEFINE_TYPE(ShareNetwork, "ShareNetwork", [](auto& t) {
  t.field("link", &ShareNetwork::link);
  t.operation("shareText", &ShareNetwork::shareText);
})

void ShareNetwork::awake() {
  if (!link.empty()) return;
  const platform::Config* config = engine().services().config;
  link = config->text("shareLink");
  // Second fallback, reached only when neither the scene nor the shareLink key gave a text.
  if (link.empty()) link = config->text("store.newerEdition");
}

void ShareNetwork::shareText() {
  engine().services().os->shareText(link);
}

}  // namespace game
