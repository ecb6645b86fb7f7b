/*
 * Turns the UI hierarchy into flat lists of draw items, one list per root canvas. BuildDrawList
 * walks each canvas, refreshes the tints of an object's controls and hands its enabled graphics to
 * AddGraphic, which works out the final colour, drops what cannot be seen and passes the rest to
 * AddImage or AddText. The rows of an open drop-down are appended after the walk, so they land on
 * top of their canvas.
 */
#include "platform/ui/draw_list.h"

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_walk.h"

namespace wisp {

namespace {

UiDrawItem Placed(const UiLayout& layout, const Graphic* source, Color color) {
  UiDrawItem item;
  item.source = source;
  item.rect = layout.screenRect();
  item.pivot = layout.screenPivot();
  item.rotation = layout.rotation();
  item.corners = layout.corners();
  item.color = color;
  return item;
}

void AddImage(std::vector<UiDrawItem>& out, const Image& image, const UiLayout& layout, Color color) {
  if (image.imageType == ImageType::Filled && image.fillAmount <= 0) return;
  UiDrawItem item = Placed(layout, &image, color);
  item.kind = UiDrawKind::Image;
  item.sprite = image.sprite;
  item.preserveAspect = image.preserveAspect;
  item.imageType = image.imageType;
  item.fillMethod = image.fillMethod;
  item.fillOrigin = image.fillOrigin;
  item.fillClockwise = image.fillClockwise;
  item.fillAmount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  out.push_back(item);
}

void AddText(std::vector<UiDrawItem>& out, const Text& text, std::string_view s, const UiLayout& layout,
             Color color) {
  if (s.empty()) return;
  UiDrawItem item = Placed(layout, &text, color);
  item.kind = UiDrawKind::Text;
  item.text = s;
  // The length of the y axis is the layout's vertical scale whatever its rotation, so a font size
  // of 40 under a scale of 1.5 becomes 60 pixels.
  item.fontSize = static_cast<float>(text.fontSize) * glm::length(layout.toScreen.y);
  item.alignment = text.alignment;
  item.bold = text.bold;
  item.bestFit = text.bestFit;
  out.push_back(item);
}

void AddGraphic(std::vector<UiDrawItem>& out, const Graphic& g, const UiLayout& layout, const ui_walk::GroupState& group) {
  Color color = g.color * g.tint();
  color.a *= group.alpha;
  if (color.a <= 0) return;
  UiRect shown;
  if (!group.Visible(ui_walk::BoxOf(layout), shown)) return;  // scrolled out of its view
  const size_t before = out.size();
  // Anything that is not an image is cast to Text, so a further draw kind needs its own branch
  // here.
  if (g.drawKind() == UiDrawKind::Image)
    AddImage(out, static_cast<const Image&>(g), layout, color);
  else
    AddText(out, static_cast<const Text&>(g), static_cast<const Text&>(g).text, layout, color);
  // AddImage and AddText may have added nothing, for an unfilled image or an empty text, so the
  // clip goes only to items appended since `before`.
  for (size_t i = before; i < out.size(); ++i) {
    out[i].clipped = group.clipped;
    out[i].clip = group.clip;
  }
}

// The rows of an open drop-down, drawn over the rest of its canvas: its own look for each row
// (the chosen one tinted as pressed) with the caption's text style.
void AddOpenList(std::vector<UiDrawItem>& out, const Dropdown& d) {
  const Graphic* look = d.graphic();
  const Text* caption = d.captionText.get();
  // Rows skip AddGraphic, so neither canvas-group alpha nor a scroll view's clip applies to them.
  for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
    const UiLayout row = d.ItemLayout(i);
    if (look) {
      Color color = look->color * (i == d.value() ? d.pressedColor : d.normalColor);
      if (look->drawKind() == UiDrawKind::Image) AddImage(out, static_cast<const Image&>(*look), row, color);
    }
    if (caption) AddText(out, *caption, d.options[i], row, caption->color);
  }
}

// Compares outermost canvases, so a drop-down on a nested canvas counts as part of the root that
// draws it.
bool OnCanvas(const Component& c, const Canvas& canvas) {
  const Canvas* own = c.gameObject().GetComponentInParent<Canvas>();
  return own && &own->rootCanvas() == &canvas;
}

}  // namespace

void UI::BuildDrawList(UiDrawList& out) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  const Dropdown* open = EventSystem::expanded();
  out.canvases.resize(canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas& canvas = *canvases[i];
    UiCanvasDraw& draw = out.canvases[i];
    draw.canvas = &canvas;
    draw.worldSpace = canvas.renderMode == CanvasRenderMode::WorldSpace;
    draw.canvasToWorld = draw.worldSpace ? canvas.transform().localToWorldMatrix() : Mat4(1);
    draw.items.clear();
    ui_walk::Walk(canvas, [&](Object& o, const UiLayout& layout, const ui_walk::GroupState& group) {
      // AddGraphic reads tint(), so the object's controls must set theirs first.
      EventSystem::ApplyTints(o);
      ui_lookup::ForEach<Graphic>(o, [&](Graphic& g) {
        if (g.enabled()) AddGraphic(draw.items, g, layout, group);
      });
    });
    if (open && OnCanvas(*open, canvas)) AddOpenList(draw.items, *open);
  }
}

}  // namespace wisp
