/*
 * Holds the version texts as a sorted list that is replaced as a whole under the write lock, so a
 * list handed out earlier stays as it was. A scan of the folders sets a counter, which counted
 * changes and newly added texts bring down; once it is used up, the next reader or AddVersion
 * scans again.
 */
#include "storage/naming/versions_by_subfolders.h"

#include <algorithm>

#include "core/text/text.h"
#include "platform/collation.h"
#include "storage/naming/file_name_iterator.h"

namespace zav {
namespace {

constexpr int kChangesPerScan = 4;

void InsertSorted(std::vector<std::string>& texts, std::string_view text) {
  const auto place = std::ranges::lower_bound(texts, text, IsOlderVersion);
  // Texts that differ only in case are equal in this order, so the second one is dropped.
  if (place == texts.end() || IsOlderVersion(text, *place)) texts.emplace(place, text);
}

}  // namespace

bool IsOlderVersion(std::string_view a, std::string_view b) { return platform::CollateText(a, b) < 0; }

void TMapVersionsBySubfolders::CountChange() {
  WriteLock lock(lock_);
  if (changes_left_ > 0) --changes_left_;
}

void TMapVersionsBySubfolders::AddVersion(std::string_view text) {
  WriteLock lock(lock_);
  if (changes_left_ > 0 && std::ranges::binary_search(*texts_, text, IsOlderVersion)) return;
  // After a scan three new texts are inserted directly and the fourth scans instead; `text` is
  // then listed only if its folder is already there.
  if (--changes_left_ <= 0) return Scan();
  std::vector<std::string> texts(texts_->begin(), texts_->end());
  InsertSorted(texts, text);
  texts_ = MakeRef<TStringListStatic>(std::move(texts));
}

Ref<IStringListStatic> TMapVersionsBySubfolders::GetVersionList() {
  {
    ReadLock lock(lock_);
    if (changes_left_ > 0) return texts_;
  }
  WriteLock lock(lock_);
  // Looked at again because another thread may have scanned between the two locks.
  if (changes_left_ <= 0) Scan();
  return texts_;
}

std::vector<std::string> TMapVersionsBySubfolders::GetOlderVersions(std::optional<std::string_view> text) {
  const Ref<IStringListStatic> all = GetVersionList();
  // The bound leaves out `text` itself: of "", "10" and "9", asking for "9" gives "10", then "".
  const auto end = text ? std::ranges::lower_bound(*all, *text, IsOlderVersion) : all->end();
  return {std::make_reverse_iterator(end), std::make_reverse_iterator(all->begin())};
}

void TMapVersionsBySubfolders::Scan() {
  std::vector<std::string> texts(1);
  const auto folders = MakeRef<TFoldersIteratorRecursiveByLevels>(storage_folder_, "", 1);
  while (const auto name = folders->Next()) {
    if (StartsText(*name, "v")) InsertSorted(texts, name->substr(1));
  }
  texts_ = MakeRef<TStringListStatic>(std::move(texts));
  changes_left_ = kChangesPerScan;
}

}  // namespace zav
