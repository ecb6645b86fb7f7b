// platform/fx — visual and touch effects. Owns particle systems (emission, simple motion,
// collision messages through a world query the app installs), outlines and dotted beams (data
// the renderer reads), and haptic pulses. It must not know physics (particles ask the installed
// query), the renderer (which reads these components) or the game's effects and their meaning.
#pragma once

#include "platform/fx/dotted_beam.h"
#include "platform/fx/haptics.h"
#include "platform/fx/outline.h"
#include "platform/fx/particle_system.h"
