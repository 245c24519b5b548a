/*
 * Checks how DataTypes walks a component's fields to rename the referenced objects after the
 * fields, to save the objects' names and to find the objects again from those names. Shop
 * describes its own fields through WalkedFields, covering single references, a list of records, a
 * nested record and a plain value. Saving fills m_nameOfObject from Value, and the searches go the
 * other way through the collector's list. That list has to be refreshed after the buttons are
 * made, because ShopScene creates its collector first. MyRename, which numbers a tree of objects,
 * is checked apart from this.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/ButtonString.h"
#include "ui/CollectorScript.h"
#include "ui/DataTypes.h"
#include "ui/MyRename.h"
#include "ui/SceneObjectString.h"
#include "ui/TextString.h"

namespace {

// A component with typed references in plain fields, in a list of records and in a nested record.
struct Shop : engine::Component, Walkable {
  struct Row : Walkable {
    ButtonString m_button;
    std::string_view WalkedTypeName() const override { return "Row"; }
    std::vector<WalkedField> WalkedFields() override {
      // The entry has to reach the real member and not a copy, since the walks write both Value
      // and m_nameOfObject through it.
      return {WalkedField::Reference("m_button", m_button)};
    }
  };
  ButtonString m_closeButton;
  SceneObjectString _m_title;
  std::vector<Row> m_rows = std::vector<Row>(3);
  Row m_footer;
  float m_speed = 1;

  std::string_view WalkedTypeName() const override { return "Shop"; }
  std::vector<WalkedField> WalkedFields() override {
    // The texts are what the renaming works from, so they have to spell the fields as declared:
    // "m_closeButton" gives the object name "CloseButton".
    return {WalkedField::Reference("m_closeButton", m_closeButton),
            WalkedField::Reference("_m_title", _m_title),
            WalkedField::List("m_rows", m_rows, "Row"), WalkedField::Nested("m_footer", m_footer),
            WalkedField::Other("m_speed", "float")};
  }
};

struct ShopScene {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateUIObject("ShopPanel");
  Shop& shop = root.AddComponent<Shop>();
  CollectorScript& collector =
      scene.CreateObject("CollectorScript").AddComponent<CollectorScript>();

  engine::Button& Button(const char* name, engine::GameObject& parent) {
    engine::GameObject& o = scene.CreateUIObject(name, &parent);
    o.AddComponent<engine::Image>();
    return o.AddComponent<engine::Button>();
  }
};

TEST(DataTypesTest, RenamesObjectsAfterTheirFields) {
  ShopScene s;
  s.shop.m_closeButton.Value = &s.Button("a", s.root);
  s.shop._m_title.Value = &s.scene.CreateUIObject("b", &s.root);
  // The three buttons start with one shared name, so the numbers they end with can only come from
  // their rows' places in the list.
  for (auto& row : s.shop.m_rows) row.m_button.Value = &s.Button("row", s.root);
  engine::LogCapture log;
  DataTypes::RenameObjectsLikeScriptNames(s.shop, "");

  EXPECT_EQ(s.shop.m_closeButton.Value->name(), "CloseButton");
  EXPECT_EQ(s.shop.m_closeButton.m_nameOfObject, "CloseButton");
  EXPECT_EQ(s.shop._m_title.Value->name(), "Title");
  EXPECT_EQ(s.shop.m_rows[2].m_button.Value->name(), "Button (2)");
  EXPECT_EQ(s.shop.m_rows[0].m_button.Value->name(), "Button (0)");
  EXPECT_TRUE(log.Contains("ButtonString IgnoredRename"));  // the footer's empty reference
  EXPECT_TRUE(log.Contains("float IgnoredRename"));
  // Each "m_" goes, not just the leading one: "m_list_m_item" becomes "list_item", then gets its
  // capital and the suffix.
  EXPECT_EQ(DataTypes::NameFromField("m_list_m_item", " (4)"), "List_item (4)");
}

TEST(DataTypesTest, SavesAndReloadsEveryReferenceByName) {
  ShopScene s;
  engine::GameObject& other = s.scene.CreateUIObject("OtherPanel");
  s.Button("CloseButton", other);  // the same name elsewhere, created first
  engine::Button& close = s.Button("CloseButton", s.root);
  engine::Button& buy = s.Button("BuyButton", s.root);
  s.shop.m_closeButton.Value = &close;
  s.shop.m_rows[1].m_button.Value = &buy;
  // Lists the scene again now that the buttons exist; the collector was made before them and could
  // not find them by name.
  CollectorScript::Init();

  engine::LogCapture log;
  DataTypes::GetNamesAll(s.shop);
  EXPECT_TRUE(log.Contains("ButtonString SaveName"));
  EXPECT_TRUE(log.Contains("ListExtraction List<Row>"));
  EXPECT_TRUE(log.Contains("SerializableClassExtraction Row"));
  EXPECT_TRUE(log.Contains("float IgnoredSave"));
  EXPECT_EQ(s.shop.m_rows[1].m_button.m_nameOfObject, "BuyButton");
  EXPECT_TRUE(s.shop.m_rows[0].m_button.m_nameOfObject.empty());

  // Only the values are cleared. The names saved by GetNamesAll stay in m_nameOfObject and are
  // what the searches below have to go on.
  s.shop.m_closeButton.Value.Reset();
  s.shop.m_rows[1].m_button.Value.Reset();
  DataTypes::FindByNamesAll(s.shop);  // by name alone: the first "CloseButton" of the scene
  EXPECT_EQ(s.shop.m_rows[1].m_button.Value.Get(), &buy);
  EXPECT_NE(s.shop.m_closeButton.Value.Get(), &close);

  s.shop.m_closeButton.Value.Reset();
  // The ancestor's name settles the tie: of the two buttons called "CloseButton", only one is
  // below ShopPanel.
  DataTypes::FindByParentNamesChildren("ShopPanel", s.shop, "");
  EXPECT_EQ(s.shop.m_closeButton.Value.Get(), &close);
  s.shop.m_closeButton.Value.Reset();
  DataTypes::FindByRootNamesChildren("", s.shop, "ShopPanel");
  EXPECT_EQ(s.shop.m_closeButton.Value.Get(), &close);
}

TEST(DataTypesTest, MyRenameNumbersTheTreeBelowDepthFirst) {
  engine::Scene scene;
  engine::GameObject& root = scene.CreateObject("Row");
  engine::GameObject& a = scene.CreateObject("x", &root);
  engine::GameObject& a1 = scene.CreateObject("y", &a);
  engine::GameObject& b = scene.CreateObject("z", &root);
  auto& rename = root.AddComponent<MyRename>();
  rename.nameTemplete = "Cell";
  rename.Rename();
  EXPECT_EQ(root.name(), "Row");
  EXPECT_EQ(a.name(), "Cell (1)");
  // The child of "x" is numbered before "z", the next child of the root; going level by level
  // would have given "z" the 2. The root keeps its own name.
  EXPECT_EQ(a1.name(), "Cell (2)");
  EXPECT_EQ(b.name(), "Cell (3)");
}

}  // namespace
