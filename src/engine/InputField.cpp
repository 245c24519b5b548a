/*
 * Edits a UTF-8 string without splitting a character. Typing, deleting and the setters all go
 * through Set, which applies the limit, stores the text, mirrors it to the widgets and then
 * notifies. Focus gates Type, Backspace and EndEdit.
 */
#include "engine/InputField.h"

#include <utility>

#include "engine/Text.h"

namespace engine {
namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The byte length of the first `chars` characters.
size_t PrefixBytes(std::string_view s, size_t chars) {
  size_t i = 0;
  while (i < s.size() && chars > 0) {
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    --chars;
  }
  return i;
}

}  // namespace

size_t InputField::CharacterCount(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

void InputField::Set(std::string text, bool notify) {
  // The prefix is never longer than the text, so this only cuts: "aéb" with a limit of 2 keeps 3
  // bytes.
  if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<size_t>(characterLimit_)));
  if (text == text_) return;
  text_ = std::move(text);
  // Mirrored before notifying, so listeners find the widgets already up to date.
  Mirror();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

bool InputField::Focus() {
  if (readOnly || !IsInteractable()) return false;
  focused_ = true;
  return true;
}

void InputField::Type(std::string_view typed) {
  if (!focused_ || readOnly) return;
  std::string next = text_;
  for (size_t i = 0; i < typed.size(); ++i) {
    if ((typed[i] == '\n' || typed[i] == '\r') && lineType == LineType::SingleLine) {
      // Text before the newline is committed first, so onEndEdit reports it; whatever follows the
      // newline is dropped.
      Set(std::move(next), true);
      EndEdit();
      return;
    }
    next += typed[i];
  }
  Set(std::move(next), true);
}

void InputField::Backspace() {
  if (!focused_ || readOnly || text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(text_[end])) --end;
  Set(text_.substr(0, end), true);
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the listeners run, so a nested EndEdit returns at once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Awake() {
  Selectable::Awake();
  // Set skips unchanged text, so the initial text and placeholder state must be pushed here.
  Mirror();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Quietly: OnDisable also runs while objects are being destroyed, when listeners may be gone.
  focused_ = false;
}

void InputField::Mirror() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
