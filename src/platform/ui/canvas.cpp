/*
 * Works out a canvas's scale and size in its own units, finds the root of nested canvases, and
 * lists the root canvases in draw order. Enabling and disabling maintain a shared list of
 * references, which is filtered and sorted afresh on each request.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/component_lookup.h"

namespace wisp {

namespace {
uint64_t g_nextSerial = 1;

std::vector<Ref<Canvas>>& Enabled() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
}  // namespace

Canvas::Canvas() : serial_(g_nextSerial++) {}

float Canvas::scaleFactor() const {
  if (renderMode == CanvasRenderMode::WorldSpace) return 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width() <= 0 ||
      Screen::height() <= 0)
    return 1;
  // Blending logarithms gives a geometric mean: ratios of 4 and 1 at match 0.5 give 2 to the power
  // 1, so 2, where a plain average would give 2.5.
  const float logWidth = std::log2(Screen::width() / referenceResolution.x);
  const float logHeight = std::log2(Screen::height() / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::size() const {
  const float scale = scaleFactor();
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scale;
}

bool Canvas::isRootCanvas() const { return &rootCanvas() == this; }

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top instead of stopping at the first canvas found, so the outermost
  // one wins.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (const Canvas* c = ui_lookup::Find<Canvas>(t->gameObject())) root = c;
  return *root;
}

void Canvas::OnEnable() { Enabled().push_back(Ref<Canvas>(this)); }

void Canvas::OnDisable() {
  // Also sweeps out references whose canvas is gone.
  std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : Enabled())
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // std::sort is not stable, so equal sorting orders fall back to the serial, which puts the
    // canvas constructed first in front in the list.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->serial_ < b->serial_;
  });
  return out;
}

WISP_COMPONENT(Canvas, Component) {
  t.Field("renderMode", &Canvas::renderMode);
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace wisp
