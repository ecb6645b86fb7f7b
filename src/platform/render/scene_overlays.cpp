/*
 * Fills the renderer's outline, effects and UI passes through three hooks that read the scene and
 * the UI afresh each time they run. Outlined shapes go out first, then particles and beam dots as
 * discs, then canvas items as pictures, plain shapes or text. UI rects start at their bottom left
 * corner with y pointing up, while v in a picture runs down, so the fill code cuts the two from
 * opposite ends.
 */
#include "platform/render/scene_overlays.h"

#include <algorithm>

#include "platform/fx/dotted_beam.h"
#include "platform/fx/outline.h"
#include "platform/fx/particle_system.h"
#include "platform/render/batch2d.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text.h"
#include "platform/scene/scene.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui.h"

namespace wisp {

namespace {

// The cast holds only while TextAnchor and TextAlign number their values alike.
TextAlign AlignOf(TextAnchor a) { return static_cast<TextAlign>(static_cast<int>(a)); }

// The point of the rect that a text block of this alignment hangs from.
Vec2 TextAnchorPoint(const UiRect& r, TextAnchor a) {
  // Anchors are numbered row by row from the top left, three to a row: 5 gives column 2 and row 1,
  // the middle of the right edge.
  const int i = static_cast<int>(a);
  const float x = (i % 3 == 0) ? r.x : (i % 3 == 1 ? r.x + r.width * 0.5f : r.x + r.width);
  const float y = (i / 3 == 0) ? r.y + r.height : (i / 3 == 1 ? r.y + r.height * 0.5f : r.y);
  return {x, y};
}

// A filled image shows the part of its rect that its fill amount covers.
UiRect FilledPart(const UiDrawItem& item) {
  UiRect r = item.rect;
  if (item.imageType != ImageType::Filled) return r;
  const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
  if (item.fillMethod == FillMethod::Vertical) {
    // Origin 1 fills from the top, so the start moves before the height is cut: a height of 100 at
    // fill 0.25 moves y up by 75 and then keeps 25.
    if (item.fillOrigin == 1) r.y += r.height * (1 - f);
    r.height *= f;
  } else {
    if (item.fillOrigin == 1) r.x += r.width * (1 - f);
    r.width *= f;
  }
  return r;
}

// The picture fills the rect, or with preserveAspect the largest rect of its shape centred in it;
// a filled image shows the matching part of the picture.
void DrawPicture(Batch2D& ui, const UiDrawItem& item, const UiPicture& picture) {
  UiRect r = item.rect;
  if (item.preserveAspect && picture.width > 0 && picture.height > 0 && r.width > 0 && r.height > 0) {
    const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
    // The width is limited by whichever side runs out first: a 2:1 picture in a 300 by 100 rect
    // gets 200 by 100 and is moved 50 to the right to centre it.
    const float w = std::min(r.width, r.height * aspect), h = w / aspect;
    r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  }
  Vec4 uv{0, 0, 1, 1};
  if (item.imageType == ImageType::Filled) {
    const float f = std::clamp(item.fillAmount, 0.0f, 1.0f);
    const bool fromEnd = item.fillOrigin == 1;  // from the top, or from the right
    // Rect and uv are cut by the same share, so the picture is uncovered rather than squeezed. At
    // fill 0.25 from the bottom, v runs from 0.75 to 1, the picture's lowest quarter; from the top
    // it runs from 0 to 0.25.
    if (item.fillMethod == FillMethod::Vertical) {
      if (fromEnd) r.y += r.height * (1 - f);
      (fromEnd ? uv.w : uv.y) = fromEnd ? f : 1 - f;  // v runs down from the picture's top
      r.height *= f;
    } else {
      if (fromEnd) r.x += r.width * (1 - f);
      (fromEnd ? uv.x : uv.z) = fromEnd ? 1 - f : f;
      r.width *= f;
    }
  }
  // The pivot becomes a fraction of the cut rect, so a partly filled image still turns about the
  // same point. It may lie outside 0 to 1: a part from 0 to 25 with its pivot at 50 gives 2. A
  // rect without size takes the middle, which avoids dividing by zero.
  const Vec2 pivot = r.width > 0 && r.height > 0 ? Vec2((item.pivot.x - r.x) / r.width, (item.pivot.y - r.y) / r.height)
                                                 : Vec2(0.5f);
  ui.DrawPicture({r.x, r.y, r.width, r.height}, picture.texture, uv, item.color, item.rotation, pivot);
}

void DrawImage(RenderFrame& frame, const UiDrawItem& item) {
  if (item.color.a <= 0) return;
  Batch2D& ui = frame.ui();
  // A name that yields no picture falls through to the plain shapes below, so the item still shows
  // in its colour.
  if (!Image::IsPlainLook(item.sprite)) {
    if (const UiPicture picture = frame.uiPicture(item.sprite, item.source)) {
      DrawPicture(ui, item, picture);
      return;
    }
  }
  if (item.sprite == "circle") {
    // The shorter side sets the diameter, which keeps the circle inside a rect that is not square.
    const float radius = std::min(item.rect.width, item.rect.height) * 0.5f;
    ui.DrawCircle(item.rect.center(), radius, item.color);
    return;
  }
  const UiRect part = FilledPart(item);
  // Also keeps the pivot division below from dividing by zero.
  if (part.width <= 0 || part.height <= 0) return;
  const float corner = item.sprite == "rounded" || item.sprite.empty() ? std::min(part.width, part.height) * 0.18f : 0;
  const Vec2 pivot = item.rect.width > 0 && item.rect.height > 0
                         ? Vec2((item.pivot.x - part.x) / part.width, (item.pivot.y - part.y) / part.height)
                         : Vec2(0.5f);
  ui.DrawRect({part.x, part.y, part.width, part.height}, item.color, item.rotation, corner, pivot);
}

// A best-fit text shrinks to its rect (a rect of no size takes any text).
float FittedSize(const UiDrawItem& item, FontWeight weight) {
  if (!item.bestFit) return item.fontSize;
  // Measured once at full size and taken to scale in proportion. Text 200 by 30 in a rect of 100
  // by 20 gets min(0.5, 0.67), so size 24 becomes 12; text that already fits is never enlarged.
  const TextMetrics m = MeasureText(item.text, item.fontSize, weight);
  float scale = 1;
  if (item.rect.width > 0 && m.width > item.rect.width) scale = item.rect.width / m.width;
  if (item.rect.height > 0 && m.height > item.rect.height) scale = std::min(scale, item.rect.height / m.height);
  return item.fontSize * scale;
}

void DrawUi(RenderFrame& frame) {
  // Kept between calls, so BuildDrawList is handed the previous list and is relied on to replace
  // its contents.
  static UiDrawList list;
  UI::BuildDrawList(list);
  Batch2D& ui = frame.ui();
  for (const UiCanvasDraw& canvas : list.canvases) {
    if (canvas.worldSpace) continue;
    for (const UiDrawItem& item : canvas.items) {
      // The clip is state of the batch, so each item sets or clears it; otherwise an unclipped
      // item would inherit the clip of the one before.
      if (item.clipped) ui.SetClip({item.clip.x, item.clip.y, item.clip.width, item.clip.height});
      else ui.ClearClip();
      if (item.kind == UiDrawKind::Image) {
        DrawImage(frame, item);
      } else if (!item.text.empty() && item.color.a > 0) {
        const FontWeight weight = item.bold ? FontWeight::Bold : FontWeight::Regular;
        ui.DrawText(item.text, TextAnchorPoint(item.rect, item.alignment), FittedSize(item, weight), item.color,
                    AlignOf(item.alignment), weight);
      }
    }
  }
  // Other UI hooks may draw into the same batch after this one and must not inherit the last
  // item's clip.
  ui.ClearClip();
}

void DrawEffects(RenderFrame& frame) {
  SceneManager& scenes = SceneManager::Get();
  for (ParticleSystem* ps : scenes.FindObjectsOfType<ParticleSystem>())
    for (const Particle& p : ps->particles()) {
      Color c = p.color;
      // Opacity falls evenly with age: at age 0.5 of a lifetime of 2, 0.75 of the alpha is left. A
      // lifetime of zero or less keeps full alpha and avoids the division.
      const float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 1;
      c.a *= life;
      frame.DrawBillboard(p.position, p.size, c);
    }
  for (DottedBeam* beam : scenes.FindObjectsOfType<DottedBeam>()) {
    if (!beam->isActive()) continue;
    for (const Vec3& dot : beam->dotPositions()) frame.DrawBillboard(dot, beam->dotSize, beam->color);
  }
}

void DrawOutlines(RenderFrame& frame) {
  for (Outline* outline : SceneManager::Get().FindObjectsOfType<Outline>()) {
    if (!outline->enabled() || outline->outlineColor.a <= 0.01f) continue;
    // The factor has a floor of 0.25, so a width of 4 with a dilateShift of 0.1 still gives an
    // outline 1 pixel wide.
    const float width = outline->outlineWidth * std::max(0.25f, outline->dilateShift);
    for (ShapeRenderer* shape : outline->gameObject().GetComponentsInChildren<ShapeRenderer>())
      if (shape->enabled()) frame.DrawOutline(shape->shape, shape->drawMatrix(), outline->outlineColor, width);
  }
}

}  // namespace

void InstallSceneOverlays() {
  // The initialiser of a local static runs once, so repeated calls add no second set of hooks. The
  // returned ids are dropped: the hooks stay registered through a renderer Shutdown and serve
  // again after the next Init.
  static const bool installed = [] {
    Renderer::AddPassHook(RenderPass::Outline, &DrawOutlines);
    Renderer::AddPassHook(RenderPass::Effects, &DrawEffects);
    Renderer::AddPassHook(RenderPass::UI, &DrawUi);
    return true;
  }();
  (void)installed;
}

}  // namespace wisp
