/*
 * Builds floating labels and animates them until they destroy themselves. Create places a label by
 * turning the target's pivot into a canvas point and then into the root's own unscaled space,
 * where anchored positions are measured. After that Update works alone, counting in frames, with
 * `alpha` serving as both opacity and remaining life.
 */
#include "floors/profitTextScript.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

// The root of the UI tree the element belongs to (the canvas rectangle).
const engine::RectTransform* RootRect(const engine::RectTransform& rt) {
  // Climbs only while the parent has a RectTransform, so a canvas held by an ordinary object is
  // itself the root.
  const engine::RectTransform* root = &rt;
  while (engine::GameObject* p = root->gameObject().parent()) {
    const engine::RectTransform* up = p->rectTransform();
    if (!up) break;
    root = up;
  }
  return root;
}

// The pivot of `rt` in the rectangle space of its canvas (scales applied).
engine::Vector2 PivotInCanvas(const engine::RectTransform& rt) {
  engine::Vector2 size = rt.size();
  return rt.ToCanvas({size.x * rt.pivot().x, size.y * rt.pivot().y});
}

// The inverse of a root rectangle's ToCanvas: a canvas point in the root's unscaled space.
engine::Vector2 CanvasToRootLocal(const engine::RectTransform& root, engine::Vector2 q) {
  // Undoes the root's scale about its pivot, then measures from its lower left corner. With x 0,
  // width 800, pivot 0.5 and scale 2, canvas x 600 becomes (600 − 400) / 2 + 400 = 500. A zero
  // scale is taken as 1 to avoid dividing by it.
  engine::Rect r = root.RectInParent();
  engine::Vector2 pivotPoint{r.x + r.width * root.pivot().x, r.y + r.height * root.pivot().y};
  engine::Vector3 s = root.localScale();
  float sx = s.x != 0 ? s.x : 1, sy = s.y != 0 ? s.y : 1;
  return {(q.x - pivotPoint.x) / sx + pivotPoint.x - r.x,
          (q.y - pivotPoint.y) / sy + pivotPoint.y - r.y};
}

}  // namespace

engine::GameObject* profitTextScript::Create(engine::Scene& scene, std::string_view templateName,
                                             engine::Canvas* canvas,
                                             const engine::RectTransform* at, engine::Vector3 scale,
                                             const std::string& text) {
  engine::GameObject* parent = canvas ? &canvas->gameObject() : nullptr;
  engine::GameObject* label = scene.Instantiate(templateName, {}, 0, parent);
  if (!label) return nullptr;
  engine::RectTransform* rt = label->rectTransform();
  if (rt && parent && parent->rectTransform()) {
    rt->SetAnchors({0, 0});
    // An element under another root has coordinates that mean nothing here, so the label's
    // position is then left alone.
    if (at && RootRect(*at) == parent->rectTransform())
      rt->SetAnchoredPosition(CanvasToRootLocal(*parent->rectTransform(), PivotInCanvas(*at)));
  }
  label->transform().SetLocalScale(scale);
  label->transform().SetLocalRotationZ(0);
  if (auto* t = label->GetComponentInChildren<engine::Text>(true)) t->text = text;
  return label;
}

void profitTextScript::Start() {
  if (!outline) outline = gameObject().GetComponentInChildren<engine::Text>(true);
  if (!image)
    if (engine::GameObject* child = gameObject().FindChild("Image"))
      image = child->GetComponent<engine::Image>();
}

void profitTextScript::Update() {
  // From 255, 42 steps of 6 leave 3, and the 43rd frame comes here; subtracting again would wrap
  // the byte round to 253.
  if (alpha < 4) {
    alpha = 0;
    scene().Destroy(gameObject());
  } else {
    alpha = static_cast<uint8_t>(alpha - 6);
  }
  float a = static_cast<float>(alpha) / 255.0f;
  if (engine::Text* t = outline.Get()) {
    t->color = engine::Color(4 / 255.0f, 31 / 255.0f, 41 / 255.0f, a);
    t->outline.color = engine::Color(1, 1, 1, a);
  }
  if (engine::Image* img = image.Get()) img->color = engine::Color(1, 1, 1, a);
  // Up 0.02 world units: the canvas maps its units to the world through its own scale and its
  // parent's.
  if (engine::RectTransform* rt = gameObject().rectTransform()) {
    const engine::RectTransform* root = RootRect(*rt);
    float s = root->localScale().y;
    if (engine::GameObject* holder = root->gameObject().parent())
      s *= holder->transform().lossyScale().y;
    // Without a UI parent there is no canvas scale to convert by, and a zero scale cannot be
    // divided by. At a combined scale of 0.01 the step is 2 canvas units.
    if (root != rt && s != 0) {
      engine::Vector2 p = rt->anchoredPosition();
      rt->SetAnchoredPosition({p.x, p.y + 0.02f / s});
    }
  }
}
