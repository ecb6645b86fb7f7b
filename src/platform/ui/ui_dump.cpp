/*
 * Turns the overlay canvases into sorted text lines. Each canvas is walked with ui_walk, which
 * supplies the layout, group alpha and clip of each active object; enabled labels and buttons
 * become path and text pairs, which are sorted and prefixed at the end.
 */
#include "platform/ui/ui_dump.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace wisp {

namespace {

struct DumpLine {
  std::string path;
  std::string line;
};

std::string PathOf(const Object& object) {
  std::string path = object.name();
  for (const Transform* p = object.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

// A newline becomes a backslash and an n, so each element stays on one output line.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// Edges are rounded, not the size: x 10.4 with width 20.3 prints 10 and 31.
std::string RectText(const UiRect& r) {
  auto px = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return px(r.x) + " " + px(r.y) + " " + px(r.x + r.width) + " " + px(r.y + r.height);
}

}  // namespace

std::vector<std::string> DumpUiLines() {
  std::vector<DumpLine> found;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
    ui_walk::Walk(*canvas, [&](Object& o, const UiLayout& layout, const ui_walk::GroupState& group) {
      // Under a scroll view only what shows is listed, with the part of its rect that shows.
      UiRect shown;
      // Visible also fills `shown`, which both lookups below print. Returning skips this object
      // alone; its children are still walked.
      if (group.alpha <= 0 || !group.Visible(ui_walk::BoxOf(layout), shown)) return;
      ui_lookup::ForEach<Text>(o, [&](Text& t) {
        if (t.enabled() && t.color.a > 0)
          found.push_back({PathOf(o), Quoted(t.text) + " " + RectText(shown)});
      });
      ui_lookup::ForEach<Button>(o, [&](Button& b) {
        if (b.enabled())
          found.push_back({PathOf(o), std::string(b.IsInteractable() ? "[interactable]" : "[not interactable]") +
                                          " " + RectText(shown)});
      });
    });
  }
  // Stable, so equal paths keep draw order, and a label precedes a button on the same object.
  std::stable_sort(found.begin(), found.end(), [](const DumpLine& a, const DumpLine& b) { return a.path < b.path; });
  std::vector<std::string> lines;
  lines.reserve(found.size());
  for (const DumpLine& d : found) lines.push_back("ui: " + d.path + " " + d.line);
  return lines;
}

}  // namespace wisp
