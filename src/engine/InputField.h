#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

namespace engine {

class Text;

// A one-line (or multi-line) text entry. The input step focuses it on a tap and feeds it the
// player's typing through Type and Backspace; EndEdit (or a newline on a one-line field) finishes.
// Lengths count characters (UTF-8 code points), not bytes. The field mirrors its text into
// textComponent and enables placeholder while it is empty.
class InputField : public Selectable {
 public:
  enum class LineType { SingleLine, MultiLine };

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;

  const std::string& text() const { return text_; }
  // Cut to the character limit; notifies when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0 means no limit. A lower limit shortens the current text (and notifies).
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  // Starts editing when the field takes input and is not read-only; returns whether it did.
  bool Focus();
  // Appends typed text while focused, within the limit.
  void Type(std::string_view typed);
  // Deletes the last character while focused.
  void Backspace();
  // Finishes editing: the field loses focus and the end-edit listeners get the text.
  void EndEdit();

  static size_t CharacterCount(std::string_view utf8);

  void Awake() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Mirror();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace engine
