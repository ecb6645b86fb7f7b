// Test fixture for UI: canvases and elements placed by bottom-left rects in canvas units.
#pragma once

#include <string>

#include "platform/input/input_fixture.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace wisp::testing {

class UiTest : public InputTest {
 protected:
  static Object& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Object& o = Object::Create(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }
  // An element under `parent`, anchored at the parent's bottom left with its pivot there too.
  static Object& MakeRect(Object& parent, const std::string& name, UiRect r) {
    Object& o = Object::Create(name);
    o.transform().SetParent(&parent.transform(), false);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
  }
  static Image& MakeImage(Object& parent, const std::string& name, UiRect r) {
    return MakeRect(parent, name, r).AddComponent<Image>();
  }
  static Button& MakeButton(Object& parent, const std::string& name, UiRect r, int* clicks = nullptr) {
    Object& o = MakeRect(parent, name, r);
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace wisp::testing
