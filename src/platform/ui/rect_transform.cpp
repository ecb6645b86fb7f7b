/*
 * Turns anchors, pivots and sizes into a chain of affine maps from element units to screen pixels.
 * A layout query finds the outermost canvas, takes its root layout and applies Child once per
 * level down to the object. Nothing is cached, so each query walks the hierarchy again. The
 * setters go the other way, from a wanted size or pixel back to sizeDelta or anchoredPosition
 * through the parent's layout.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "platform/device/screen.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/component_lookup.h"

namespace wisp {

std::array<Vec2, 4> UiLayout::corners() const {
  return {toScreen.Apply(min), toScreen.Apply({min.x, min.y + size.y}), toScreen.Apply(min + size),
          toScreen.Apply({min.x + size.x, min.y})};
}

// The lengths of the map's two axes are its scale factors, which leaves the rotation out. With
// scale 2, the pivot at pixel (100, 50), min (-10, -5) and size (20, 10), the result is x 80, y
// 40, width 40, height 20.
UiRect UiLayout::screenRect() const {
  const float sx = glm::length(toScreen.x), sy = glm::length(toScreen.y);
  const Vec2 p = toScreen.t;
  return {p.x + min.x * sx, p.y + min.y * sy, size.x * sx, size.y * sy};
}

float UiLayout::rotation() const { return glm::degrees(std::atan2(toScreen.x.y, toScreen.x.x)); }

// Leaves `local` untouched when the map has no inverse, for example under a zero scale, so callers
// must check the result first.
bool UiLayout::ToLocal(Vec2 screenPoint, Vec2& local) const {
  Affine2 inverse;
  if (!toScreen.Inverse(inverse)) return false;
  local = inverse.Apply(screenPoint);
  return true;
}

// Tests in the rect's own units, so a turned element is hit by its real outline and not by its
// bounding box. Points on the edge count as inside.
bool UiLayout::Contains(Vec2 screenPoint) const {
  Vec2 p;
  if (!ToLocal(screenPoint, p)) return false;
  return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y;
}

namespace {

// The z turn of a local rotation, degrees.
float ZRotation(const Quat& q) {
  if (std::abs(q.x) < 1e-7f && std::abs(q.y) < 1e-7f && std::abs(q.z) < 1e-7f) return 0;
  return QuatToEuler(q).z;
}

// These defaults make an object fill its parent: the anchors span all of it and sizeDelta adds
// nothing. They differ on purpose from RectTransform's own defaults, which give a centred 100 by
// 100 rect.
struct Placement {
  Vec2 anchorMin{0}, anchorMax{1}, pivot{0.5f}, anchoredPosition{0}, sizeDelta{0};
};

// An object without a RectTransform fills its parent.
Placement PlacementOf(const Object& o) {
  Placement p;
  if (const RectTransform* rt = ui_lookup::Find<RectTransform>(o))
    p = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
  return p;
}

// The anchors' span inside the parent and the point anchoredPosition is measured from.
void AnchorFrame(const UiLayout& parent, const Placement& p, Vec2& lo, Vec2& hi, Vec2& reference) {
  // For a parent with min -50 and size 100, anchors 0.25 and 0.75 give lo -25 and hi 25; a pivot
  // of 0.5 puts the reference at 0.
  lo = parent.min + p.anchorMin * parent.size;
  hi = parent.min + p.anchorMax * parent.size;
  reference = lo + (hi - lo) * p.pivot;
}

// Does not stop at the first match, so the last canvas found, the outermost, wins. canvasObject is
// written only on a match; the caller must set it to null beforehand.
const Canvas* OutermostCanvas(const Object& object, const Object** canvasObject) {
  const Canvas* found = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const Canvas* c = ui_lookup::Find<Canvas>(t->gameObject())) {
      found = c;
      *canvasObject = &t->gameObject();
    }
  return found;
}

}  // namespace

namespace ui_layout {

UiLayout Screen() {
  UiLayout l;
  l.size = Vec2(static_cast<float>(wisp::Screen::width()), static_cast<float>(wisp::Screen::height()));
  l.pivot = Vec2(0);
  return l;
}

UiLayout Root(const Canvas& canvas) {
  UiLayout l;
  if (canvas.renderMode == CanvasRenderMode::WorldSpace) {
    const Placement p = PlacementOf(canvas.gameObject());
    // A root has no parent span for its anchors to add to, so sizeDelta alone is the size.
    l.size = p.sizeDelta;
    l.pivot = p.pivot;
    l.min = -p.pivot * p.sizeDelta;
    return l;
  }
  const float scale = canvas.scaleFactor();
  l.toScreen = Affine2::Scale(Vec2(scale));
  l.size = canvas.size();
  l.pivot = Vec2(0);
  return l;
}

UiLayout Child(const UiLayout& parent, const Object& child) {
  const Placement p = PlacementOf(child);
  Vec2 lo, hi, reference;
  AnchorFrame(parent, p, lo, hi, reference);
  const Transform& t = child.transform();
  UiLayout l;
  // A rect anchored 0 to 1 in a parent 800 wide with sizeDelta -20 comes out 780 wide.
  l.size = hi - lo + p.sizeDelta;
  l.pivot = p.pivot;
  l.min = -p.pivot * l.size;
  // Reads from right to left: scale, turn, move to the anchored place in the parent, then the
  // parent's own map. The rect is relative to its pivot, so scale and rotation act about the
  // pivot; another order would swing or stretch the offset too.
  l.toScreen = parent.toScreen * Affine2::Translation(reference + p.anchoredPosition) *
               Affine2::Rotation(ZRotation(t.localRotation())) *
               Affine2::Scale(Vec2(t.localScale().x, t.localScale().y));
  return l;
}

UiLayout Of(const Object& object) {
  const Object* canvasObject = nullptr;
  const Canvas* canvas = OutermostCanvas(object, &canvasObject);
  std::vector<const Object*> chain;  // from the object up to, not including, the root canvas
  // Without a canvas, canvasObject stays null and the chain runs to the topmost object. For the
  // root canvas itself the chain is empty and its Root layout is the answer.
  for (const Transform* t = &object.transform(); t && &t->gameObject() != canvasObject; t = t->parent())
    chain.push_back(&t->gameObject());
  UiLayout l = canvas ? Root(*canvas) : Screen();
  // Goes through the chain backwards because Child needs the finished layout of the parent.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) l = Child(l, **it);
  return l;
}

UiLayout ParentOf(const Object& object) {
  const Transform* parent = object.transform().parent();
  const Canvas* own = ui_lookup::Find<Canvas>(object);
  if (own && own->isRootCanvas()) return Root(*own);
  return parent ? Of(parent->gameObject()) : Screen();
}

}  // namespace ui_layout

UiLayout RectTransform::layout() const { return ui_layout::Of(gameObject()); }
Vec2 RectTransform::rectSize() const { return layout().size; }
UiRect RectTransform::screenRect() const { return layout().screenRect(); }
Vec2 RectTransform::screenPosition() const { return layout().screenPivot(); }
bool RectTransform::ContainsScreenPoint(Vec2 pixels) const { return layout().Contains(pixels); }

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const UiLayout parent = ui_layout::ParentOf(gameObject());
  const int i = axis == RectAxis::Horizontal ? 0 : 1;
  // With anchors 0 and 1 in a parent 800 wide, a size of 300 stores 300 - 800 = -500; Child adds
  // the span back and gets 300.
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parent.size[i];
}

// Undoes the placement step of Child: the pixel is brought into the parent's units and the
// anchors' reference point is subtracted. If the parent's map has no inverse, the position stays
// as it was.
void RectTransform::SetScreenPosition(Vec2 pixels) {
  const Canvas* own = gameObject().GetComponent<Canvas>();
  if (own && own->isRootCanvas()) return;  // a root canvas covers its screen
  const UiLayout parent = ui_layout::ParentOf(gameObject());
  Vec2 local;
  if (!parent.ToLocal(pixels, local)) return;
  Vec2 lo, hi, reference;
  AnchorFrame(parent, PlacementOf(gameObject()), lo, hi, reference);
  anchoredPosition = local - reference;
}

void RectTransform::SetParentKeepingScreenPlace(Transform* parent) {
  // Must be read before SetParent, since the layout follows the current hierarchy. Afterwards
  // anchoredPosition is worked out anew because it is measured from the new parent's anchors.
  const Vec2 pixels = screenPosition();
  transform().SetParent(parent, true);
  SetScreenPosition(pixels);
}

WISP_COMPONENT(RectTransform, Component) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("anchoredPosition", &RectTransform::anchoredPosition);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace wisp
