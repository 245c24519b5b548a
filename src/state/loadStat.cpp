#include "state/loadStat.h"

#include "engine/Log.h"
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

}  // namespace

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
    }
  }
  return problems;
}
