/*
 * Describes the saved record as a table in which each key pairs a store name with a default and a
 * pointer to the member it fills, so that generic code can read or write a field without naming
 * it. `Build` makes the table, `RecordKeys` keeps it and `FindRecordKey` looks names up in it. The
 * typed getters and setters go through `WithField`, which finds the member from the key and the
 * floor. The name functions at the end are also what the table is built with, so a per-floor key
 * is spelled in one place.
 */
#include "state/StatsKeys.h"

#include <map>
#include <type_traits>
#include <variant>

namespace statkeys {
namespace {

// `Stage(3, "Tips")` gives "stage3Tips". Saves are looked up by these exact names, so changing the
// pattern would lose the values already stored under them.
std::string Stage(int n, const char* suffix) { return "stage" + std::to_string(n) + suffix; }

struct FloorDefaults {
  const char* feePrice;
  const char* capacityPrice;
  const char* tipsPrice;
};

// One row a floor, in floor order. A row left out would still compile but hold null pointers, from
// which `Build` cannot make strings. The prices are texts because their fields are; the longest
// has 15 digits, which the `Amount` form can still hold.
constexpr FloorDefaults kFloorDefaults[Stats::kFloors] = {
    {"100", "200", "110"},
    {"200", "2233", "220"},
    {"600", "52336", "660"},
    {"2400", "584332", "2640"},
    {"12000", "6522828", "13200"},
    {"72000", "79200", "13200"},
    {"504000", "554400", "79200"},
    {"4032000", "9073287973", "4435200"},
    {"36288000", "101284024843", "39916800"},
    {"362880000", "1130621415237", "399168000"},
    {"3991680000", "12620991183725", "4390848000"},
    {"47900160000", "140886610064978", "52690176000"},
};

// Neither this nor the two helpers below compare the kind with the member's type: a float member
// passed here would compile and throw only when the key is read or written.
Key IntKey(std::string name, int floor, Key::Field f, int def) {
  return {std::move(name), Kind::Int, floor, f, def, 0, {}};
}
Key FloatKey(std::string name, int floor, Key::Field f, float def) {
  return {std::move(name), Kind::Float, floor, f, 0, def, {}};
}
Key TextKey(std::string name, Kind kind, int floor, Key::Field f, std::string def) {
  return {std::move(name), kind, floor, f, 0, 0, std::move(def)};
}

// The order of the pushes is the load order, so a new key belongs at the end. Two store names
// differ from their members: "expToLvl" fills `ExpToLvl` and "levelReward" fills
// `levelRewardValue`.
std::vector<Key> Build() {
  using S = Stats;
  using F = Stats::Floor;
  std::vector<Key> k;
  k.push_back(IntKey("firstLaunch", -1, &S::firstLaunch, 1));
  k.push_back(IntKey("vibrate", -1, &S::vibrate, 1));
  k.push_back(TextKey("money", Kind::Amount, -1, &S::money, "0"));
  for (int n = 0; n < Stats::kFloors; ++n) {
    const FloorDefaults& d = kFloorDefaults[n];
    bool first = n == 0;
    k.push_back(TextKey(FeePrice(n), Kind::Amount, n, &F::FeePrice, d.feePrice));
    k.push_back(IntKey(UpgradeLvl(n), n, &F::UpgradeLvl, 1));
    k.push_back(IntKey(Capacity(n), n, &F::Capacity, 1));
    k.push_back(TextKey(CapacityPrice(n), Kind::Amount, n, &F::CapacityPrice, d.capacityPrice));
    k.push_back(IntKey(CapacityLvl(n), n, &F::CapacityLvl, 1));
    k.push_back(TextKey(Tips(n), Kind::Text, n, &F::Tips, "0"));
    k.push_back(TextKey(TipsPrice(n), Kind::Amount, n, &F::TipsPrice, d.tipsPrice));
    k.push_back(IntKey(TipsLvl(n), n, &F::TipsLvl, 1));
    k.push_back(FloatKey(TipsPercent(n), n, &F::TipsPercent, 0));
    k.push_back(FloatKey(TipsPercentAdd(n), n, &F::TipsPercentAdd, 5));
    // Floor 0 starts with one place that can be opened and one opened, so a new game has a floor
    // in use; the others start closed.
    k.push_back(IntKey(PlacesCanBeOpened(n), n, &F::PlacesCanBeOpened, first ? 1 : 0));
    k.push_back(IntKey(PlacesOpened(n), n, &F::PlacesOpened, first ? 1 : 0));
    k.push_back(FloatKey(FeePercent(n), n, &F::FeePercent, 0));
    k.push_back(FloatKey(FeePercentAdd(n), n, &F::FeePercentAdd, first ? 10.0f : 50.0f));
    k.push_back(FloatKey(FeePriceCoof(n), n, &F::FeePriceCoof, 2));
    k.push_back(FloatKey(TipsPriceCoof(n), n, &F::TipsPriceCoof, 2));
  }
  k.push_back(IntKey("spaTipsLvl", -1, &S::spaTipsLvl, 1));
  k.push_back(TextKey("spaTipsPrice", Kind::Amount, -1, &S::spaTipsPrice, "110"));
  k.push_back(FloatKey("spaTipsPercent", -1, &S::spaTipsPercent, 0));
  k.push_back(FloatKey("spaTipsPercentAdd", -1, &S::spaTipsPercentAdd, 15));
  k.push_back(FloatKey("spaTipsPriceCoof", -1, &S::spaTipsPriceCoof, 2));
  k.push_back(IntKey("spaEntryFeeLvl", -1, &S::spaEntryFeeLvl, 1));
  k.push_back(TextKey("spaEntryFeePrice", Kind::Amount, -1, &S::spaEntryFeePrice, "100"));
  k.push_back(FloatKey("spaEntryFeePercent", -1, &S::spaEntryFeePercent, 0));
  k.push_back(FloatKey("spaEntryFeePercentAdd", -1, &S::spaEntryFeePercentAdd, 50));
  k.push_back(FloatKey("spaEntryPriceCoof", -1, &S::spaEntryPriceCoof, 2));
  k.push_back(IntKey("lvl", -1, &S::lvl, 1));
  k.push_back(TextKey("exp", Kind::Exp, -1, &S::exp, "0"));
  k.push_back(FloatKey("expCoof", -1, &S::expCoof, 2));
  k.push_back(TextKey("expToLvl", Kind::IntegerText, -1, &S::ExpToLvl, "100"));
  k.push_back(TextKey("levelReward", Kind::Amount, -1, &S::levelRewardValue, "10"));
  k.push_back(IntKey("lastOpenStage", -1, &S::lastOpenStage, 0));
  // A loop of its own, as these keys load after the scalar ones. The count so far is 3 + 12 × 16 +
  // 16 = 211, and these 12 make it 223.
  for (int n = 0; n < Stats::kFloors; ++n) k.push_back(FloatKey(CapCoof(n), n, &F::CapCoof, 1.9f));
  // Keys the game added to the record since come after the original 223, so their order stays.
  k.push_back(IntKey("sound", -1, &S::sound, 1));
  return k;
}

// Splits a pointer to member into its two types: for `&F::Tips` the value is `std::string` and the
// owner `Stats::Floor`.
template <class M>
struct MemberOf;
template <class M, class C>
struct MemberOf<M C::*> {
  using Value = M;
  using Owner = C;
};

// The plain type a field holds, counted or not.
template <class M>
struct Plain {
  using Type = M;
};
// Lets a `CountedInt` member answer to a request for an int, so callers need not know which fields
// are counted.
template <class V, StatsPart P>
struct Plain<StatsField<V, P>> {
  using Type = V;
};

// The floor is used only for members of `Stats::Floor`, so the -1 of the scalar keys never reaches
// `stage`, whose `at` would throw on it.
template <class Owner, class S>
auto& OwnerOf(const Key& key, S& s) {
  if constexpr (std::is_same_v<Owner, Stats>)
    return s;
  else
    return s.stage(key.floor);
}

// Calls `use(owner.*member)` for the key's field when it holds a T.
template <class T, class S, class Use>
void WithField(const Key& key, S& s, Use&& use) {
  std::visit(
      [&](auto member) {
        using M = MemberOf<decltype(member)>;
        // Decided at compile time because `std::visit` builds this lambda for every member type,
        // and `use` would not compile for a type it cannot handle.
        if constexpr (std::is_same_v<typename Plain<typename M::Value>::Type, T>)
          use(OwnerOf<typename M::Owner>(key, s).*member);
        else
          throw std::bad_variant_access();
      },
      key.field);
}

template <class T>
const T& Read(const Key& key, const Stats& s) {
  const T* value = nullptr;
  // For a counted field the cast calls its conversion to `const T&`, which refers to the value
  // inside the record, so the pointer outlives the lambda. It is never null at the return, as a
  // type mismatch has thrown by then.
  WithField<T>(key, s, [&](const auto& field) { value = &static_cast<const T&>(field); });
  return *value;
}

template <class T>
void Write(const Key& key, Stats& s, T value) {
  // Assigns through the field's own operator, so a counted field moves its change count on, and
  // only if the value differs.
  WithField<T>(key, s, [&](auto& field) { field = std::move(value); });
}

}  // namespace

int Key::Int(const Stats& s) const { return Read<int>(*this, s); }
float Key::Float(const Stats& s) const { return Read<float>(*this, s); }
// The reference points into the record: it shows later changes and must not outlive `s`.
const std::string& Key::Text(const Stats& s) const { return Read<std::string>(*this, s); }
void Key::SetInt(Stats& s, int value) const { Write(*this, s, value); }
void Key::SetFloat(Stats& s, float value) const { Write(*this, s, value); }
void Key::SetText(Stats& s, std::string value) const { Write(*this, s, std::move(value)); }

const std::vector<Key>& RecordKeys() {
  static const std::vector<Key> keys = Build();
  return keys;
}

const Key* FindRecordKey(const std::string& name) {
  // The map holds pointers into the vector of `RecordKeys`, which stay valid because that vector
  // is static and const once built.
  static const std::map<std::string, const Key*> byName = [] {
    std::map<std::string, const Key*> m;
    for (const Key& k : RecordKeys()) m[k.name] = &k;
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::string FeePrice(int n) { return Stage(n, "FeePrice"); }
std::string UpgradeLvl(int n) { return "fee" + std::to_string(n) + "UpgradeLvl"; }
std::string FeePercent(int n) { return Stage(n, "FeePercent"); }
std::string FeePercentAdd(int n) { return Stage(n, "FeePercentAdd"); }
std::string FeePriceCoof(int n) { return Stage(n, "FeePriceCoof"); }
std::string Capacity(int n) { return Stage(n, "Capacity"); }
std::string CapacityPrice(int n) { return Stage(n, "CapacityPrice"); }
std::string CapacityLvl(int n) { return Stage(n, "CapacityLvl"); }
std::string CapCoof(int n) { return Stage(n, "CapCoof"); }
std::string Tips(int n) { return Stage(n, "Tips"); }
std::string TipsPercent(int n) { return Stage(n, "TipsPercent"); }
std::string TipsPercentAdd(int n) { return Stage(n, "TipsPercentAdd"); }
std::string TipsPrice(int n) { return Stage(n, "TipsPrice"); }
std::string TipsLvl(int n) { return Stage(n, "TipsLvl"); }
std::string TipsPriceCoof(int n) { return Stage(n, "TipsPriceCoof"); }
std::string PlacesCanBeOpened(int n) { return Stage(n, "PlacesCanBeOpened"); }
std::string PlacesOpened(int n) { return Stage(n, "PlacesOpened"); }
std::string WashTime(int n) { return Stage(n, "WashTime"); }
std::string HouseMoney(int house) { return "houseMoney" + std::to_string(house); }
std::string CanGetReward(int day) { return "canGetReward_" + std::to_string(day); }

}  // namespace statkeys
