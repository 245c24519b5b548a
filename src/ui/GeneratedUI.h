/*
 * Declares the records that hold the game's UI elements and the component that owns them. Each
 * record knows its panel's scene name and offers its fields to a visitor, one call per element
 * with the scene name and the field name; the visitor's overload is picked by the field's
 * component type. Link uses this to fill the fields, and it has to run before game code can expect
 * anything in them. An element that was not found stays an empty reference, so users of a field
 * must allow for that.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diag/DebugSwitch.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"

// A declaration is enough here because the class appears only as a reference parameter; the source
// file includes the full header.
class CollectorScript;

// The catalogue of the game's 22 panels under the canvas "MainCanvas": one record per panel with
// its root, the root's animation state machine and its named elements, bound by name through the
// scene's CollectorScript (LinkAll). The UI root UIManager extends it, so game code reaches every
// element as a field of UIManager::Instance(), for example `levelUpPanel.reward`. Binding leaves
// bound fields alone and logs one plain line per element it cannot find. No per-frame hooks.
class GeneratedUI : public engine::Component, public DebugSwitch {
 public:
  // Sees each element field of a record with its scene name and field name.
  class ElementVisitor {
   public:
    // Virtual, so that a visitor may be destroyed through this base.
    virtual ~ElementVisitor() = default;
    // The overloads are told apart by the type inside Ref, so a record's declaration alone decides
    // which one its `v(...)` line reaches. They are all pure: a new element kind needs an overload
    // here and in each visitor. The linking visitor searches with sceneName and uses fieldName for
    // its log line.
    virtual void operator()(engine::Ref<engine::GameObject>& field, std::string_view sceneName,
                            std::string_view fieldName) = 0;
    virtual void operator()(engine::Ref<engine::Image>& field, std::string_view sceneName,
                            std::string_view fieldName) = 0;
    virtual void operator()(engine::Ref<engine::Button>& field, std::string_view sceneName,
                            std::string_view fieldName) = 0;
    virtual void operator()(engine::Ref<engine::Text>& field, std::string_view sceneName,
                            std::string_view fieldName) = 0;
  };

  // One panel: `current` is the object named like the panel, `currentAnimator` the animation state
  // machine on it (absent for a panel shown by scale), then the elements, each the first object of
  // its name below the panel, as the component of its kind.
  class PanelRecord {
   public:
    // Stores a view of the name, not a copy. The records below pass string literals, which live
    // for the whole program; a temporary string would leave the view dangling after construction.
    explicit PanelRecord(std::string_view panelName) : panelName_(panelName) {}
    // Records are handled through PanelRecord pointers, as in Panels(), so the destructor is
    // virtual like VisitElements.
    virtual ~PanelRecord() = default;

    // Empty until Link finds it. The layout tools move this object, while scaling goes to its
    // first child.
    engine::Ref<engine::GameObject> current;
    // Whether this is bound selects the way SetPanelActive works: through Show and Hide, or by
    // scale when it is empty. A panel meant to be animated but not linked yet would therefore be
    // scaled.
    engine::Ref<engine::Animator> currentAnimator;

    std::string_view panelName() const { return panelName_; }
    // Binds the root, the animator and every element that is still empty.
    void Link(CollectorScript& collector);
    // Without an animation state machine: scales the root's first child to 1 or 0. With one: Show
    // or Hide, and with isInstant the hidden rest state "Idle" at once.
    void SetPanelActive(bool value, bool isInstant);
    // The element fields in declared order (objects, images, buttons, texts).
    virtual void VisitElements(ElementVisitor& visitor) { (void)visitor; }

   private:
    // Serves three lookups in Link: the root, the animator, and the ancestor below which each
    // element must lie. It also starts the log line about a missing animator.
    std::string_view panelName_;
  };

  // "TitlePanel": the title bar: money plate, level bar, settings button and drop-down.
  class TitlePanel : public PanelRecord {
   public:
    // The literal is the lookup key for the root and the ancestor of the elements, so it has to
    // change together with the object's name in the scene.
    TitlePanel() : PanelRecord("TitlePanel") {}
    // The type of a declaration line is the component that gets bound, whatever the field is
    // called: `settingsPanel` is the Image of its object, not the GameObject.
    engine::Ref<engine::Image> topImage, moneyImg, levelBarBG, levelBarIcon, settingsPanel;
    engine::Ref<engine::Button> settingButton, vibroButton;
    engine::Ref<engine::Text> moneyText, levelText;
    // Each line gives the field, the scene name and the field's own name. `moneyText` goes to the
    // Text overload, is searched as "MoneyText" below "TitlePanel", and if it stays empty the log
    // says "Cant init moneyText". A field declared above but left out here would never be bound,
    // and no line would tell of it.
    void VisitElements(ElementVisitor& v) override {
      v(topImage, "TopImage", "topImage");
      v(moneyImg, "MoneyImg", "moneyImg");
      v(levelBarBG, "LevelBarBG", "levelBarBG");
      v(levelBarIcon, "LevelBarIcon", "levelBarIcon");
      v(settingsPanel, "SettingsPanel", "settingsPanel");
      v(settingButton, "SettingButton", "settingButton");
      v(vibroButton, "VibroButton", "vibroButton");
      // HouseRewardPanel asks for a "MoneyText" too; the panel name that goes along with the
      // search tells the two apart.
      v(moneyText, "MoneyText", "moneyText");
      v(levelText, "LevelText", "levelText");
    }
  };

  // "SideBoostButtonPanel": the side buttons at the right edge: spa upgrades, daily reward, gift,
  // roulette, map.
  class SideBoostButtonPanel : public PanelRecord {
   public:
    SideBoostButtonPanel() : PanelRecord("SideBoostButtonPanel") {}
    // Held as plain objects, so they can be switched on and off or searched further without
    // needing a particular component on them.
    engine::Ref<engine::GameObject> giftOpenButtonPanel, giftRouletteOpenButtons, openLocation,
        dailyOpenOverAnimator;
    engine::Ref<engine::Image> generalUpArrow, timerPanelImage, giftTimerImage, giftImage,
        roulettePanelBGImage, rouletteTimerImage, raysImage, rouletteImage;
    engine::Ref<engine::Button> generalUpButton, giftOpenButton, rouletteOpenButton,
        openLocationButton, dailyOpenButton;
    engine::Ref<engine::Text> giftCounterMainUIText, rouletteNextFreeSpinText;
    // Visits 19 elements: four objects, eight images, five buttons and two texts, in the order of
    // the declarations. That order is also the order of the log lines for the elements not found.
    void VisitElements(ElementVisitor& v) override {
      v(giftOpenButtonPanel, "GiftOpenButtonPanel", "giftOpenButtonPanel");
      v(giftRouletteOpenButtons, "GiftRouletteOpenButtons", "giftRouletteOpenButtons");
      // The object "OpenLocation" and the button "OpenLocationButton" further down are two
      // separate lookups; binding one says nothing about the other.
      v(openLocation, "OpenLocation", "openLocation");
      v(dailyOpenOverAnimator, "DailyOpenOverAnimator", "dailyOpenOverAnimator");
      v(generalUpArrow, "GeneralUpArrow", "generalUpArrow");
      v(timerPanelImage, "TimerPanelImage", "timerPanelImage");
      v(giftTimerImage, "GiftTimerImage", "giftTimerImage");
      v(giftImage, "GiftImage", "giftImage");
      v(roulettePanelBGImage, "RoulettePanelBGImage", "roulettePanelBGImage");
      v(rouletteTimerImage, "RouletteTimerImage", "rouletteTimerImage");
      v(raysImage, "RaysImage", "raysImage");
      v(rouletteImage, "RouletteImage", "rouletteImage");
      v(generalUpButton, "GeneralUpButton", "generalUpButton");
      v(giftOpenButton, "GiftOpenButton", "giftOpenButton");
      v(rouletteOpenButton, "RouletteOpenButton", "rouletteOpenButton");
      v(openLocationButton, "OpenLocationButton", "openLocationButton");
      v(dailyOpenButton, "DailyOpenButton", "dailyOpenButton");
      v(giftCounterMainUIText, "GiftCounterMainUIText", "giftCounterMainUIText");
      v(rouletteNextFreeSpinText, "RouletteNextFreeSpinText", "rouletteNextFreeSpinText");
    }
  };

  // The two houses' bonus offers (boost, auto-tap, star wave) share one set of elements.
  class HousePanelRecord : public PanelRecord {
   public:
    // The name must be a non-null, lasting string, because the base builds a view from the pointer
    // and keeps it. Both derived records pass literals.
    explicit HousePanelRecord(const char* name) : PanelRecord(name) {}
    engine::Ref<engine::GameObject> houseMain;
    // Some names suggest another kind than they hold: `vipButton` is an Image, and so are
    // `autoTapTime` and `boostTime`. The clickable part is `vipButtonArea`, and the time labels
    // are `autoTapTimeText` and `boostTimeText`.
    engine::Ref<engine::Image> vipSlider, vipButton, vipShine1, vipShine2, vipShine3, vipAdImg,
        autoTapSliderBack, autoTapSliderFront, autoTapImage, autoTapAdImg, autoTapTime,
        autoTapTimeImage, boostSlider, boostImage, boostAdImg, boostTime, boostTimeImage;
    // The buttons to bind actions to, one for each of the three offers.
    engine::Ref<engine::Button> vipButtonArea, autoTapButtonArea, boostButtonArea;
    engine::Ref<engine::Text> autoTapTimeText, boostTimeText;
    // Both houses run these same 23 lines with the same scene names. What separates them is the
    // panel name in the base: "BoostSlider" is searched below "HousePanel1" for one record and
    // below "HousePanel2" for the other. An element added here is therefore expected in both
    // panels.
    void VisitElements(ElementVisitor& v) override {
      v(houseMain, "HouseMain", "houseMain");
      v(vipSlider, "VipSlider", "vipSlider");
      v(vipButton, "VipButton", "vipButton");
      v(vipShine1, "VipShine1", "vipShine1");
      v(vipShine2, "VipShine2", "vipShine2");
      v(vipShine3, "VipShine3", "vipShine3");
      v(vipAdImg, "VipAdImg", "vipAdImg");
      v(autoTapSliderBack, "AutoTapSliderBack", "autoTapSliderBack");
      v(autoTapSliderFront, "AutoTapSliderFront", "autoTapSliderFront");
      v(autoTapImage, "AutoTapImage", "autoTapImage");
      v(autoTapAdImg, "AutoTapAdImg", "autoTapAdImg");
      v(autoTapTime, "AutoTapTime", "autoTapTime");
      v(autoTapTimeImage, "AutoTapTimeImage", "autoTapTimeImage");
      v(boostSlider, "BoostSlider", "boostSlider");
      v(boostImage, "BoostImage", "boostImage");
      v(boostAdImg, "BoostAdImg", "boostAdImg");
      v(boostTime, "BoostTime", "boostTime");
      v(boostTimeImage, "BoostTimeImage", "boostTimeImage");
      v(vipButtonArea, "VipButtonArea", "vipButtonArea");
      v(autoTapButtonArea, "AutoTapButtonArea", "autoTapButtonArea");
      v(boostButtonArea, "BoostButtonArea", "boostButtonArea");
      v(autoTapTimeText, "AutoTapTimeText", "autoTapTimeText");
      v(boostTimeText, "BoostTimeText", "boostTimeText");
    }
  };

  // "HousePanel1": the first house's bonus offers at the left edge.
  class HousePanel1 : public HousePanelRecord {
   public:
    // Adds nothing but the name, so a change to the shared elements belongs in HousePanelRecord.
    HousePanel1() : HousePanelRecord("HousePanel1") {}
  };

  // "HousePanel2": the second house's bonus offers.
  class HousePanel2 : public HousePanelRecord {
   public:
    HousePanel2() : HousePanelRecord("HousePanel2") {}
  };

  // "FlyBonusPanel": the layer the flying bonus crosses.
  class FlyBonusPanel : public PanelRecord {
   public:
    // With no VisitElements of its own the record uses the empty default, so Link binds just the
    // root and the animator.
    FlyBonusPanel() : PanelRecord("FlyBonusPanel") {}
  };

  // "ShadowPanel": the dimming overlay behind open panels.
  class ShadowPanel : public PanelRecord {
   public:
    ShadowPanel() : PanelRecord("ShadowPanel") {}
    engine::Ref<engine::Image> shadow;
    // The panel and its one element have different names: "ShadowPanel" is the root, "Shadow" the
    // Image searched below it.
    void VisitElements(ElementVisitor& v) override { v(shadow, "Shadow", "shadow"); }
  };

  // "UpgradePanel": a floor's upgrades: entry fee, personnel, capacity.
  class UpgradePanel : public PanelRecord {
   public:
    UpgradePanel() : PanelRecord("UpgradePanel") {}
    // The fourteen images follow the panel's layout: background parts first, then a group each for
    // the entry fee, the personnel and the capacity.
    engine::Ref<engine::Image> upgradeBG, touchArea, titleImg, entryFeePanel, entreeFeeImg,
        entryFreeArrow, entryFeeLine, personnelPanel, personnelImg, personelArrow, capacityPanel,
        capacityImg, capacityArrow, capacityLine;
    // Each of the three upgrades has two buttons, a plain one and one whose name begins with
    // `ads`; the close button comes last.
    engine::Ref<engine::Button> entryFeeUpButton, adsEntryFeeUpButton, personnelButton,
        adsPersonnelButton, capacityUpButton, adsCapacityUpButton, closeButton;
    // The price labels are paired in the same way, for example `capacityPrice` with
    // `adsCapacityPrice`. The capacity has two value labels, `capacityValue` and
    // `maxCapacityValue`, where the other upgrades have one.
    engine::Ref<engine::Text> stageName, entryFeeTitle, entryFeeValue, entryFeePrice,
        adsEntryFeePrice, personnelTitle, personnelValue, personelPrice, adsPersonelPrice,
        capacityTitle, maxCapacityValue, capacityPrice, capacityValue, adsCapacityPrice;
    // The longest visit of the catalogue, with 35 elements: 14 images, 7 buttons and 14 texts.
    // Checking a change by these counts catches a field that was declared but not listed.
    void VisitElements(ElementVisitor& v) override {
      v(upgradeBG, "UpgradeBG", "upgradeBG");
      v(touchArea, "TouchArea", "touchArea");
      v(titleImg, "TitleImg", "titleImg");
      v(entryFeePanel, "EntryFeePanel", "entryFeePanel");
      // The spelling of the scene name is the lookup key. "EntreeFeeImg" and "EntryFreeArrow"
      // stand beside "EntryFeePanel", so correcting one here alone would make the search ask for
      // another object.
      v(entreeFeeImg, "EntreeFeeImg", "entreeFeeImg");
      v(entryFreeArrow, "EntryFreeArrow", "entryFreeArrow");
      v(entryFeeLine, "EntryFeeLine", "entryFeeLine");
      v(personnelPanel, "PersonnelPanel", "personnelPanel");
      v(personnelImg, "PersonnelImg", "personnelImg");
      // "PersonelArrow" has one n fewer than "PersonnelImg" above it; the price labels share this
      // shorter spelling, while the title and the value do not.
      v(personelArrow, "PersonelArrow", "personelArrow");
      v(capacityPanel, "CapacityPanel", "capacityPanel");
      v(capacityImg, "CapacityImg", "capacityImg");
      v(capacityArrow, "CapacityArrow", "capacityArrow");
      v(capacityLine, "CapacityLine", "capacityLine");
      v(entryFeeUpButton, "EntryFeeUpButton", "entryFeeUpButton");
      v(adsEntryFeeUpButton, "AdsEntryFeeUpButton", "adsEntryFeeUpButton");
      v(personnelButton, "PersonnelButton", "personnelButton");
      v(adsPersonnelButton, "AdsPersonnelButton", "adsPersonnelButton");
      v(capacityUpButton, "CapacityUpButton", "capacityUpButton");
      v(adsCapacityUpButton, "AdsCapacityUpButton", "adsCapacityUpButton");
      v(closeButton, "CloseButton", "closeButton");
      v(stageName, "StageName", "stageName");
      v(entryFeeTitle, "EntryFeeTitle", "entryFeeTitle");
      v(entryFeeValue, "EntryFeeValue", "entryFeeValue");
      v(entryFeePrice, "EntryFeePrice", "entryFeePrice");
      v(adsEntryFeePrice, "AdsEntryFeePrice", "adsEntryFeePrice");
      v(personnelTitle, "PersonnelTitle", "personnelTitle");
      v(personnelValue, "PersonnelValue", "personnelValue");
      v(personelPrice, "PersonelPrice", "personelPrice");
      v(adsPersonelPrice, "AdsPersonelPrice", "adsPersonelPrice");
      v(capacityTitle, "CapacityTitle", "capacityTitle");
      v(maxCapacityValue, "MaxCapacityValue", "maxCapacityValue");
      v(capacityPrice, "CapacityPrice", "capacityPrice");
      v(capacityValue, "CapacityValue", "capacityValue");
      v(adsCapacityPrice, "AdsCapacityPrice", "adsCapacityPrice");
    }
  };

  // "LevelUpPanel": the level-up reward card.
  class LevelUpPanel : public PanelRecord {
   public:
    // The literal also leads to the elements: names such as "CloseButton" and "Reward" recur in
    // other cards and are told apart by this panel name.
    LevelUpPanel() : PanelRecord("LevelUpPanel") {}
    engine::Ref<engine::Image> levelUpBG, touchZone, titleImg, adsImg, moneyImg;
    engine::Ref<engine::Button> closeButton, collectX2;
    engine::Ref<engine::Text> stageName, collectX2Text, title, reward;
    // Eleven elements. OfflineRewardPanel, HouseRewardPanel and FlyRewardPanel have the same
    // make-up of five images, two buttons and four texts, but not quite the same names, so a line
    // can't be copied from one to another unchecked.
    void VisitElements(ElementVisitor& v) override {
      v(levelUpBG, "LevelUpBG", "levelUpBG");
      // Written with a capital Z here, while the offline and fly cards use "Touchzone" and the
      // field `touchzone`.
      v(touchZone, "TouchZone", "touchZone");
      v(titleImg, "TitleImg", "titleImg");
      v(adsImg, "AdsImg", "adsImg");
      v(moneyImg, "MoneyImg", "moneyImg");
      v(closeButton, "CloseButton", "closeButton");
      // The Button itself; its caption is a separate field, `collectX2Text`, bound by its own
      // name.
      v(collectX2, "CollectX2", "collectX2");
      v(stageName, "StageName", "stageName");
      v(collectX2Text, "CollectX2Text", "collectX2Text");
      v(title, "Title", "title");
      v(reward, "Reward", "reward");
    }
  };

  // "SpaUpgradePanel": the building-wide upgrades: reputation (entry fee) and maintenance (tips).
  class SpaUpgradePanel : public PanelRecord {
   public:
    SpaUpgradePanel() : PanelRecord("SpaUpgradePanel") {}
    // The images come in two groups, reputation and maintenance. The word order and spelling vary,
    // as in `lineReputation` and `tenasseArrow`, and the scene names below vary along with them.
    engine::Ref<engine::Image> spaUpgradeBG, reputationPanel, reputationImg, reputationArrow,
        lineReputation, mainTenance, mainTenanceImg, tenasseArrow;
    // The second upgrade's button is `mainTenasseButton`, although its panel and labels begin with
    // `mainTenance`.
    engine::Ref<engine::Button> reputationButton, mainTenasseButton, closeButton;
    engine::Ref<engine::Text> title, reputationTitle, reputationBonus, reputationPrice,
        reputationLvl, mainTenanceTitle, mainTenanceValue, personelPrice, mainTenanceLvl;
    // Visits 20 elements: eight images, three buttons and nine texts.
    void VisitElements(ElementVisitor& v) override {
      v(spaUpgradeBG, "SpaUpgradeBG", "spaUpgradeBG");
      v(reputationPanel, "ReputationPanel", "reputationPanel");
      v(reputationImg, "ReputationImg", "reputationImg");
      v(reputationArrow, "ReputationArrow", "reputationArrow");
      v(lineReputation, "LineReputation", "lineReputation");
      v(mainTenance, "MainTenance", "mainTenance");
      v(mainTenanceImg, "MainTenanceImg", "mainTenanceImg");
      v(tenasseArrow, "TenasseArrow", "tenasseArrow");
      v(reputationButton, "ReputationButton", "reputationButton");
      v(mainTenasseButton, "MainTenasseButton", "mainTenasseButton");
      v(closeButton, "CloseButton", "closeButton");
      v(title, "Title", "title");
      v(reputationTitle, "ReputationTitle", "reputationTitle");
      v(reputationBonus, "ReputationBonus", "reputationBonus");
      v(reputationPrice, "ReputationPrice", "reputationPrice");
      v(reputationLvl, "ReputationLvl", "reputationLvl");
      v(mainTenanceTitle, "MainTenanceTitle", "mainTenanceTitle");
      v(mainTenanceValue, "MainTenanceValue", "mainTenanceValue");
      // The price label of the maintenance group, between its value and its level. UpgradePanel
      // asks for the same scene name "PersonelPrice", and the panel name keeps the two fields
      // apart.
      v(personelPrice, "PersonelPrice", "personelPrice");
      v(mainTenanceLvl, "MainTenanceLvl", "mainTenanceLvl");
    }
  };

  // "OfflineRewardPanel": the offline earnings card.
  class OfflineRewardPanel : public PanelRecord {
   public:
    OfflineRewardPanel() : PanelRecord("OfflineRewardPanel") {}
    // `touchzone` is the spelling here, unlike `touchZone` in LevelUpPanel, so code shared between
    // the cards has to be handed the field and can't rely on one name.
    engine::Ref<engine::Image> offlineRewardBG, touchzone, titleImg, adsImg, moneyImg;
    engine::Ref<engine::Button> closeButton, collectX2;
    engine::Ref<engine::Text> stageName, collectX2Text, offlineTitle, reward;
    void VisitElements(ElementVisitor& v) override {
      v(offlineRewardBG, "OfflineRewardBG", "offlineRewardBG");
      v(touchzone, "Touchzone", "touchzone");
      v(titleImg, "TitleImg", "titleImg");
      v(adsImg, "AdsImg", "adsImg");
      v(moneyImg, "MoneyImg", "moneyImg");
      v(closeButton, "CloseButton", "closeButton");
      v(collectX2, "CollectX2", "collectX2");
      v(stageName, "StageName", "stageName");
      v(collectX2Text, "CollectX2Text", "collectX2Text");
      // This card's title is "OfflineTitle", where the level-up and fly cards use "Title".
      v(offlineTitle, "OfflineTitle", "offlineTitle");
      v(reward, "Reward", "reward");
    }
  };

  // "HouseRewardPanel": the payout card of a house's bank.
  class HouseRewardPanel : public PanelRecord {
   public:
    HouseRewardPanel() : PanelRecord("HouseRewardPanel") {}
    engine::Ref<engine::Image> houseRewardBG, background, titleImage, adsImg, moneyImg;
    engine::Ref<engine::Button> closeButton, collectX2;
    // The title and the amount are `titleString` and `moneyText` here, in the places that `title`
    // and `reward` have on the level-up card.
    engine::Ref<engine::Text> titleString, collectX2Text, description, moneyText;
    // Eleven elements. No line searches for "Title", "StageName" or "Reward", which the three
    // other reward cards handle differently.
    void VisitElements(ElementVisitor& v) override {
      v(houseRewardBG, "HouseRewardBG", "houseRewardBG");
      v(background, "Background", "background");
      v(titleImage, "TitleImage", "titleImage");
      v(adsImg, "AdsImg", "adsImg");
      v(moneyImg, "MoneyImg", "moneyImg");
      v(closeButton, "CloseButton", "closeButton");
      v(collectX2, "CollectX2", "collectX2");
      v(titleString, "TitleString", "titleString");
      v(collectX2Text, "CollectX2Text", "collectX2Text");
      v(description, "Description", "description");
      v(moneyText, "MoneyText", "moneyText");
    }
  };

  // "FlyRewardPanel": the flying bonus' reward card.
  class FlyRewardPanel : public PanelRecord {
   public:
    FlyRewardPanel() : PanelRecord("FlyRewardPanel") {}
    engine::Ref<engine::Image> flyRewardBG, touchzone, titleImg, collectX2AdsImg, moneyImg;
    engine::Ref<engine::Button> closeButton, collectX2;
    engine::Ref<engine::Text> stageName, collectX2Text, title, reward;
    void VisitElements(ElementVisitor& v) override {
      v(flyRewardBG, "FlyRewardBG", "flyRewardBG");
      v(touchzone, "Touchzone", "touchzone");
      v(titleImg, "TitleImg", "titleImg");
      // The advertising image has a longer name here than the "AdsImg" of the other three reward
      // cards.
      v(collectX2AdsImg, "CollectX2AdsImg", "collectX2AdsImg");
      v(moneyImg, "MoneyImg", "moneyImg");
      v(closeButton, "CloseButton", "closeButton");
      v(collectX2, "CollectX2", "collectX2");
      v(stageName, "StageName", "stageName");
      v(collectX2Text, "CollectX2Text", "collectX2Text");
      v(title, "Title", "title");
      // "Reward" is also asked for by the level-up and offline cards; each record holds its own
      // Text, so setting one amount leaves the others alone.
      v(reward, "Reward", "reward");
    }
  };

  // "OpenStagePanel": the new-floor announcement.
  class OpenStagePanel : public PanelRecord {
   public:
    // Root and animator are all this record offers; code that needs something inside the panel has
    // to go through `current`.
    OpenStagePanel() : PanelRecord("OpenStagePanel") {}
  };

  // "HandPanel": the tutorial's pointing hands.
  class HandPanel : public PanelRecord {
   public:
    HandPanel() : PanelRecord("HandPanel") {}
    engine::Ref<engine::GameObject> handAnim, ресурс2291;
    void VisitElements(ElementVisitor& v) override {
      v(handAnim, "HandAnim", "handAnim");
      // Field and scene name are in Cyrillic letters and differ in the case of the first one. The
      // source has to be read and saved in the encoding that the scene's names use, or the search
      // won't match.
      v(ресурс2291, "Ресурс2291", "ресурс2291");
    }
  };

  // "OpenStageButtonPanel": the advertised level-jump buttons.
  class OpenStageButtonPanel : public PanelRecord {
   public:
    // Has no element fields, so linking it can log a missing root or animator and nothing else.
    OpenStageButtonPanel() : PanelRecord("OpenStageButtonPanel") {}
  };

  // "RouletteGamePanel": the roulette wheel.
  class RouletteGamePanel : public PanelRecord {
   public:
    RouletteGamePanel() : PanelRecord("RouletteGamePanel") {}
    // The wheel's parts are plain objects, so code can turn or switch them through their
    // transforms; the pictures on them are separate Image fields.
    engine::Ref<engine::GameObject> rouletteGO, spinHolder, rouletteSpinner, spinnerArrow;
    engine::Ref<engine::Image> rouletteTextPanel, rouletteInfo, whiteBG, arrowBG, arrowBGImage,
        spinnerModel;
    // Three buttons belong to spinning, and `rouletteCloseButton` stands apart. The texts below
    // include one for each of those three, with shorter names: `adsFreeSpinText`, `spinText` and
    // `noSpinsText`.
    engine::Ref<engine::Button> rouletteCloseButton, rouletteAdsFreeSpinButton, rouletteSpinButton,
        rouletteNoSpinsButton;
    engine::Ref<engine::Text> rouletteText, adsFreeSpinText, spinText, noSpinsText;
    // Visits 18 elements: four objects, six images, four buttons and four texts.
    void VisitElements(ElementVisitor& v) override {
      v(rouletteGO, "RouletteGO", "rouletteGO");
      v(spinHolder, "SpinHolder", "spinHolder");
      v(rouletteSpinner, "RouletteSpinner", "rouletteSpinner");
      v(spinnerArrow, "SpinnerArrow", "spinnerArrow");
      v(rouletteTextPanel, "RouletteTextPanel", "rouletteTextPanel");
      v(rouletteInfo, "RouletteInfo", "rouletteInfo");
      v(whiteBG, "WhiteBG", "whiteBG");
      v(arrowBG, "ArrowBG", "arrowBG");
      // "ArrowBG" and "ArrowBGImage" are both bound as Image, so the type won't show it if the two
      // are swapped.
      v(arrowBGImage, "ArrowBGImage", "arrowBGImage");
      v(spinnerModel, "SpinnerModel", "spinnerModel");
      v(rouletteCloseButton, "RouletteCloseButton", "rouletteCloseButton");
      v(rouletteAdsFreeSpinButton, "RouletteAdsFreeSpinButton", "rouletteAdsFreeSpinButton");
      v(rouletteSpinButton, "RouletteSpinButton", "rouletteSpinButton");
      v(rouletteNoSpinsButton, "RouletteNoSpinsButton", "rouletteNoSpinsButton");
      v(rouletteText, "RouletteText", "rouletteText");
      v(adsFreeSpinText, "AdsFreeSpinText", "adsFreeSpinText");
      v(spinText, "SpinText", "spinText");
      v(noSpinsText, "NoSpinsText", "noSpinsText");
    }
  };

  // "RouletteWinPanel": the roulette's prize card.
  class RouletteWinPanel : public PanelRecord {
   public:
    RouletteWinPanel() : PanelRecord("RouletteWinPanel") {}
    // `rewardImage` is a GameObject despite its name. Use one of the Image fields below where a
    // picture's own settings are needed.
    engine::Ref<engine::GameObject> rouletteBG, rouletteWin, rewardImage, rewardImagesPanel,
        rewardTextsPanel;
    // Four of these stand for the kinds of prize: money, autoclick, boost and free spin. They are
    // separate fields, so a new kind needs its own field and its own line in VisitElements.
    engine::Ref<engine::Image> rewardBGImage, rouletteWinRewardMoney, rouletteWinRewardAutoclick,
        rouletteWinRewardBoost, rouletteWinRewardFreeSpin, congratulationsTextPanel;
    engine::Ref<engine::Button> rouletteTakeRewardButton, rouletteTakeX2RewardButton;
    engine::Ref<engine::Text> rouletteRewardValueText, rouletteRewardUnitText,
        rouletteTakeRewardText, congratulationsText, claimText, x2Text;
    // Visits 19 elements: five objects, six images, two buttons and six texts.
    void VisitElements(ElementVisitor& v) override {
      v(rouletteBG, "RouletteBG", "rouletteBG");
      v(rouletteWin, "RouletteWin", "rouletteWin");
      v(rewardImage, "RewardImage", "rewardImage");
      v(rewardImagesPanel, "RewardImagesPanel", "rewardImagesPanel");
      v(rewardTextsPanel, "RewardTextsPanel", "rewardTextsPanel");
      v(rewardBGImage, "RewardBGImage", "rewardBGImage");
      v(rouletteWinRewardMoney, "RouletteWinRewardMoney", "rouletteWinRewardMoney");
      v(rouletteWinRewardAutoclick, "RouletteWinRewardAutoclick", "rouletteWinRewardAutoclick");
      v(rouletteWinRewardBoost, "RouletteWinRewardBoost", "rouletteWinRewardBoost");
      v(rouletteWinRewardFreeSpin, "RouletteWinRewardFreeSpin", "rouletteWinRewardFreeSpin");
      v(congratulationsTextPanel, "CongratulationsTextPanel", "congratulationsTextPanel");
      v(rouletteTakeRewardButton, "RouletteTakeRewardButton", "rouletteTakeRewardButton");
      v(rouletteTakeX2RewardButton, "RouletteTakeX2RewardButton", "rouletteTakeX2RewardButton");
      v(rouletteRewardValueText, "RouletteRewardValueText", "rouletteRewardValueText");
      v(rouletteRewardUnitText, "RouletteRewardUnitText", "rouletteRewardUnitText");
      v(rouletteTakeRewardText, "RouletteTakeRewardText", "rouletteTakeRewardText");
      v(congratulationsText, "CongratulationsText", "congratulationsText");
      // "ClaimText" is also searched for by TimeGiftPanel and DiamondsTimeRewardPanel, below their
      // own panel names.
      v(claimText, "ClaimText", "claimText");
      // The usual rule of raising the first letter holds here too: `x2Text` is searched as
      // "X2Text".
      v(x2Text, "X2Text", "x2Text");
    }
  };

  // "TimeGiftPanel": the day's five time gifts.
  class TimeGiftPanel : public PanelRecord {
   public:
    TimeGiftPanel() : PanelRecord("TimeGiftPanel") {}
    engine::Ref<engine::GameObject> rewardTop, rewardDown;
    // The trailing 2 in `timerImage2` is part of the scene name "TimerImage2"; this record has no
    // field for a first one.
    engine::Ref<engine::Image> timerPanel, timerImage2, giftTitleBG;
    engine::Ref<engine::Button> claimButton, claimX2Button, closeButton;
    engine::Ref<engine::Text> claimText, claimX2Text, giftTooltipText, timerText, giftTitle;
    // Visits 13 elements: two objects, three images, three buttons and five texts. There is no
    // field for a single gift, so whatever shows them has to start from `rewardTop` and
    // `rewardDown` or from the root.
    void VisitElements(ElementVisitor& v) override {
      v(rewardTop, "RewardTop", "rewardTop");
      v(rewardDown, "RewardDown", "rewardDown");
      v(timerPanel, "TimerPanel", "timerPanel");
      v(timerImage2, "TimerImage2", "timerImage2");
      v(giftTitleBG, "GiftTitleBG", "giftTitleBG");
      v(claimButton, "ClaimButton", "claimButton");
      v(claimX2Button, "ClaimX2Button", "claimX2Button");
      v(closeButton, "CloseButton", "closeButton");
      v(claimText, "ClaimText", "claimText");
      v(claimX2Text, "ClaimX2Text", "claimX2Text");
      v(giftTooltipText, "GiftTooltipText", "giftTooltipText");
      v(timerText, "TimerText", "timerText");
      v(giftTitle, "GiftTitle", "giftTitle");
    }
  };

  // "BestDealPanel": the best-deal offer card.
  class BestDealPanel : public PanelRecord {
   public:
    BestDealPanel() : PanelRecord("BestDealPanel") {}
    // `title` is an object here and its label is `titleText`. On the level-up, spa and fly panels
    // `title` is the Text itself, and on the diamonds panel it is an Image, so the same expression
    // has another type from panel to panel.
    engine::Ref<engine::GameObject> title;
    engine::Ref<engine::Image> panel, icon1, icon2, icon3, icon4, icon5, line, icon6;
    engine::Ref<engine::Button> closeButton, buyButton;
    // The labels are not numbered like the icons: there are `iconText`, `icon2Text` and
    // `icon3Text`, but six icon images, so an index can't be carried over from one group to the
    // other.
    engine::Ref<engine::Text> titleText, timerInfo, timerText, iconText, icon2Text, priceText,
        oldPriceText, icon3Text, descriptionText1, descriptionText2;
    // Visits 21 elements: one object, eight images, two buttons and ten texts.
    void VisitElements(ElementVisitor& v) override {
      v(title, "Title", "title");
      v(panel, "Panel", "panel");
      v(icon1, "Icon1", "icon1");
      v(icon2, "Icon2", "icon2");
      v(icon3, "Icon3", "icon3");
      v(icon4, "Icon4", "icon4");
      v(icon5, "Icon5", "icon5");
      v(line, "Line", "line");
      v(icon6, "Icon6", "icon6");
      v(closeButton, "CloseButton", "closeButton");
      v(buyButton, "BuyButton", "buyButton");
      v(titleText, "TitleText", "titleText");
      v(timerInfo, "TimerInfo", "timerInfo");
      v(timerText, "TimerText", "timerText");
      v(iconText, "IconText", "iconText");
      v(icon2Text, "Icon2Text", "icon2Text");
      v(priceText, "PriceText", "priceText");
      v(oldPriceText, "OldPriceText", "oldPriceText");
      v(icon3Text, "Icon3Text", "icon3Text");
      v(descriptionText1, "DescriptionText1", "descriptionText1");
      v(descriptionText2, "DescriptionText2", "descriptionText2");
    }
  };

  // "DiamondsTimeRewardPanel": the timed diamond rewards.
  class DiamondsTimeRewardPanel : public PanelRecord {
   public:
    DiamondsTimeRewardPanel() : PanelRecord("DiamondsTimeRewardPanel") {}
    engine::Ref<engine::GameObject> diamonds1, diamonds2, diamonds3;
    // The nine names beginning with `diamonds1` are three types with three images each: the plate,
    // its `Icon` and its `BG`. The second and third groups have one type each, which makes 15, and
    // the title, the timer panel and the advertising image bring the total to 18.
    engine::Ref<engine::Image> title, timerPanel, diamonds1Type1, diamonds1Type1Icon,
        diamonds1Type1BG, diamonds1Type2, diamonds1Type2Icon, diamonds1Type2BG, diamonds1Type3,
        diamonds1Type3Icon, diamonds1Type3BG, diamonds2Type1, diamonds2Type1Icon, diamonds2Type1BG,
        diamonds3Type1, diamonds3Type1Icon, diamonds3Type1BG, adsImage;
    engine::Ref<engine::Button> closeButton, claimButton;
    // One amount label per type: three for the first group and one each for the second and third,
    // matching the image fields above.
    engine::Ref<engine::Text> titleText, timerText, timerTooltip, diamonds1Type1Text,
        diamonds1Type2Text, diamonds1Type3Text, diamonds2Type1Text, diamonds3Type1Text,
        refreshInfoText, claimText;
    // Visits 33 elements: three objects, 18 images, two buttons and ten texts. The names differ by
    // a single digit in many places, and a wrong digit would still compile and bind another
    // reward's element.
    void VisitElements(ElementVisitor& v) override {
      v(diamonds1, "Diamonds1", "diamonds1");
      v(diamonds2, "Diamonds2", "diamonds2");
      v(diamonds3, "Diamonds3", "diamonds3");
      v(title, "Title", "title");
      v(timerPanel, "TimerPanel", "timerPanel");
      v(diamonds1Type1, "Diamonds1Type1", "diamonds1Type1");
      v(diamonds1Type1Icon, "Diamonds1Type1Icon", "diamonds1Type1Icon");
      v(diamonds1Type1BG, "Diamonds1Type1BG", "diamonds1Type1BG");
      v(diamonds1Type2, "Diamonds1Type2", "diamonds1Type2");
      v(diamonds1Type2Icon, "Diamonds1Type2Icon", "diamonds1Type2Icon");
      v(diamonds1Type2BG, "Diamonds1Type2BG", "diamonds1Type2BG");
      v(diamonds1Type3, "Diamonds1Type3", "diamonds1Type3");
      v(diamonds1Type3Icon, "Diamonds1Type3Icon", "diamonds1Type3Icon");
      v(diamonds1Type3BG, "Diamonds1Type3BG", "diamonds1Type3BG");
      v(diamonds2Type1, "Diamonds2Type1", "diamonds2Type1");
      v(diamonds2Type1Icon, "Diamonds2Type1Icon", "diamonds2Type1Icon");
      v(diamonds2Type1BG, "Diamonds2Type1BG", "diamonds2Type1BG");
      v(diamonds3Type1, "Diamonds3Type1", "diamonds3Type1");
      v(diamonds3Type1Icon, "Diamonds3Type1Icon", "diamonds3Type1Icon");
      v(diamonds3Type1BG, "Diamonds3Type1BG", "diamonds3Type1BG");
      v(adsImage, "AdsImage", "adsImage");
      v(closeButton, "CloseButton", "closeButton");
      v(claimButton, "ClaimButton", "claimButton");
      v(titleText, "TitleText", "titleText");
      v(timerText, "TimerText", "timerText");
      v(timerTooltip, "TimerTooltip", "timerTooltip");
      v(diamonds1Type1Text, "Diamonds1Type1Text", "diamonds1Type1Text");
      v(diamonds1Type2Text, "Diamonds1Type2Text", "diamonds1Type2Text");
      v(diamonds1Type3Text, "Diamonds1Type3Text", "diamonds1Type3Text");
      v(diamonds2Type1Text, "Diamonds2Type1Text", "diamonds2Type1Text");
      v(diamonds3Type1Text, "Diamonds3Type1Text", "diamonds3Type1Text");
      v(refreshInfoText, "RefreshInfoText", "refreshInfoText");
      v(claimText, "ClaimText", "claimText");
    }
  };

  // "StorePanel": the shop.
  class StorePanel : public PanelRecord {
   public:
    StorePanel() : PanelRecord("StorePanel") {}
    // This `bestDealPanel` belongs to the shop and is searched below "StorePanel". The catalogue's
    // own `bestDealPanel` is a PanelRecord, so the two are reached by different paths and have
    // different types.
    engine::Ref<engine::GameObject> topPanel, bestDealPanel;
    engine::Ref<engine::Image> panel, bestDealPanelInPanel, noAdsBoxImage, plusImage,
        diamondsPlateImage, diamondsPanel, strikgrotImage, bestDealImage, shopItemsPanel;
    engine::Ref<engine::Button> closeButton, buyButton;
    engine::Ref<engine::Text> shopText, saleEndsText, saleEndsTimeText, diamondsText, priceText,
        notAPriceText, bestDealText;
    // Visits 20 elements: two objects, nine images, two buttons and seven texts.
    void VisitElements(ElementVisitor& v) override {
      v(topPanel, "TopPanel", "topPanel");
      v(bestDealPanel, "BestDealPanel", "bestDealPanel");
      v(panel, "Panel", "panel");
      // A third name close to the best deal: the object "BestDealPanel" above, this Image, and
      // "BestDealImage" further down are separate lookups.
      v(bestDealPanelInPanel, "BestDealPanelInPanel", "bestDealPanelInPanel");
      v(noAdsBoxImage, "NoAdsBoxImage", "noAdsBoxImage");
      v(plusImage, "PlusImage", "plusImage");
      v(diamondsPlateImage, "DiamondsPlateImage", "diamondsPlateImage");
      v(diamondsPanel, "DiamondsPanel", "diamondsPanel");
      v(strikgrotImage, "StrikgrotImage", "strikgrotImage");
      v(bestDealImage, "BestDealImage", "bestDealImage");
      v(shopItemsPanel, "ShopItemsPanel", "shopItemsPanel");
      v(closeButton, "CloseButton", "closeButton");
      v(buyButton, "BuyButton", "buyButton");
      v(shopText, "ShopText", "shopText");
      v(saleEndsText, "SaleEndsText", "saleEndsText");
      v(saleEndsTimeText, "SaleEndsTimeText", "saleEndsTimeText");
      v(diamondsText, "DiamondsText", "diamondsText");
      v(priceText, "PriceText", "priceText");
      v(notAPriceText, "NotAPriceText", "notAPriceText");
      v(bestDealText, "BestDealText", "bestDealText");
    }
  };

  // "LocationPanel": the map with the two houses.
  class LocationPanel : public PanelRecord {
   public:
    LocationPanel() : PanelRecord("LocationPanel") {}
    engine::Ref<engine::GameObject> content;
    // `bG` and `bg` are two different fields that differ by case alone, as do their scene names
    // "BG" and "bg". Picking the wrong one compiles, since both are images.
    engine::Ref<engine::Image> bG2, bG, scrollView, house1, house2, closePanel, locker, bg,
        house3BG, house3BG2;
    engine::Ref<engine::Button> house1Button, house2Button;
    engine::Ref<engine::Text> closeText, comingSoonText;
    // Visits 15 elements: one object, ten images, two buttons and two texts.
    void VisitElements(ElementVisitor& v) override {
      v(content, "Content", "content");
      v(bG2, "BG2", "bG2");
      v(bG, "BG", "bG");
      v(scrollView, "ScrollView", "scrollView");
      v(house1, "House1", "house1");
      v(house2, "House2", "house2");
      v(closePanel, "ClosePanel", "closePanel");
      // An exception to the raised first letter: "locker", "bg" and "closeText" are searched in
      // lower case, exactly like their fields.
      v(locker, "locker", "locker");
      v(bg, "bg", "bg");
      v(house3BG, "House3BG", "house3BG");
      v(house3BG2, "House3BG2", "house3BG2");
      v(house1Button, "House1Button", "house1Button");
      v(house2Button, "House2Button", "house2Button");
      v(closeText, "closeText", "closeText");
      v(comingSoonText, "ComingSoonText", "comingSoonText");
    }
  };

  // Bound by LinkAll before the records. PositionEditorOnly divides by its world scale and takes 1
  // while this is empty.
  engine::Ref<engine::GameObject> canvas;
  // The records are members held by value, so they live and die with this component, and pointers
  // from Panels() must not outlast it. A new panel needs its class, a member here and an entry in
  // Panels(), at the same place in the order.
  TitlePanel titlePanel;
  SideBoostButtonPanel sideBoostButtonPanel;
  HousePanel1 housePanel1;
  HousePanel2 housePanel2;
  FlyBonusPanel flyBonusPanel;
  ShadowPanel shadowPanel;
  UpgradePanel upgradePanel;
  LevelUpPanel levelUpPanel;
  SpaUpgradePanel spaUpgradePanel;
  OfflineRewardPanel offlineRewardPanel;
  HouseRewardPanel houseRewardPanel;
  FlyRewardPanel flyRewardPanel;
  OpenStagePanel openStagePanel;
  HandPanel handPanel;
  OpenStageButtonPanel openStageButtonPanel;
  RouletteGamePanel rouletteGamePanel;
  RouletteWinPanel rouletteWinPanel;
  TimeGiftPanel timeGiftPanel;
  BestDealPanel bestDealPanel;
  DiamondsTimeRewardPanel diamondsTimeRewardPanel;
  StorePanel storePanel;
  // Last in the order, so PositionEditorOnly puts it in slot 22, at 22 steps from the origin.
  LocationPanel locationPanel;

  // Binds nothing: the references stay empty until LinkAll has run.
  void Initialize() { SetEnabled(true); }
  // Binds `canvas` to "MainCanvas" and every record, in declared order; unbound fields are logged
  // ("Cant init canvas", "Cant init current panel", "TitlePanel: No panel animator found",
  // "Cant init topImage").
  void LinkAll();
  // Does the binding for the overload above, which looks up the scene's collector and gives up
  // with a warning when there is none. Call this one when the collector is already at hand.
  void LinkAll(CollectorScript& collector);
  // The 22 records in declared order.
  std::vector<PanelRecord*> Panels();

  // Every panel root at local position (0, 0, 0): where the game shows them.
  void PositionGameReady();
  // Panel i (1 to 22) at x = i × the main camera's pixel width ÷ the canvas' world scale: side by
  // side, for looking at them all at once.
  void PositionEditorOnly();
  // The first child of every panel root scaled to (1, 1, 1), or to (0, 0, 1).
  void ShowAllUI();
  // The roots stay active and the animators are not told, so this changes what is seen and not the
  // state a panel is in. ShowAllUI undoes it.
  void HideAllUI();
};
