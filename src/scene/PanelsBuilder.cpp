/*
 * Turns a JSON table into the interface canvas and its panels. BuildPanels reads the file and
 * hands its text to BuildPanelsFrom, which parses it and lets a Builder make the palette, the
 * canvas, the groups and the panels in that order, since elements refer to colours and panels to
 * groups. BuildElement recurses through a panel's children and attaches pictures, texts and
 * animators. AddPanelsFrom puts further panels into a canvas already built. A missing or
 * unparsable main table still leaves an empty canvas, and a type error inside a table ends the
 * build with what was made so far.
 */
#include "scene/PanelsBuilder.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "scene/ElementLookup.h"
#include "scene/TableValues.h"
#include "ui/ActivatedPanel.h"
#include "ui/CollectorScript.h"
#include "ui/MobileSafeArea.h"
#include "ui/PanelBase.h"
#include "ui/settingScript.h"

namespace scene {
namespace {

using engine::GameObject;
using engine::Vector2;
using nlohmann::json;

constexpr std::string_view kTable = "scene/panels.json";

// A bump that starts again whenever its bool is still set when it ends: a button asking for
// attention while the bool stays on (or keeps being set).
engine::AnimatorController Attention(const std::string& boolName) {
  using C = engine::AnimatorController;
  C c;
  c.name = "Attention";
  c.parameters = {{boolName, C::ParameterType::Bool, 0}};
  c.states = {
      {"Idle", {}, std::nullopt},
      {"Attention",
       {{C::Track::Property::Scale, 1, 1.12f, false, 0.6f, C::Ease::Bump, false}},
       std::nullopt},
  };
  // The way back has no condition and is taken when the bump ends: a bool cleared 0.2 s into the
  // 0.6 s bump still lets it finish.
  c.transitions = {
      {"Idle", "Attention", {{boolName, C::Condition::Mode::If, 0}}, false},
      {"Attention", "Idle", {}, true},
  };
  c.defaultState = "Idle";
  return c;
}

// A pop into view, played by name ("Show") or, with a bool, while the bool is set.
engine::AnimatorController Appear(const std::string& boolName) {
  using C = engine::AnimatorController;
  C c;
  c.name = "Appear";
  c.states = {
      {"Idle", {}, std::nullopt},
      {"Show",
       {{C::Track::Property::Scale, 0, 1, false, 0.35f, C::Ease::BackOut, false}},
       std::nullopt},
  };
  // Without a bool there are no transitions at all, so the state changes only when one is played
  // by name.
  if (!boolName.empty()) {
    c.parameters = {{boolName, C::ParameterType::Bool, 0}};
    c.transitions = {
        {"Idle", "Show", {{boolName, C::Condition::Mode::If, 0}}, false},
        {"Show", "Idle", {{boolName, C::Condition::Mode::IfNot, 0}}, false},
    };
  }
  c.defaultState = "Idle";
  return c;
}

// Builds from one table into one scene. The palette must be read before the first element, because
// ColorOf resolves names at once and nothing is recoloured later.
class Builder {
 public:
  explicit Builder(engine::Scene& scene) : scene_(scene) {}

  // Panels added to a canvas built before, into its container.
  bool Add(const json& table) {
    // Indexing a const json requires the key to exist, so contains has to come first in the test.
    if (!table.is_object() || !table.contains("panels") || !table["panels"].is_array()) {
      engine::Log::Error("Panels: the added table has no \"panels\" list");
      return false;
    }
    GameObject* container = nullptr;
    // The canvas is recognised by its name and component, and its first child is the container
    // that BuildCanvas put there.
    for (GameObject* root : scene_.roots())
      if (root->name() == "MainCanvas" && root->GetComponent<engine::Canvas>() &&
          root->childCount() > 0)
        container = root->GetChild(0);
    if (!container) {
      engine::Log::Error("Panels: there is no canvas to add panels to");
      return false;
    }
    ReadPalette(MainPalette());
    // Read second, so the added table's colours replace the main table's where the names are
    // equal.
    ReadPalette(table.value("palette", json::object()));
    for (const json& p : table["panels"]) {
      BuildPanel(p, *container);
      std::string after = p.value("after", "");
      // The new panel is expected to be the last child, which is how it is found again without a
      // return value from BuildPanel.
      GameObject* built = container->GetChild(container->childCount() - 1);
      // A sibling at index 4 puts the panel at 5; an absent or unknown name leaves it last.
      if (GameObject* sibling = after.empty() ? nullptr : FindChildNamed(*container, after))
        built->SetSiblingIndex(sibling->GetSiblingIndex() + 1);
    }
    return true;
  }

  bool Build(const json& table) {
    if (!table.is_object() || !table.contains("panels") || !table["panels"].is_array()) {
      engine::Log::Error("Panels: the table has no \"panels\" list; the canvas stays empty");
      // Even without panels, the canvas, its container and the CollectorScript object exist
      // afterwards.
      BuildCanvas(json::object());
      return false;
    }
    ReadPalette(table.value("palette", json::object()));
    GameObject& container = BuildCanvas(table.value("canvas", json::object()));
    // Maps a group's name to its object; panels that name no group, or an unknown one, go straight
    // into the container.
    std::map<std::string, GameObject*> parents;
    for (const json& g : table.value("groups", json::array())) {
      if (!g.is_string()) continue;
      GameObject& group = scene_.CreateUIObject(g.get<std::string>(), &container);
      group.rectTransform()->Stretch();
      parents[g.get<std::string>()] = &group;
    }
    for (const json& p : table["panels"]) {
      std::string parent = p.value("parent", "");
      auto it = parents.find(parent);
      if (!parent.empty() && it == parents.end())
        engine::Log::Warning("Panels: unknown group '" + parent + "' of panel '" +
                             p.value("name", "?") + "'");
      BuildPanel(p, it == parents.end() ? container : *it->second);
    }
    // The index grows only when a child is found, so a wrong name leaves no gap: a list of A,
    // Missing, B puts A at 0 and B at 1. Children the list omits follow the listed ones.
    int index = 0;
    for (const json& n : table.value("drawOrder", json::array())) {
      GameObject* child = n.is_string() ? FindChildNamed(container, n.get<std::string>()) : nullptr;
      if (child) child->SetSiblingIndex(index++);
    }
    return true;
  }

  // Callers without a usable table pass an empty object: the names fall back to their defaults and
  // the canvas keeps its own reference resolution.
  GameObject& BuildCanvas(const json& c) {
    scene_.CreateObject("CollectorScript").AddComponent<CollectorScript>();
    GameObject& canvas = scene_.CreateUIObject(c.value("name", "MainCanvas"));
    auto& component = canvas.AddComponent<engine::Canvas>();
    if (c.contains("size")) component.SetReferenceResolution(TablePair(c["size"], {720, 1280}));
    // The safe-area container is the canvas' first child: the dimming overlay's default place is
    // counted among its children.
    GameObject& container = scene_.CreateUIObject(c.value("container", "SafeArea"), &canvas);
    container.rectTransform()->Stretch();
    container.AddComponent<MobileSafeArea>();
    return container;
  }

 private:
  void ReadPalette(const json& palette) {
    if (!palette.is_object()) return;
    // Entries that aren't strings are skipped, and a name read before is overwritten.
    for (auto& [name, value] : palette.items())
      if (value.is_string()) palette_[name] = TableColor(value, engine::Color::White());
  }

  // The main table's colours, for added panels.
  static json MainPalette() {
    std::ifstream file(engine::Resources::AssetPath(kTable), std::ios::binary);
    // Parsing with exceptions off yields a discarded value for bad text; that isn't an object, so
    // the palette comes back empty.
    json table = file ? json::parse(file, nullptr, false) : json();
    return table.is_object() ? table.value("palette", json::object()) : json::object();
  }

  static GameObject* FindChildNamed(GameObject& parent, std::string_view name) {
    for (GameObject* child : parent.children())
      if (child->name() == name) return child;
    return nullptr;
  }

  engine::Color ColorOf(const json& e, const char* key) {
    if (!e.contains(key) || !e[key].is_string()) return engine::Color::White();
    std::string s = e[key].get<std::string>();
    // '$gold' looks up 'gold' in the palette; a string without the dollar sign is read as a colour
    // itself.
    if (!s.empty() && s[0] == '$') {
      auto it = palette_.find(s.substr(1));
      if (it != palette_.end()) return it->second;
      engine::Log::Warning("Panels: unknown colour '" + s + "'");
      return engine::Color::White();
    }
    return TableColor(e[key], engine::Color::White());
  }

  static void ApplyRect(engine::RectTransform& rt, const json& r) {
    if (!r.is_object()) return;
    // Stretch takes precedence: anchors, pivot, size and position are ignored beside it. A value
    // that isn't a list of four changes nothing, and the rectangle keeps what it had at creation.
    if (r.contains("stretch")) {
      const json& s = r["stretch"];
      if (s.is_array() && s.size() == 4)
        rt.Stretch(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>());
      return;
    }
    // A single anchor sets both corners to one point; without it the minimum and maximum are read
    // separately, each with the centre as its default.
    if (r.contains("anchor")) {
      rt.SetAnchors(TablePair(r["anchor"], {0.5f, 0.5f}));
    } else {
      rt.SetAnchorMin(TablePair(r.value("anchorMin", json()), {0.5f, 0.5f}));
      rt.SetAnchorMax(TablePair(r.value("anchorMax", json()), {0.5f, 0.5f}));
    }
    rt.SetPivot(TablePair(r.value("pivot", json()), {0.5f, 0.5f}));
    rt.SetSizeDelta(TablePair(r.value("size", json()), {100, 100}));
    rt.SetAnchoredPosition(TablePair(r.value("pos", json()), {0, 0}));
  }

  static engine::Text::Alignment Align(const std::string& a) {
    using A = engine::Text::Alignment;
    static const std::map<std::string, A, std::less<>> table = {
        {"upperLeft", A::UpperLeft}, {"top", A::UpperCenter},     {"upperRight", A::UpperRight},
        {"left", A::MiddleLeft},     {"center", A::MiddleCenter}, {"right", A::MiddleRight},
        {"lowerLeft", A::LowerLeft}, {"bottom", A::LowerCenter},  {"lowerRight", A::LowerRight},
    };
    // A name outside the table means centred text, without a warning.
    auto it = table.find(a);
    return it == table.end() ? A::MiddleCenter : it->second;
  }

  void AddImage(GameObject& o, const json& e) {
    auto& img = o.AddComponent<engine::Image>();
    img.sprite = e.value("sprite", "");
    img.color = ColorOf(e, "color");
    // Pictures catch taps unless the table says otherwise, while texts (AddText) let them through
    // by default.
    img.raycastTarget = e.value("raycast", true);
    img.preserveAspect = e.value("preserveAspect", false);
    if (e.contains("fill") && e["fill"].is_object()) {
      const json& f = e["fill"];
      std::string method = f.value("method", "horizontal");
      img.fillMethod = method == "radial"     ? engine::Image::FillMethod::Radial360
                       : method == "vertical" ? engine::Image::FillMethod::Vertical
                                              : engine::Image::FillMethod::Horizontal;
      img.fillOrigin = f.value("origin", 0);
      img.fillClockwise = f.value("clockwise", true);
      img.SetFillAmount(f.value("amount", 1.0f));
    }
  }

  void AddText(GameObject& o, const json& e) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = e.value("text", "");
    t.fontSize = e.value("fontSize", 28);
    t.alignment = Align(e.value("align", "center"));
    t.bold = e.value("bold", false);
    t.color = ColorOf(e, "color");
    t.raycastTarget = e.value("raycast", false);
    if (e.contains("outline")) {
      // The key's presence switches the outline on; a value that isn't a string makes it white.
      t.outline.enabled = true;
      t.outline.color = ColorOf(e, "outline");
      t.outline.distance = {2, -2};
    }
    // Needs exactly two entries, minimum then maximum; a list of another length leaves best fit
    // untouched.
    if (e.contains("bestFit") && e["bestFit"].is_array() && e["bestFit"].size() == 2) {
      t.bestFit = true;
      t.bestFitMin = e["bestFit"][0].get<int>();
      t.bestFitMax = e["bestFit"][1].get<int>();
    }
  }

  void AddAnimator(GameObject& o, const json& a) {
    std::string kind = a.value("kind", "");
    bool open = a.value("open", false);
    engine::AnimatorController c;
    // openState stays empty for kinds without an open state to rest in, and boolName for a pulse
    // or an appear without a bool. The lines after the chain act only on the one that is set.
    std::string openState;
    std::string boolName;
    if (kind == "show") {
      boolName = a.value("bool", "IsShow");
      c = engine::AnimatorController::Show(boolName);
      openState = "Show";
    } else if (kind == "panel") {
      boolName = a.value("bool", "IsOpen");
      c = engine::AnimatorController::Panel(boolName);
      openState = "Open";
    } else if (kind == "pulse") {
      c = engine::AnimatorController::Pulse(a.value("trigger", "Pulse"));
    } else if (kind == "attention") {
      boolName = a.value("bool", "IsShow");
      c = Attention(boolName);
    } else if (kind == "appear") {
      boolName = a.value("bool", "");
      c = Appear(boolName);
    } else {
      engine::Log::Warning("Panels: unknown animator kind '" + kind + "' on '" + o.name() + "'");
      return;
    }
    // Panels that start open rest in their open state from the first frame.
    if (open && !openState.empty()) c.defaultState = openState;
    auto& animator = o.AddComponent<engine::Animator>();
    animator.SetController(std::move(c));
    // The bool has to agree with the starting state. For attention and appear, which start in
    // Idle, it is what sets them going.
    if (open && !boolName.empty()) animator.SetBool(boolName, true);
  }

  void Decorate(GameObject& o, const json& e) {
    engine::RectTransform& rt = *o.rectTransform();
    // get<float> throws on a value that isn't a number; the exception ends the build in
    // BuildPanelsFrom or AddPanelsFrom.
    if (e.contains("rotation")) rt.SetLocalRotationZ(e["rotation"].get<float>());
    if (e.contains("scale")) {
      Vector2 s = TablePair(e["scale"], {1, 1});
      rt.SetLocalScale({s.x, s.y, 1});
    }
    if (e.contains("canvasGroup") && e["canvasGroup"].is_object()) {
      const json& g = e["canvasGroup"];
      auto& group = o.AddComponent<engine::CanvasGroup>();
      group.SetAlpha(g.value("alpha", 1.0f));
      group.interactable = g.value("interactable", true);
      group.blocksRaycasts = g.value("blocksRaycasts", true);
    }
  }

  // Makes one object and, by calling itself, the subtree below it. Rectangle and decoration apply
  // whatever the kind, which then chooses between picture, button and text. An unknown kind is
  // reported but still gets its children.
  GameObject& BuildElement(const json& e, GameObject& parent) {
    std::string name = e.value("name", "");
    std::string kind = e.value("kind", "object");
    GameObject& o = scene_.CreateUIObject(name, &parent);
    ApplyRect(*o.rectTransform(), e.value("rect", json::object()));
    Decorate(o, e);
    if (kind == "image" || kind == "button") {
      AddImage(o, e);
      if (kind == "button")
        o.AddComponent<engine::Button>().interactable = e.value("interactable", true);
    } else if (kind == "text") {
      AddText(o, e);
    } else if (kind != "object") {
      engine::Log::Warning("Panels: unknown element kind '" + kind + "' of '" + name + "'");
    } else if (e.contains("sprite") || e.contains("color")) {
      AddImage(o, e);  // an object may still show a picture or catch taps
    }
    // Children must exist before the scroll view below looks its content up by name.
    for (const json& child : e.value("children", json::array())) BuildElement(child, o);
    if (e.contains("scroll") && e["scroll"].is_object()) {
      const json& s = e["scroll"];
      auto& scroll = o.AddComponent<engine::ScrollRect>();
      if (GameObject* content = o.FindInChildren(s.value("content", "Content")))
        scroll.content = content->rectTransform();
      scroll.horizontal = s.value("horizontal", false);
      scroll.vertical = s.value("vertical", true);
    }
    if (e.contains("animator") && e["animator"].is_object()) AddAnimator(o, e["animator"]);
    if (!e.value("active", true)) o.SetActive(false);
    return o;
  }

  void BuildPanel(const json& p, GameObject& parent) {
    std::string name = p.value("name", "");
    GameObject& root = scene_.CreateUIObject(name, &parent);
    root.rectTransform()->Stretch();
    // Elements live in Body, while the animator and PanelBase sit on the root.
    GameObject& body = scene_.CreateUIObject("Body", &root);
    body.rectTransform()->Stretch();
    for (const json& e : p.value("elements", json::array())) BuildElement(e, body);
    if (p.contains("animator") && p["animator"].is_object()) AddAnimator(root, p["animator"]);
    if (p.contains("panelBase") && p["panelBase"].is_object()) {
      auto& panel = root.AddComponent<PanelBase>();
      // Relies on AddAnimator having run just before; a panel without an animator gets null here.
      panel.panelAnimator = root.GetComponent<engine::Animator>();
      std::string close = p["panelBase"].value("closeButton", "");
      // An empty name or one not found in the panel leaves closePanelButton unassigned.
      if (GameObject* b = close.empty() ? nullptr : root.FindInChildren(close))
        panel.closePanelButton = b->GetComponent<engine::Button>();
      if (p["panelBase"].value("openOnActivate", false)) root.AddComponent<ActivatedPanel>();
    }
    if (!p.value("active", true)) root.SetActive(false);
    // Runs after the elements are built, because the wiring searches for them by name.
    if (name == "TitlePanel") WireSettings(root);
  }

  // The settings drop-down: the settings button opens and closes it, the switches flip vibration
  // and sound.
  static void WireSettings(GameObject& title) {
    GameObject* dropDown = title.FindInChildren("SettingsPanel");
    GameObject* button = title.FindInChildren("SettingButton");
    GameObject* vibro = title.FindInChildren("VibroButton");
    GameObject* sound = title.FindInChildren("SoundButton");
    // The sound switch is left out of this test: without it the drop-down is still wired for
    // vibration, with a warning further down.
    if (!dropDown || !button || !vibro) {
      engine::Log::Warning("Panels: the title panel lacks its settings drop-down");
      return;
    }
    // One component serves the settings button and both switches; their click handlers are tied to
    // it.
    auto& settings = title.AddComponent<settingScript>();
    settings.vibroButtonAnim = dropDown->GetComponent<engine::Animator>();
    settings.vibroImg = vibro->GetComponent<engine::Image>();
    if (sound) settings.soundImg = sound->GetComponent<engine::Image>();
    settings.vibroOn = "ui/toggle_on";
    settings.vibroOff = "ui/toggle_off";
    OnClick(button->GetComponent<engine::Button>(), settings,
            [](settingScript& s) { s.Setting(); });
    OnClick(vibro->GetComponent<engine::Button>(), settings,
            [](settingScript& s) { s.ChangeVibro(); });
    if (auto* b = sound ? sound->GetComponent<engine::Button>() : nullptr)
      OnClick(b, settings, [](settingScript& s) { s.ChangeSound(); });
    else
      engine::Log::Warning("Panels: the settings drop-down lacks its sound switch");
  }

  engine::Scene& scene_;
  std::map<std::string, engine::Color, std::less<>> palette_;
};

}  // namespace

bool BuildPanelsFrom(engine::Scene& scene, std::string_view text) {
  // Stays alive until the function returns, so the batch covers the error paths too.
  engine::Scene::Batch batch(scene);
  json table = json::parse(text, nullptr, false);
  Builder builder(scene);
  if (table.is_discarded()) {
    engine::Log::Error("Panels: the panel table is not valid JSON; the canvas stays empty");
    builder.BuildCanvas(json::object());
    return false;
  }
  // A value of the wrong type deep in the table stops the build there instead of the game.
  try {
    // Panels finished before an exception stay, but the draw order, applied last, is then not set.
    return builder.Build(table);
  } catch (const json::exception& e) {
    engine::Log::Error(std::string("Panels: the panel table is damaged (") + e.what() +
                       "); the panels after the damage are missing");
    return false;
  }
}

void BuildPanels(engine::Scene& scene) {
  std::string path = engine::Resources::AssetPath(kTable);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::Error("Panels: no panel table at " + path + "; the canvas stays empty");
    // BuildPanelsFrom isn't reached on this path, so it opens a batch of its own.
    engine::Scene::Batch batch(scene);
    Builder(scene).BuildCanvas(json::object());
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  BuildPanelsFrom(scene, text.str());
}

bool AddPanelsFrom(engine::Scene& scene, std::string_view text) {
  engine::Scene::Batch batch(scene);
  json table = json::parse(text, nullptr, false);
  // Unlike the main build, a failure here makes no empty canvas: the one to be extended is left as
  // it is.
  if (table.is_discarded()) {
    engine::Log::Error("Panels: the added panel table is not valid JSON");
    return false;
  }
  try {
    // The Builder is a temporary whose palette lasts for this one call, so colours of one added
    // table don't carry over to the next.
    return Builder(scene).Add(table);
  } catch (const json::exception& e) {
    engine::Log::Error(std::string("Panels: the added panel table is damaged (") + e.what() +
                       "); the panels after the damage are missing");
    return false;
  }
}

GameObject* DimmingOverlay(const engine::Scene& scene) {
  // More than one object may bear the name, so an ancestor called ShadowPanel decides; null is
  // returned when none has it.
  for (GameObject* o : scene.FindAllByName("Shadow"))
    if (CollectorScript::HasAncestorNamed(*o, "ShadowPanel")) return o;
  return nullptr;
}

}  // namespace scene
