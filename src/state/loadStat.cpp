#include "state/loadStat.h"

#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "state/AmountText.h"
#include "state/PrefsStore.h"
#include "state/StatsKeys.h"

namespace {

using statkeys::Kind;

bool TextIsValid(Kind kind, const std::string& text) {
  switch (kind) {
    case Kind::Amount:
      return amount::Parse(text).has_value();
    case Kind::Exp:
      return amount::ParseSingle(text).has_value();
    case Kind::IntegerText:
      return amount::IsIntegerText(text);
    default:
      return true;
  }
}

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
  return k.name == "lvl" || (k.name.size() > 3 && k.name.ends_with("Lvl"));
}

}  // namespace

std::string ValueProblem(const statkeys::Key& k, const platform::KeyValueStore::Entry& e) {
  using T = platform::KeyValueStore::Type;
  if (k.IsInt() && e.type == T::Int) {
    if (IsLevel(k) && e.intValue < 1) return "is below 1";
    if (e.intValue < 0) return "is negative";
    return {};
  }
  if (k.IsFloat() && e.type == T::Float)
    return std::isfinite(e.floatValue) ? std::string() : "is not a finite number";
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
  if (*v < 0) return "is negative";
  // A target of 0 would open the level-up panel every frame.
  if (k.kind == Kind::IntegerText && *v < 1) return "is below 1";
  return {};
}

void loadStat::Load(Stats& s) {
  for (const statkeys::Key& k : statkeys::RecordKeys()) {
    if (k.IsInt()) {
      k.Int(s) = PrefsStore::GetInt(k.name, k.intDefault);
    } else if (k.IsFloat()) {
      k.Float(s) = PrefsStore::GetFloat(k.name, k.floatDefault);
    } else {
      std::string text = PrefsStore::GetString(k.name, k.textDefault);
      if (!TextIsValid(k.kind, text)) {
        engine::Log::Warning("save: \"" + k.name + "\" holds \"" + text +
                             "\", which is not a valid amount; using its default \"" +
                             k.textDefault + "\"");
        text = k.textDefault;
      }
      k.Text(s) = text;
    }
  }
}

std::vector<std::string> CheckRecord(const platform::KeyValueStore& store) {
  using T = platform::KeyValueStore::Type;
  std::vector<std::string> problems;
  for (const auto& e : store.Entries()) {
    const statkeys::Key* k = statkeys::FindRecordKey(e.key);
    if (!k) continue;
    T want = k->IsInt() ? T::Int : k->IsFloat() ? T::Float : T::Text;
    if (e.type != want) {
      problems.push_back(e.key + ": stored as " + TypeName(e.type) + ", should be " +
                         TypeName(want));
      continue;
    }
    if (want == T::Text && !TextIsValid(k->kind, e.textValue)) {
      const char* what = k->kind == Kind::IntegerText ? "is not a whole number" : "is not a number";
      problems.push_back(e.key + ": \"" + e.textValue + "\" " + what);
      continue;
    }
    if (std::string why = ValueProblem(*k, e); !why.empty())
      problems.push_back(e.key + ": " + ValueText(e) + " " + why);
  }
  return problems;
}
