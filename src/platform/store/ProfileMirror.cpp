/*
 * Defines the mirror interface's destructor out of line, anchoring its vtable here.
 */
#include "platform/store/ProfileMirror.h"

namespace platform {

ProfileMirror::~ProfileMirror() = default;

}  // namespace platform
