/*
 * Turns a text command into placed pieces of text, one piece being the stretch of a run that
 * stands on one line. LayoutOf answers from the cache by key; on a miss Compute settles the font
 * size and LayoutAt breaks the lines and places the pieces for that size. Glyph pen positions are
 * filled in last, once the size is final. Callers need hasFonts() to hold, which LayoutOf checks
 * before anything is measured.
 */
#include "web/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace web {
namespace {

constexpr size_t kMaxLayouts = 4096;
constexpr size_t kLayoutBytes = size_t{32} << 20;
constexpr int kMaxPixelSize = 512;

}  // namespace

TextLayout::TextLayout(std::array<std::unique_ptr<TrueTypeMetrics>, 4> fonts)
    : fonts_(std::move(fonts)), layouts_(kLayoutBytes, kMaxLayouts) {}

// A missing face loses its italic bit but keeps its weight: style 3 falls back to 1, style 2 to 0.
// Faces 0 and 1 must therefore exist.
const TrueTypeMetrics& TextLayout::Font(int style) const {
  style &= 3;
  if (!fonts_[style]) style &= 1;
  return *fonts_[style];
}

// The same walk as the desktop's text renderer: tokens of spaces and of other characters, a word
// that does not fit starts a new line, a wrapped line drops the spaces it broke at.
bool TextLayout::LayoutAt(const engine::DrawList& list, const engine::DrawCommand& command,
                          int fontSize, Layout& out) {
  out.fontSize = fontSize;
  out.pieces.clear();
  const engine::Vector2 box = command.paintSize;
  // Runs keep their proportion to the command's size: a run of 20 in a command of 40, tried at 30,
  // comes to 15 before unitScale.
  const float scale = static_cast<float>(fontSize) / static_cast<float>(command.fontSize);
  auto runs = list.RunsOf(command);

  struct Line {
    size_t firstPiece = 0;
    float width = 0;
    int ascent = 0, skip = 0, height = 0;
  };
  std::vector<Line> lines;
  Line line;
  float x = 0;
  bool hasWord = false, wrapped = false;
  std::string token;
  TrueTypeMetrics::Size size;
  bool anyFont = false;

  // A line without tokens, as between two newlines, takes the measurements of the latest run's
  // font, so that it still has a height.
  auto endLine = [&] {
    if (line.skip == 0 && anyFont) {
      line.ascent = size.ascent;
      line.skip = size.lineSkip;
      line.height = size.height;
    }
    lines.push_back(line);
    line = Line{};
    line.firstPiece = out.pieces.size();
    x = 0;
    hasWord = false;
    wrapped = false;
  };

  for (uint32_t r = 0; r < runs.size(); ++r) {
    const engine::TextRunDraw& run = runs[r];
    int style = (run.bold ? 1 : 0) | (run.italic ? 2 : 0);
    int px = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(run.size) * scale * command.unitScale)));
    px = std::clamp(px, 1, kMaxPixelSize);
    const TrueTypeMetrics& font = Font(style);
    size = font.SizeAt(px);
    anyFont = true;
    std::string_view text = list.Str(run.text);
    size_t pos = 0;
    bool pieceOpen = false;
    while (pos < text.size()) {
      if (text[pos] == '\n') {
        endLine();
        pieceOpen = false;
        ++pos;
        continue;
      }
      bool space = text[pos] == ' ';
      size_t end = pos;
      while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
      token.assign(text.substr(pos, end - pos));
      pos = end;
      // Only a wrapped line loses its leading spaces; those at the start of the text or after a
      // newline stay and indent it.
      if (space && wrapped && !hasWord) continue;
      int w = font.Width(token, px);
      // A word wider than the box is not split: without an earlier word on the line there is no
      // break, and it overflows. The half pixel absorbs rounding.
      if (!space && hasWord && x + static_cast<float>(w) > box.x + 0.5f) {
        endLine();
        wrapped = true;
        pieceOpen = false;
      }
      if (!pieceOpen) {
        Piece& p = out.pieces.emplace_back();
        p.run = r;
        p.style = style;
        p.pixelSize = px;
        p.x = x;
        pieceOpen = true;
      }
      out.pieces.back().text += token;
      x += static_cast<float>(w);
      if (!space) {
        hasWord = true;
        // The width grows with words alone, so trailing spaces do not shift a centred or
        // right-aligned line.
        line.width = x;
      }
      line.ascent = std::max(line.ascent, size.ascent);
      line.skip = std::max(line.skip, size.lineSkip);
      line.height = std::max(line.height, size.height);
    }
  }
  // A final newline opens no further line, since nothing has been added after it.
  if (line.skip != 0 || out.pieces.size() > line.firstPiece) endLine();

  float spacing = command.lineSpacing > 0 ? command.lineSpacing : 1;
  float blockHeight = 0, widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The last line counts its height instead of its skip: three lines of skip 20 and height 18 at
    // spacing 1 make 58.
    blockHeight += i + 1 < lines.size() ? static_cast<float>(lines[i].skip) * spacing
                                        : static_cast<float>(lines[i].height);
    widest = std::max(widest, lines[i].width);
  }
  engine::Vector2 align = engine::AlignmentFractions(command.alignment);
  float top = (box.y - blockHeight) * align.y;
  for (size_t i = 0; i < lines.size(); ++i) {
    size_t endPiece = i + 1 < lines.size() ? lines[i + 1].firstPiece : out.pieces.size();
    float left = (box.x - lines[i].width) * align.x;
    for (size_t p = lines[i].firstPiece; p < endPiece; ++p) {
      Piece& piece = out.pieces[p];
      TrueTypeMetrics::Size s = Font(piece.style).SizeAt(piece.pixelSize);
      piece.x += left;
      // Pieces of different sizes share a baseline: with a line ascent of 30, a piece of ascent 20
      // starts 10 lower.
      piece.y = top + static_cast<float>(lines[i].ascent - s.ascent);
      piece.height = s.height;
      piece.ascent = s.ascent;
    }
    top += static_cast<float>(lines[i].skip) * spacing;
  }
  // Blank pieces go only now, because firstPiece holds indexes into this vector.
  std::erase_if(out.pieces,
                [](const Piece& p) { return p.text.find_first_not_of(' ') == std::string::npos; });
  out.extent = {widest, blockHeight};
  return widest <= box.x + 0.5f && blockHeight <= box.y + 0.5f;
}

TextLayout::Layout TextLayout::Compute(const engine::DrawList& list,
                                       const engine::DrawCommand& command) {
  Layout layout;
  if (!command.bestFit) {
    LayoutAt(list, command, command.fontSize, layout);
  } else {
    int lo = std::max(1, std::min(command.bestFitMin, command.bestFitMax));
    int hi = std::max(1, std::max(command.bestFitMin, command.bestFitMax));
    if (LayoutAt(list, command, lo, layout)) {
      Layout best = layout;
      while (lo < hi) {
        // Rounding up keeps the search moving: with lo 10 and hi 11, rounding down would try 10
        // forever. If even the smallest size does not fit, its layout is used.
        int mid = lo + (hi - lo + 1) / 2;
        if (LayoutAt(list, command, mid, layout)) {
          lo = mid;
          best = layout;
        } else {
          hi = mid - 1;
        }
      }
      layout = std::move(best);
    }
  }
  for (Piece& p : layout.pieces) p.width = Font(p.style).Width(p.text, p.pixelSize, &p.pens);
  return layout;
}

const TextLayout::Layout* TextLayout::LayoutOf(const engine::DrawList& list,
                                               const engine::DrawCommand& command) {
  if (!hasFonts() || command.runCount == 0 || command.fontSize == 0) return nullptr;
  // Whatever the layout depends on has to be in this key, or a changed command would get an old
  // layout.
  key_.clear();
  engine::AppendTextLayoutKey(list, command, key_);
  if (Layout* found = layouts_.Find(key_)) return found;
  std::string key = key_;
  Layout layout = Compute(list, command);
  size_t bytes = sizeof(Layout) + key.size();
  for (const Piece& p : layout.pieces) bytes += sizeof(Piece) + p.text.size() + p.pens.size() * 4;
  return &layouts_.Insert(key, std::move(layout), bytes);
}

}  // namespace web
