// Draws what the engine's other layers hold for the screen, through the renderer's passes: the
// UI draw list (screen-space canvases), particles and dotted beams as soft discs, and outlines
// around shapes whose object carries an enabled Outline.
#pragma once

namespace wisp {

// Adds the overlay hooks to the renderer once; safe to call again.
void InstallSceneOverlays();

}  // namespace wisp
