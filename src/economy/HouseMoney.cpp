/*
 * Routes each payment either straight to the player's money or into an in-memory bank, depending
 * on which house is current. ShowProfit makes a house current and, if its bank holds coins, opens
 * the payout panel with listeners tied to that one offer; both the plain and the doubled path end
 * in TakeReward, which pays, empties the bank and closes the panel. The offer flag and offer
 * number are what tie a click or a late advertisement result to the offer still on screen.
 */
#include "economy/HouseMoney.h"

#include <string>

#include "ads/Placements.h"
#include "ads/RewardedCall.h"
#include "economy/UIManager.h"
#include "economy/Utility.h"
#include "engine/Log.h"
#include "state/AmountText.h"
#include "state/CacheUtil.h"
#include "state/PrefsStore.h"
#include "state/StatsKeys.h"

void HouseMoney::InitSingleton() {
  moneyInHouse.clear();
  for (int i = 0; i < housesCount; ++i)
    moneyInHouse.push_back(CacheUtil::Get(statkeys::HouseMoney(i), 0.0));
}

double HouseMoney::Bank(int id) const {
  return HasBank(id) ? moneyInHouse[static_cast<size_t>(id)] : 0;
}

void HouseMoney::TryAddProfit(int id, double money) {
  // Tested before the bank lookup, so the current house is paid directly even if it has no bank.
  if (id == currentHouseId) {
    amount::AddMoney(money, false);
    return;
  }
  if (!HasBank(id)) {
    // A floor of a house the scene does not have: its coins go nowhere rather than anywhere.
    engine::Log::Warning("HouseMoney: no bank for house " + std::to_string(id));
    return;
  }
  // Changes memory only; the sum reaches the store through SaveBanks.
  moneyInHouse[static_cast<size_t>(id)] += money;
}

void HouseMoney::ShowProfit(int id) {
  // Set before the early return, so income switches to this house even when there is no bank to
  // offer. From here on its payments bypass the bank, which keeps the captured `reward` equal to
  // the bank while this house stays current.
  currentHouseId = id;
  if (!HasBank(id) || !(moneyInHouse[static_cast<size_t>(id)] > 0)) return;
  double reward = moneyInHouse[static_cast<size_t>(id)];
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    TakeReward(id, reward);  // no payout panel in this scene: the bank is paid as it is
    return;
  }
  GeneratedUI::HouseRewardPanel& panel = ui->houseRewardPanel;
  Utility* utility = Utility::instance();
  Utility::isActive = true;
  if (utility) utility->ActivateShadow(true, nullptr);
  panel.SetPanelActive(true, false);
  if (engine::Image* bg = panel.houseRewardBG.Get())
    if (auto* anim = bg->gameObject().GetComponent<engine::Animator>())
      anim->SetBool("isOpen", true);
  if (utility) utility->ActivateShadow(true, panel.current.Get());

  offerOpen_ = true;
  // Each listener keeps this number and acts only while it is still the latest. If offer 3 is
  // followed by offer 4, a leftover callback of offer 3 does nothing.
  int offer = ++offer_;
  engine::Ref<HouseMoney> self(this);
  if (engine::Button* take = panel.closeButton.Get()) {
    take->onClick.RemoveAllListeners();
    take->onClick.AddListener([self, offer, id, reward] {
      HouseMoney* h = self.Get();
      if (h && h->offerOpen_ && h->offer_ == offer) h->TakeReward(id, reward);
    });
  }
  if (engine::Button* twice = panel.collectX2.Get()) {
    twice->onClick.RemoveAllListeners();
    twice->onClick.AddListener([self, offer, id, reward] {
      HouseMoney* h = self.Get();
      if (h && h->offerOpen_ && h->offer_ == offer) h->DoubleReward(id, reward);
    });
  }
  if (engine::Text* t = panel.description.Get()) t->text = "INCOME:";
  if (engine::Text* t = panel.moneyText.Get()) t->text = Utility::FormatAmount(reward);
}

void HouseMoney::DoubleReward(int id, double reward) {
  AdController* controller = ads::Controller();
  // Leaving here, like a failed advertisement, keeps the offer open, so the plain payout can still
  // be taken. With 500 in the bank, success pays 1000.
  if (!controller) return;
  engine::Ref<HouseMoney> self(this);
  int offer = offer_;
  // The placement counts the houses from 1: house 0 doubles at "house_1_ads_double_take_profit".
  controller->ShowRewardAd(
      [self, offer, id, reward](bool isTrue) {
        if (!isTrue) {
          engine::Log::Info("Report Score failed");
          return;
        }
        HouseMoney* h = self.Get();
        // The plain payout may have been taken meanwhile; the same offer is never paid twice.
        if (h && h->offerOpen_ && h->offer_ == offer) h->TakeReward(id, 2 * reward);
      },
      Placements::HouseAdsDoubleTakeProfit(id + 1));
}

void HouseMoney::TakeReward(int id, double value) {
  Utility::LightVibrate();
  amount::AddMoney(value, true);
  if (HasBank(id)) {
    moneyInHouse[static_cast<size_t>(id)] = 0;
    // The zero is stored as well as kept in memory, because the store may still hold the amount
    // from an earlier pause and InitSingleton would read it back.
    CacheUtil::Set(statkeys::HouseMoney(id), 0.0);
  }
  // From here on both buttons and a pending advertisement result fail their check.
  offerOpen_ = false;
  if (Utility* utility = Utility::instance()) utility->ActivateShadow(false, nullptr);
  Utility::isActive = false;
  if (UIManager* ui = UIManager::Instance()) {
    GeneratedUI::HouseRewardPanel& panel = ui->houseRewardPanel;
    if (engine::Image* bg = panel.houseRewardBG.Get())
      if (auto* anim = bg->gameObject().GetComponent<engine::Animator>())
        anim->SetBool("isOpen", false);
    panel.SetPanelActive(false, false);
  }
}

void HouseMoney::SaveBanks() {
  // Runs over the list itself, not `housesCount`, so nothing is overwritten before InitSingleton
  // has filled it.
  for (int i = 0; i < static_cast<int>(moneyInHouse.size()); ++i)
    CacheUtil::Set(statkeys::HouseMoney(i), moneyInHouse[static_cast<size_t>(i)]);
}

// The store makes these writes permanent as it settles at the pause, right after the components.
void HouseMoney::OnApplicationPause(bool paused) {
  if (paused) SaveBanks();
}

void HouseMoney::OnApplicationQuit() { SaveBanks(); }
