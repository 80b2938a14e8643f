// Berkeley DB trusts the offsets and links in its pages, so a damaged file makes it fault or loop for ever. This goes
// ahead of it, over just the pages that a read will visit, and raises EBerkeleyDBExeption at the first unsound one.
// Having found a value, it hands it over itself, which saves the library's reading its pages once more one by one, and
// can hand over only its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/synchronizer.h"

namespace zav {
namespace platform {
class File;
}

// Any number of threads may use one at once.
class BerkeleyPageCheck {
 public:
  // Fills the buffer with the start of a page, or raises.
  using PageReader = std::function<void(uint32_t number, std::span<uint8_t> buffer)>;

  // Whether the library has opened the file already.
  enum Opening { kBeforeOpening, kOpened };

  // Checks what opening the file's nameless sub database visits, before the library opens it from the file itself,
  // or through `reader` once it has. Later checks read the tree's pages through `reader`.
  BerkeleyPageCheck(const std::string& file_name, PageReader reader, Opening opening = kBeforeOpening);
  ~BerkeleyPageCheck();

  // The length of the value that the library will find under the key, if any.
  std::optional<uint32_t> BeforeLookUp(std::string_view key) const;

  struct Value {
    std::vector<uint8_t> bytes;  // All of the value, or at least as many of its first bytes as were wanted.
    uint32_t size = 0;           // The whole value's.
  };
  // Finds the key as the library would and returns its value, or nothing. The pages of a long value come straight
  // from the file, as many at once as follow each other there, where the library would read them one by one.
  //
  // Another program may be writing the file meanwhile, and `reader` may give pages that it has changed since. So a
  // long value stands only if the key's page in the file, read once the value is, still points at it: pages that one
  // key gave up may already hold another key's value of the same length, sound in itself, as a value names no key.
  // Else the tree is looked at again in the file, up to three times in all, after which EBerkeleyDBChanging raises.
  std::optional<Value> LookUp(std::string_view key, size_t wanted = SIZE_MAX) const;
  // For a pass over the keys that does not read the values.
  void BeforeScan() const;

 private:
  class Page;

  void Require(bool sound) const;
  // Through `reader_` unless another reader is given.
  Page Load(uint32_t number, const PageReader* reader = nullptr) const;
  uint32_t RootOf(uint32_t meta_page) const;
  void CheckNode(const Page& node) const;
  // The first leaf when there is no key.
  Page FindLeaf(std::optional<std::string_view> key, const PageReader* reader = nullptr) const;
  void CheckOverflow(uint32_t first_page, uint32_t size) const;
  // At least the first `wanted` bytes of the chain's `size`, in whole pages.
  std::vector<uint8_t> ReadOverflow(uint32_t first_page, uint32_t size, size_t wanted) const;
  // Whether the page in the file is still a leaf whose key points at that chain.
  bool StillPointsAt(uint32_t leaf, std::string_view key, uint32_t first_page, uint32_t size) const;
  std::unique_ptr<platform::File> OpenFile() const;
  // From `page` on.
  size_t ReadFile(uint32_t page, std::span<uint8_t> buffer) const;

  const std::string file_name_;
  // Kept open beside the library's own handle, which costs less than opening the file for each long value. Before
  // the library opens the file; none for a handle in the logs.
  std::unique_ptr<platform::File> file_;
  const Ref<IReadWriteSync> file_lock_ = MakeSyncSRWOrCS();  // A file serves one thread at a time.
  PageReader reader_;
  uint32_t page_size_ = 512;  // The smallest there is, until the file has told its own.
  uint32_t header_size_ = 0;
  uint32_t root_ = 0;
};

}  // namespace zav
