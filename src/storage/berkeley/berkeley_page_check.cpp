/*
 * Walks the B-tree pages of a Berkeley DB file itself and raises where they are not what a sound
 * tree would hold. The constructor learns the page size, header size and root that all later walks
 * go by. BeforeLookUp, BeforeScan and LookUp then start at FindLeaf, which checks each node on its
 * way down. Nodes come through reader_, or on a repeated LookUp straight from the file, as the
 * overflow chains that LookUp returns do. Page confines the reading of fields and items to the
 * page's bytes, and failed checks end in Require.
 */
#include "storage/berkeley/berkeley_page_check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "storage/berkeley/berkeley_error.h"

namespace zav {
namespace {

// A number of type T at an offset in a page or in one of its items.
template <class T>
struct Field {
  size_t offset;
};

constexpr Field<uint32_t> kNumber{8}, kPrevious{12}, kNext{16};
constexpr Field<uint16_t> kItemCount{20}, kOverflowBytes{22};
constexpr Field<uint8_t> kLevel{24}, kPageType{25};
constexpr uint8_t kBranchPage = 3, kLeafPage = 5, kOverflowPage = 7, kMetaPage = 9;
constexpr uint32_t kPlainHeaderSize = 26, kChecksumHeaderSize = 32;

// These share offsets with the fields above (kMagic with kPrevious, kPageSize with kItemCount,
// kCipher with kLevel), so they mean something only on a meta page. The page type is at 25 on both
// kinds.
constexpr Field<uint32_t> kMagic{12}, kPageSize{20}, kLastPage{32}, kPartitions{36}, kTreeFlags{48}, kMinKeys{76},
    kRoot{88};
constexpr Field<uint8_t> kCipher{24}, kFileFlags{26};
constexpr uint32_t kTreeMagic = 0x53162, kHasChecksums = 1, kHasSubDatabases = 0x20;

constexpr Field<uint16_t> kItemSize{0};
constexpr Field<uint8_t> kItemType{2};
constexpr Field<uint32_t> kItemPage{4}, kItemTotalSize{8};
// The type byte holds both: 0x83 is an overflow item (3) that is marked as deleted (0x80).
constexpr uint8_t kInlineItem = 1, kOverflowItem = 3, kItemTypeMask = 0x7F, kDeletedItem = 0x80;
// A leaf's bytes follow the size and the type, 2 + 1. A branch item has its link at 4 and its key
// from 12 on.
constexpr size_t kLeafItemHeader = 3, kLinkItemHeader = 12;

}  // namespace

// The items of a branch are keys with links; those of a leaf are keys and values in turn.
class BerkeleyPageCheck::Page {
 public:
  // The buffer takes the page size known at this moment, so a page made before the constructor has
  // learned the real one is shorter.
  explicit Page(const BerkeleyPageCheck& file) : bytes(file.page_size_), file_(&file) {}

  // Copied because an offset need not be aligned for T. The bytes are taken in the machine's own
  // order, so a file of the other order fails at the latest on its magic number.
  template <class T>
  T operator[](Field<T> field) const {
    T value;
    std::memcpy(&value, Slice(field.offset, sizeof value).data(), sizeof value);
    return value;
  }
  template <class T>
  T OfItem(size_t item, Field<T> field) const {
    return (*this)[Field<T>{ItemOffset(item) + field.offset}];
  }

  bool IsLeaf() const { return (*this)[kPageType] == kLeafPage; }
  uint8_t ItemType(size_t item) const { return OfItem(item, kItemType) & kItemTypeMask; }
  // Left in place for a cursor that stands on it.
  bool IsDeleted(size_t item) const { return OfItem(item, kItemType) & kDeletedItem; }

  // The view points into `bytes` and is good only until the page is assigned to or destroyed.
  // Overflow keys are refused here too, since every key is read this way.
  std::string_view InlineBytes(size_t item) const {
    file_->Require(ItemType(item) == kInlineItem);
    return Slice(ItemOffset(item) + (IsLeaf() ? kLeafItemHeader : kLinkItemHeader), OfItem(item, kItemSize));
  }

  // For leaves only: keys have the even numbers, so the third key is item 4 and its value item 5.
  // Deleted records are found as well; the caller has to ask IsDeleted.
  std::optional<size_t> FindValue(std::string_view key) const {
    for (size_t item = 0; item < (*this)[kItemCount]; item += 2) {
      if (InlineBytes(item) == key) return item + 1;
    }
    return std::nullopt;
  }

  std::vector<uint8_t> bytes;

 private:
  // A table of two-byte offsets follows the header: with a header of 26, the offset of item 3 is
  // read at 32. It is only the page's claim until Slice has compared it with the page's end.
  size_t ItemOffset(size_t item) const { return (*this)[Field<uint16_t>{file_->header_size_ + 2 * item}]; }

  std::string_view Slice(size_t offset, size_t size) const {
    file_->Require(offset + size <= bytes.size());
    return {reinterpret_cast<const char*>(bytes.data()) + offset, size};
  }

  const BerkeleyPageCheck* file_;
};

BerkeleyPageCheck::BerkeleyPageCheck(const std::string& file_name, PageReader reader, Opening opening)
    : file_name_(file_name) {
  if (opening == kBeforeOpening) file_ = OpenFile();
  // The library takes the first page's word for where the file ends, and faults when a root lies past that.
  uint32_t last_page = 0;
  // Holds references to locals of this constructor, so it must be replaced before the constructor
  // returns.
  reader_ = [&](uint32_t number, std::span<uint8_t> buffer) {
    Require(number <= last_page);
    if (!file_) return reader(number, buffer);
    Require(ReadFile(number, buffer) == buffer.size());
  };

  // `last_page` is still 0, so nothing but page 0 can be read until that page has named the last
  // one.
  const Page meta = Load(0);
  last_page = meta[kLastPage];
  page_size_ = meta[kPageSize];
  // Later offsets and divisions rely on this. 4096 passes; 0 and 5000 are no powers of two. It
  // must not be smaller than what was just read either.
  Require(std::has_single_bit(page_size_) && page_size_ >= meta.bytes.size() && page_size_ <= 0x10000);
  header_size_ = meta[kFileFlags] & kHasChecksums ? kChecksumHeaderSize : kPlainHeaderSize;

  // The first tree lists the sub databases, each with the number of its own meta page, high byte first.
  root_ = RootOf(0);
  const Page names = FindLeaf("");
  const auto item = names.FindValue("");
  Require(item && names.InlineBytes(*item).size() == sizeof(uint32_t));
  uint32_t meta_page = 0;
  // The bytes 0, 0, 1, 2 give page 258. Without the cast, a byte from 0x80 up could be extended
  // with its sign and spoil the higher ones.
  for (const char byte : names.InlineBytes(*item)) meta_page = meta_page << 8 | static_cast<uint8_t>(byte);
  // Until here root_ led FindLeaf through the list of sub databases; from now on it leads to the
  // records.
  root_ = RootOf(meta_page);
  reader_ = std::move(reader);
}

BerkeleyPageCheck::~BerkeleyPageCheck() = default;

std::unique_ptr<platform::File> BerkeleyPageCheck::OpenFile() const {
  platform::Status status;
  auto file = platform::Files().Open(file_name_, platform::OpenMode::kReadShared, status);
  if (!file) throw EBerkeleyDBExeption("Cannot open " + file_name_);
  return file;
}

// Returns fewer bytes than asked for at the end of the file, so callers compare the count. The
// offset is computed in 64 bits: page 1,048,576 of 4096 bytes starts at 4 GiB, which 32 bits
// cannot hold.
size_t BerkeleyPageCheck::ReadFile(uint32_t page, std::span<uint8_t> buffer) const {
  Assert(file_ != nullptr, "A look-up in the file of a handle in the logs");
  WriteLock lock(file_lock_);
  return file_->ReadAt(uint64_t{page} * page_size_, buffer);
}

void BerkeleyPageCheck::Require(bool sound) const {
  if (!sound) [[unlikely]] {
    throw EBerkeleyDBExeption("Damaged page in " + file_name_);
  }
}

BerkeleyPageCheck::Page BerkeleyPageCheck::Load(uint32_t number, const PageReader* reader) const {
  Page page(*this);
  (reader ? *reader : reader_)(number, page.bytes);
  // Each page carries its own number, which shows up a link or a read that ended at the wrong
  // place.
  Require(page[kNumber] == number);
  return page;
}

uint32_t BerkeleyPageCheck::RootOf(uint32_t meta_page) const {
  const Page meta = Load(meta_page);
  Require(meta[kPageType] == kMetaPage && meta[kMagic] == kTreeMagic && meta[kPageSize] == page_size_);
  Require(meta[kCipher] == 0 && meta[kPartitions] == 0 && (meta[kTreeFlags] & ~kHasSubDatabases) == 0);
  // header_size_ was taken from page 0 and is used for the whole file, so a sub database must
  // agree with it about checksums.
  Require(meta[kFileFlags] == (header_size_ == kChecksumHeaderSize ? kHasChecksums : 0));
  Require(meta[kMinKeys] >= 2 && meta[kMinKeys] < page_size_);
  return meta[kRoot];
}

// With the keys in order, the library's binary search ends where a plain one does.
void BerkeleyPageCheck::CheckNode(const Page& node) const {
  // Views of the keys stay valid throughout because the node is not changed. The strict order also
  // refuses duplicate keys. In a leaf, the first comparison is of item 2 with item 0; in a branch,
  // of item 2 with item 1.
  const size_t count = node[kItemCount];
  const bool leaf = node.IsLeaf();
  Require(leaf ? node[kLevel] == 1 && count % 2 == 0 : node[kPageType] == kBranchPage && node[kLevel] > 1 && count > 0);
  std::string_view previous;
  for (size_t item = 0; item < count; item += leaf ? 2 : 1) {
    const std::string_view key = node.InlineBytes(item);
    // A branch's first key stands for "less than all", whatever it holds.
    Require(item < 2 || previous < key);
    previous = key;
    if (!leaf) continue;
    if (node.ItemType(item + 1) == kOverflowItem) {
      Require(node.OfItem(item + 1, kItemTotalSize) > 0);
    } else {
      node.InlineBytes(item + 1);
    }
  }
}

// Without a key it takes the first link at every level and so ends at the leftmost leaf. Otherwise
// it takes the last link whose key is not greater: with "g" and "p" as keys of items 1 and 2, "k"
// goes to item 1, and "a" to item 0.
BerkeleyPageCheck::Page BerkeleyPageCheck::FindLeaf(std::optional<std::string_view> key,
                                                    const PageReader* reader) const {
  Page node = Load(root_, reader);
  for (CheckNode(node); !node.IsLeaf(); CheckNode(node)) {
    size_t item = 0;
    while (key && item + 1 < node[kItemCount] && node.InlineBytes(item + 1) <= *key) ++item;
    const int level = node[kLevel];
    node = Load(node.OfItem(item, kItemPage), reader);
    // The level must fall by one at each step, so the descent ends even if damaged links lead back
    // up.
    Require(node[kLevel] == level - 1);
  }
  return node;
}

// Here and between leaves, a chain whose every page points back to the one before cannot be a ring.
void BerkeleyPageCheck::CheckOverflow(uint32_t first_page, uint32_t size) const {
  Page page(*this);
  // The size decides when to stop, not the last page's link. 10,000 bytes in pages with room for
  // 4070 take 4070, 4070 and 1860. A chain that ends too early leads to page 0, which is no
  // overflow page.
  for (uint32_t number = first_page, previous = 0; size > 0; previous = std::exchange(number, page[kNext])) {
    // The first 26 bytes hold every field that is checked here, with or without checksums, so the
    // value itself is not asked for.
    reader_(number, std::span(page.bytes).first(kPlainHeaderSize));
    const uint32_t held = page[kOverflowBytes];
    Require(page[kPageType] == kOverflowPage && page[kNumber] == number && page[kPrevious] == previous);
    // The second half also keeps the subtraction below from wrapping.
    Require(held <= page_size_ - header_size_ && held <= size);
    size -= held;
  }
}

// The same checks as CheckOverflow, on pages read in runs.
std::vector<uint8_t> BerkeleyPageCheck::ReadOverflow(uint32_t first_page, uint32_t size, size_t wanted) const {
  // Memory follows what the file holds, not what the item claims.
  constexpr size_t kLargestRun = 256 << 10;
  const uint32_t room = page_size_ - header_size_;
  const size_t end = std::min<size_t>(size, wanted);
  std::vector<uint8_t> value;
  value.reserve(std::min<size_t>(end, kLargestRun));
  std::vector<uint8_t> run;
  uint32_t run_start = 0;
  uint32_t run_pages = 0;
  Page page(*this);
  for (uint32_t number = first_page, previous = 0; value.size() < end; previous = std::exchange(number, page[kNext])) {
    // Unsigned, so a page before the run gives a huge difference and starts a new run, just as one
    // behind it does.
    if (number - run_start >= run_pages) {
      const size_t left = end - value.size();
      // As many pages as the rest would fill, up to 256 KiB: 100,000 bytes at 4070 a page ask for
      // 25 pages of 4096.
      run.resize(std::min((left + room - 1) / room, std::max<size_t>(kLargestRun / page_size_, 1)) * page_size_);
      run_start = number;
      // A run may reach past the end of the file; only the whole pages that were read count.
      run_pages = static_cast<uint32_t>(ReadFile(number, run) / page_size_);
      Require(run_pages > 0);
    }
    std::memcpy(page.bytes.data(), run.data() + size_t{number - run_start} * page_size_, page_size_);
    const uint32_t held = page[kOverflowBytes];
    Require(page[kPageType] == kOverflowPage && page[kNumber] == number && page[kPrevious] == previous);
    Require(held <= room && held <= size - value.size());
    const auto bytes = std::span(page.bytes).subspan(header_size_, held);
    // The page's bytes are taken whole, so the result may be longer than `wanted`, but not than
    // `size`.
    value.insert(value.end(), bytes.begin(), bytes.end());
  }
  return value;
}

bool BerkeleyPageCheck::StillPointsAt(uint32_t leaf, std::string_view key, uint32_t first_page, uint32_t size) const {
  Page page(*this);
  if (ReadFile(leaf, page.bytes) != page.bytes.size()) return false;
  // A page that another program is writing may be anything, and is then read again from the root.
  try {
    if (page[kNumber] != leaf || !page.IsLeaf()) return false;
    CheckNode(page);
    const auto item = page.FindValue(key);
    return item && !page.IsDeleted(*item) && page.ItemType(*item) == kOverflowItem &&
           page.OfItem(*item, kItemPage) == first_page && page.OfItem(*item, kItemTotalSize) == size;
  } catch (const EBerkeleyDBExeption&) {
    return false;
  }
}

std::optional<BerkeleyPageCheck::Value> BerkeleyPageCheck::LookUp(std::string_view key, size_t wanted) const {
  constexpr int kAttempts = 3;
  const PageReader from_file = [&](uint32_t number, std::span<uint8_t> buffer) {
    Require(ReadFile(number, buffer) == buffer.size());
  };
  for (int attempt = 1;; ++attempt) {
    // The reader may hand out a page as it was before another program's write. Later attempts read
    // the file itself, or they could follow the same old link again.
    const Page leaf = FindLeaf(key, attempt > 1 ? &from_file : nullptr);
    const auto item = leaf.FindValue(key);
    if (!item || leaf.IsDeleted(*item)) return std::nullopt;
    if (leaf.ItemType(*item) != kOverflowItem) {
      const std::string_view bytes = leaf.InlineBytes(*item);
      return Value{{bytes.begin(), bytes.end()}, static_cast<uint32_t>(bytes.size())};
    }
    const uint32_t first_page = leaf.OfItem(*item, kItemPage);
    const uint32_t size = leaf.OfItem(*item, kItemTotalSize);
    // Pages given to another value may not even fit the item.
    std::optional<std::vector<uint8_t>> bytes;
    try {
      bytes = ReadOverflow(first_page, size, wanted);
    } catch (const EBerkeleyDBExeption&) {
      // A failure counts as damage only if the leaf in the file still names this chain. Otherwise
      // the chain was given up meanwhile, and the next attempt starts at the root.
      if (StillPointsAt(leaf[kNumber], key, first_page, size)) throw;
    }
    // Asked after the chain has been read, since an earlier look would miss a change made during
    // the reading.
    if (bytes && StillPointsAt(leaf[kNumber], key, first_page, size)) return Value{std::move(*bytes), size};
    if (attempt == kAttempts) throw EBerkeleyDBChanging("A record kept changing while it was read in " + file_name_);
  }
}

std::optional<uint32_t> BerkeleyPageCheck::BeforeLookUp(std::string_view key) const {
  const Page leaf = FindLeaf(key);
  const auto item = leaf.FindValue(key);
  if (!item) return std::nullopt;
  uint32_t size = 0;
  // Done before the deleted mark is looked at, so a deleted record's chain has to be sound too. An
  // empty record gives 0, an absent or deleted one nothing.
  if (leaf.ItemType(*item) == kOverflowItem) {
    size = leaf.OfItem(*item, kItemTotalSize);
    CheckOverflow(leaf.OfItem(*item, kItemPage), size);
  } else {
    size = static_cast<uint32_t>(leaf.InlineBytes(*item).size());
  }
  if (leaf.IsDeleted(*item)) return std::nullopt;
  return size;
}

void BerkeleyPageCheck::BeforeScan() const {
  Page leaf = FindLeaf(std::nullopt);
  Require(leaf[kPrevious] == 0);
  while (leaf[kNext] != 0) {
    // Kept before `leaf` is replaced, for the comparison with the next leaf's link back.
    const uint32_t previous = leaf[kNumber];
    leaf = Load(leaf[kNext]);
    Require(leaf.IsLeaf() && leaf[kPrevious] == previous);
    CheckNode(leaf);
  }
}

}  // namespace zav
