/*
 * Reads the game-state record out of the save store and judges stored values, by two routes that
 * share TextProblem. Load walks the record's keys and gives the record a key's default, with a
 * warning, where the stored type differs or the text is damaged. CheckRecord walks the store's
 * entries instead, so an absent key is no problem to it, and collects its findings as text.
 * ValueProblem adds the limits on sign and lowest value, which Load does not apply. Neither route
 * writes to the store.
 */
#include "state/loadStat.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/NumberFormat.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/StatsKeys.h"

namespace {

using statkeys::Kind;

// A stored value as a problem line quotes it: texts in quotes, numbers as they are.
std::string ValueText(const platform::KeyValueStore::Entry& e) {
  switch (e.type) {
    case platform::KeyValueStore::Type::Int:
      return std::to_string(e.intValue);
    case platform::KeyValueStore::Type::Float:
      return engine::ToText(e.floatValue);
    case platform::KeyValueStore::Type::Text:
      break;
  }
  return "\"" + e.textValue + "\"";
}

const char* TypeName(platform::KeyValueStore::Type t) {
  switch (t) {
    case platform::KeyValueStore::Type::Int:
      return "int";
    case platform::KeyValueStore::Type::Float:
      return "float";
    case platform::KeyValueStore::Type::Text:
      return "text";
  }
  return "?";
}

// The player's level and the upgrade steps start at 1 and only ever rise.
bool IsLevel(const statkeys::Key& k) {
  // The length test leaves out a key named just "Lvl". "expToLvl" matches as well, but
  // ValueProblem asks this only of int keys, so a target kept as text is judged by its kind.
  return k.name == "lvl" || (k.name.size() > 3 && k.name.ends_with("Lvl"));
}

}  // namespace

const char* TextProblem(statkeys::Kind kind, std::string_view text) {
  switch (kind) {
    case Kind::Amount:
      return amount::Parse(text) ? nullptr : "is not a finite number";
    case Kind::Exp:
      // The narrower type matters: a 1 followed by 39 zeros fits a double and passes as an amount,
      // but exceeds the largest float and is damaged here.
      return amount::ParseSingle(text) ? nullptr : "is not a finite single-precision number";
    case Kind::IntegerText: {
      if (!amount::IsIntegerText(text)) return "is not a whole number";
      // The target is read in single precision; below 1 every frame would be a level-up.
      std::optional<float> v = amount::ParseSingle(text);
      if (!v || *v < 1) return "is out of range (1 to 3.402823E+38)";
      return nullptr;
    }
    default:
      // Other kinds have no rule for their text, so whatever is stored passes.
      return nullptr;
  }
}

std::string ValueProblem(const statkeys::Key& k, const platform::KeyValueStore::Entry& e) {
  using T = platform::KeyValueStore::Type;
  if (k.IsInt() && e.type == T::Int) {
    // The level test comes first, so a level of -3 reads "is below 1" while a count of -3 reads
    // "is negative" and a count of 0 passes.
    if (IsLevel(k) && e.intValue < 1) return "is below 1";
    if (e.intValue < 0) return "is negative";
    return {};
  }
  if (k.IsFloat() && e.type == T::Float)
    return std::isfinite(e.floatValue) ? std::string() : "is not a finite number";
  // A number whose type does not match its key passes here; CheckRecord reports the mismatch
  // before it calls this.
  if (e.type != T::Text) return {};
  std::optional<double> v;
  switch (k.kind) {
    case Kind::Amount:
    case Kind::IntegerText:
      v = amount::Parse(e.textValue);
      break;
    case Kind::Exp:
      if (auto f = amount::ParseSingle(e.textValue)) v = static_cast<double>(*f);
      break;
    default:
      return {};
  }
  if (!v) return {};  // not a number at all: reported as such
  if (!std::isfinite(*v)) return "is not a finite number";
  // The sign is tested before the target's lower limit: a target of -5 reads "is negative", one of
  // 0 reads "is below 1".
  if (*v < 0) return "is negative";
  // A target of 0 would open the level-up panel every frame.
  if (k.kind == Kind::IntegerText && *v < 1) return "is below 1";
  return {};
}

namespace {

// Whether the store holds the key with another type than the record's: a typed read then gives
// whatever default it is asked with.
bool HeldAsAnotherType(const platform::KeyValueStore& store, const statkeys::Key& k) {
  // An absent key would echo both defaults below just as a mistyped one does, so it has to be
  // ruled out first.
  if (!store.HasKey(k.name)) return false;
  // One probe could not tell a stored 1 from the default 1. Asked with 1 and then with 2, a stored
  // 1 answers 1 twice and fails the second comparison; only a read that echoes both defaults
  // counts as another type.
  if (k.IsInt()) return store.GetInt(k.name, 1) == 1 && store.GetInt(k.name, 2) == 2;
  if (k.IsFloat())
    return store.GetFloat(k.name, 1.5f) == 1.5f && store.GetFloat(k.name, 2.5f) == 2.5f;
  return store.GetString(k.name, "\x01") == "\x01" && store.GetString(k.name, "\x02") == "\x02";
}

}  // namespace

void loadStat::Load(Stats& s) {
  const platform::KeyValueStore& store = PrefsStore::Store();
  for (const statkeys::Key& k : statkeys::RecordKeys()) {
    if (HeldAsAnotherType(store, k)) {
      // Only the warning uses this wording of the default; the typed reads below supply the value
      // itself.
      std::string fallback = k.IsInt()     ? std::to_string(k.intDefault)
                             : k.IsFloat() ? engine::FormatGeneral(k.floatDefault)
                                           : "\"" + k.textDefault + "\"";
      engine::Log::Warning("save: \"" + k.name + "\" is stored as another type than " +
                           (k.IsInt()     ? "int"
                            : k.IsFloat() ? "float"
                                          : "text") +
                           "; using its default " + fallback);
    }
    if (k.IsInt()) {
      k.SetInt(s, PrefsStore::GetInt(k.name, k.intDefault));
    } else if (k.IsFloat()) {
      k.SetFloat(s, PrefsStore::GetFloat(k.name, k.floatDefault));
    } else {
      std::string text = PrefsStore::GetString(k.name, k.textDefault);
      // An absent key's default goes through this test too, so a text default has to satisfy
      // TextProblem or a new save would log a warning for it.
      if (const char* problem = TextProblem(k.kind, text)) {
        engine::Log::Warning("save: \"" + k.name + "\" holds " + engine::Quoted(text) + ", which " +
                             problem + "; using its default \"" + k.textDefault + "\"");
        text = k.textDefault;
      }
      k.SetText(s, std::move(text));
    }
  }
}

std::vector<std::string> CheckRecord(const platform::KeyValueStore& store,
                                     std::span<const int> placesPerFloor) {
  using T = platform::KeyValueStore::Type;
  std::vector<std::string> problems;
  for (const auto& e : store.Entries()) {
    const statkeys::Key* k = statkeys::FindRecordKey(e.key);
    if (!k) {
      // The house banks are amounts too, outside the record.
      for (int house = 0; house < 2; ++house)
        if (e.key == statkeys::HouseMoney(house) && e.type == T::Text) {
          if (const char* problem = TextProblem(Kind::Amount, e.textValue))
            problems.push_back(e.key + ": " + engine::Quoted(e.textValue) + " " + problem);
          else if (amount::Parse(e.textValue).value_or(0) < 0)
            problems.push_back(e.key + ": " + engine::Quoted(e.textValue) + " is negative");
        }
      continue;
    }
    T want = k->IsInt() ? T::Int : k->IsFloat() ? T::Float : T::Text;
    if (e.type != want) {
      problems.push_back(e.key + ": stored as " + TypeName(e.type) + ", should be " +
                         TypeName(want));
      // Each check that fails ends the work on this entry, so a key yields one line at most and
      // the later checks can rely on the type being right.
      continue;
    }
    if (want == T::Text) {
      if (const char* problem = TextProblem(k->kind, e.textValue)) {
        problems.push_back(e.key + ": " + engine::Quoted(e.textValue) + " " + problem);
        continue;
      }
    }
    bool placeCount =
        e.key == statkeys::PlacesOpened(k->floor) || e.key == statkeys::PlacesCanBeOpened(k->floor);
    // A key whose floor lies outside the given counts, as all do when none are given, skips the
    // upper limit and still gets the sign test in ValueProblem.
    if (placeCount && k->floor >= 0 && static_cast<size_t>(k->floor) < placesPerFloor.size()) {
      int places = placesPerFloor[static_cast<size_t>(k->floor)];
      // Both ends are allowed: with 5 places, 0 to 5 pass and 6 is reported.
      if (e.intValue < 0 || e.intValue > places) {
        problems.push_back(e.key + ": " + std::to_string(e.intValue) + " is out of range (floor " +
                           std::to_string(k->floor) + " has " + std::to_string(places) +
                           " places)");
        continue;
      }
    }
    if (std::string why = ValueProblem(*k, e); !why.empty())
      problems.push_back(e.key + ": " + ValueText(e) + " " + why);
  }
  return problems;
}
