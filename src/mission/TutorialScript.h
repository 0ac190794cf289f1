// The tutorial lives with the characters and mission scripts now; this
// forwards older includes there.
#pragma once

#include "characters/TutorialScript.h"
