/*
 * Start hands each image field to Tint, which finds the image again by child name and paints it
 * from the agent's settings.
 */
#include "ads/BannerFonCustomization.h"

#include "engine/GameObject.h"
#include "sdk/UtilityTools.h"
#include "sdk/Veltrix.h"
#include "sdk/VeltrixAgent.h"
#include "sdk/VeltrixSettings.h"

namespace {

void Tint(engine::Ref<engine::Image>& field, engine::GameObject& self, std::string_view child,
          int which) {
  // An empty field skips its tint; a set one is rebound to the child's image, or to null without
  // one.
  if (!field) return;
  engine::GameObject* o = UtilityTools::GetObject(&self, child);
  field = o ? o->GetComponent<engine::Image>() : nullptr;
  VeltrixAgent* agent = Veltrix::Agent();
  engine::Image* image = field.Get();
  if (!image || !agent || !agent->Settings) return;
  auto c = agent->Settings->GetColor(which);
  image->color = {c[0], c[1], c[2], 1};
}

}  // namespace

void BannerFonCustomization::Start() {
  Tint(UpLineImage, gameObject(), "GN_Line", 1);
  Tint(MainImage, gameObject(), "GN_Main", 2);
}
