/*
 * Plans repairs by running the check, reading the key from each problem's text and trying
 * candidate values for that key on an in-memory copy of the save. `Plan` works from one snapshot
 * of the entries and changes nothing; `Apply` writes the chosen values afterwards. Each key is
 * judged with the rest of the save still unrepaired, so fixes are tried one at a time and not in
 * combination.
 */
#include "state/RecordRepair.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/NumberFormat.h"
#include "platform/MemoryStore.h"
#include "state/AmountText.h"
#include "state/StatsKeys.h"

namespace recordrepair {
namespace {

using Entry = platform::KeyValueStore::Entry;
using Type = platform::KeyValueStore::Type;

Entry IntEntry(const std::string& key, int v) { return {key, Type::Int, v, 0, {}}; }
Entry FloatEntry(const std::string& key, float v) { return {key, Type::Float, 0, v, {}}; }
Entry TextEntry(const std::string& key, std::string v) {
  return {key, Type::Text, 0, 0, std::move(v)};
}

// "money: bad" gives "money". A problem without ": " gives an empty key, which `Plan` skips.
std::string KeyOf(const std::string& problem) {
  size_t colon = problem.find(": ");
  return colon == std::string::npos ? std::string() : problem.substr(0, colon);
}

void Put(platform::KeyValueStore& store, const Entry& e) {
  switch (e.type) {
    case Type::Int:
      store.SetInt(e.key, e.intValue);
      break;
    case Type::Float:
      store.SetFloat(e.key, e.floatValue);
      break;
    case Type::Text:
      store.SetString(e.key, e.textValue);
      break;
  }
}

// Whether the check, run on the save with this value in place, says nothing of its key.
bool Sound(const std::vector<Entry>& save, const Entry& e, const Check& check) {
  // The candidate goes in last, so it replaces the stored value of the same key. Problems of other
  // keys are ignored, since they were there before and get fixes of their own.
  auto copy = platform::CreateMemoryStore();
  for (const Entry& other : save) Put(*copy, other);
  Put(*copy, e);
  for (const std::string& problem : check(*copy))
    if (KeyOf(problem) == e.key) return false;
  return true;
}

Type Wanted(const statkeys::Key& k) {
  return k.IsInt() ? Type::Int : k.IsFloat() ? Type::Float : Type::Text;
}

Entry Default(const statkeys::Key& k) {
  switch (Wanted(k)) {
    case Type::Int:
      return IntEntry(k.name, k.intDefault);
    case Type::Float:
      return FloatEntry(k.name, k.floatDefault);
    case Type::Text:
      break;
  }
  return TextEntry(k.name, k.textDefault);
}

// The stored value in the type the record wants, when it converts without loss.
std::optional<Entry> Converted(const Entry& e, const statkeys::Key& k) {
  switch (Wanted(k)) {
    case Type::Int:
      if (e.type == Type::Float) {
        float f = e.floatValue;
        // The upper bound is strict because 2147483648 is one past the largest int, and casting it
        // would be undefined. So 12.0 becomes 12, while 12.5 does not convert.
        if (std::isfinite(f) && std::trunc(f) == f && f >= -2147483648.0f && f < 2147483648.0f)
          return IntEntry(e.key, static_cast<int>(f));
      }
      if (e.type == Type::Text)
        if (auto v = engine::ParseInt(e.textValue)) return IntEntry(e.key, *v);
      return std::nullopt;
    case Type::Float:
      if (e.type == Type::Int) return FloatEntry(e.key, static_cast<float>(e.intValue));
      if (e.type == Type::Text)
        if (auto v = engine::ParseFloat(e.textValue); v && std::isfinite(*v))
          return FloatEntry(e.key, *v);
      return std::nullopt;
    case Type::Text:
      break;
  }
  // From here on the record wants text and only a stored number can convert. The key's kind picks
  // the way it is written; an `IntegerText` key refuses a fraction such as 100.5.
  double v = e.type == Type::Int ? e.intValue : static_cast<double>(e.floatValue);
  if (e.type == Type::Text || !std::isfinite(v)) return std::nullopt;
  switch (k.kind) {
    case statkeys::Kind::Exp:
      return TextEntry(e.key, amount::FormatExp(static_cast<float>(v)));
    case statkeys::Kind::IntegerText:
      if (std::trunc(v) != v) return std::nullopt;
      return TextEntry(e.key, amount::FormatInteger(v));
    default:
      return TextEntry(e.key, amount::Format(v));
  }
}

// The sound whole number nearest to `bad` on the way to `good` (which is sound), found by halving
// the distance: range checks are sound on one side of a bound and not on the other.
int Nearest(const std::vector<Entry>& save, const std::string& key, int bad, int good,
            const Check& check) {
  // 64 bits, because the distance between two ints can exceed an int. With good 1, bad 10 and
  // values sound up to 6, the middles are 5 (sound), 7 (not) and 6 (sound), and the result is 6.
  // It works downwards too: division truncates towards zero, so `mid` stays strictly between the
  // ends.
  int64_t lo = good, hi = bad;  // lo sound, hi not
  while (std::llabs(hi - lo) > 1) {
    int64_t mid = lo + (hi - lo) / 2;
    if (Sound(save, IntEntry(key, static_cast<int>(mid)), check))
      lo = mid;
    else
      hi = mid;
  }
  return static_cast<int>(lo);
}

std::optional<Entry> Find(const std::vector<Entry>& save, const std::string& key) {
  for (const Entry& e : save)
    if (e.key == key) return e;
  return std::nullopt;
}

}  // namespace

std::string Shown(const Entry& e) {
  switch (e.type) {
    case Type::Int:
      return std::to_string(e.intValue) + " (int)";
    case Type::Float:
      return engine::ToText(e.floatValue) + " (float)";
    case Type::Text:
      break;
  }
  // Cut to 60 bytes, with control characters replaced, so a long or multi-line value still shows
  // as one short line.
  std::string text = e.textValue.substr(0, 60);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return "\"" + text + (e.textValue.size() > 60 ? "...\"" : "\"") + " (text)";
}

std::vector<Fix> Plan(const platform::KeyValueStore& store, const Check& check) {
  std::vector<Fix> fixes;
  std::set<std::string> seen;
  const std::vector<Entry> save = store.Entries();
  for (const std::string& problem : check(store)) {
    std::string key = KeyOf(problem);
    // One fix per key is enough: `Sound` accepts a value only when no problem at all is left for
    // that key, including the later ones skipped here.
    if (key.empty() || !seen.insert(key).second) continue;
    std::optional<Entry> stored = Find(save, key);
    Fix fix{key, problem, stored ? Shown(*stored) : "(none)", std::nullopt, ""};
    const statkeys::Key* k = statkeys::FindRecordKey(key);
    // Keeps the first candidate that proves sound; later calls then return before running the
    // check. The order of the calls below is therefore the order of preference.
    auto take = [&](const Entry& candidate, const char* how) {
      if (fix.value || !Sound(save, candidate, check)) return;
      fix.value = candidate;
      fix.how = how;
    };
    if (k && stored) {
      Entry fallback = Default(*k);
      if (stored->type != Wanted(*k)) {
        if (auto c = Converted(*stored, *k)) take(*c, "converted");
      } else if (stored->type == Type::Int && Sound(save, fallback, check)) {
        take(IntEntry(key, Nearest(save, key, stored->intValue, fallback.intValue, check)),
             "the nearest sound value");
      }
      take(fallback, "its default");
    } else if (!k) {
      // The house banks are amounts outside the record; an empty bank is their start.
      for (int house = 0; house < 2; ++house)
        if (key == statkeys::HouseMoney(house)) take(TextEntry(key, "0"), "an empty bank");
    }
    fixes.push_back(std::move(fix));
  }
  return fixes;
}

// A fix without a value is passed over, which leaves its key as it was.
void Apply(platform::KeyValueStore& store, const std::vector<Fix>& fixes) {
  for (const Fix& f : fixes)
    if (f.value) Put(store, *f.value);
}

}  // namespace recordrepair
