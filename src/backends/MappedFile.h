#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A file mapped read-only into memory for as long as this object lives: only the pages that are
// read take memory, and they are the file's own pages, which the system can drop and read again
// rather than copies on the heap. For files read often in small scattered parts, such as fonts.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the whole of `path`; false (and empty) when it cannot be opened or is empty.
  bool Open(const std::string& path);

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  void Close();

  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace platform
