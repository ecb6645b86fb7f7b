// What the screen's UI shows, as text, for bots and level authors: one line per active, visible
// text label or button of the screen canvases, sorted by object path.
//
//   ui: Canvas/Menu/levelLabel "Level 1" 340 1500 740 1580
//   ui: Canvas/Menu/startLevelButton [interactable] 290 200 790 360
//
// The path joins object names from the scene root down with "/". The four numbers are the
// element's screen rectangle in whole pixels (x0 y0 x1 y1, origin bottom left; the bounds of a
// turned element). An element counts as visible while its object is active, its component
// enabled and the canvas groups above it leave some alpha; a label also needs some alpha of its
// own. A label's text is printed as set, line breaks as "\n" and quotes as \".
#pragma once

#include <string>
#include <vector>

namespace wisp {

std::vector<std::string> DumpUiLines();

}  // namespace wisp
