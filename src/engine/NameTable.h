#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Small ids for names the engine carries but gives no meaning to: which figure a skeleton is and
// which pose its clip shows. The game registers a name and keeps the id; components and draw
// commands carry the id; whoever paints turns it back into the name. A name keeps its id for the
// whole process, so ids need no reset between runs. Id 0 is no name. Main thread only.
class NameTable {
 public:
  using Id = uint16_t;
  static constexpr Id kNone = 0;

  // The figure kinds skeletons show, and the poses of their clips.
  static NameTable& Figures();
  static NameTable& Poses();

  // The id of `name`, registering it on first use. The empty name is kNone; past 65535 names the
  // table is full and gives kNone, with a logged error.
  Id Register(std::string_view name);
  // The id of a registered name, or kNone.
  Id Find(std::string_view name) const;
  // The name of an id; empty for kNone and for ids never given out.
  std::string_view Name(Id id) const;
  size_t size() const { return names_.size(); }

 private:
  std::vector<std::string> names_;  // the name of id k at k - 1
};

}  // namespace engine
