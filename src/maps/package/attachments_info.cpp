/*
 * Answers questions about a map's attachments from one set of values, and makes a storage for each
 * sub-index from 1 up. Item 0 has settings but no storage. The getters go through Item, which
 * absorbs a bad index, so the constructor can call them even when the item list is empty.
 */
#include "maps/package/attachments_info.h"

#include "core/exception.h"
#include "core/text/format.h"

namespace zav {

std::string GetDigitsAfterMarker(std::string_view marker, std::string_view text) {
  const size_t place = text.find(marker);
  // An empty marker would be found at place 0, so it is ruled out here. With marker "id=", the
  // text "a?id=123&b" gives "123".
  if (marker.empty() || place == std::string_view::npos) return {};
  text.remove_prefix(place + marker.size());
  return std::string(text.substr(0, text.find_first_not_of("0123456789")));
}

void TMapAttachmentsInfo::CheckMaxSubIndex(int max_sub_index) {
  constexpr int kLargest = 10000;
  if (max_sub_index < 0 || max_sub_index > kLargest) {
    throw Exception(Format("Range check error: MaxSubIndex is %d", max_sub_index));
  }
}

TMapAttachmentsInfo::TMapAttachmentsInfo(Values values) : values_(std::move(values)) {
  Assert(!values_.names.empty());
  // Must come before the loop, which makes one storage for each index up to this number.
  CheckMaxSubIndex(values_.max_sub_index);
  for (int index = 1; index <= values_.max_sub_index; ++index) {
    storages_.push_back(MakeRef<TMapAttachmentsStorage>(index, GetNameInCache(index), GetExt(index)));
  }
}

const std::string& TMapAttachmentsInfo::GetNameByLangIndex(int index) const {
  // An index out of range falls back to the first name, which the constructor asserts is there.
  return values_.names[index > 0 && index < std::ssize(values_.names) ? index : 0];
}

std::string TMapAttachmentsInfo::GetNumberFromText(std::string_view text) const {
  return GetDigitsAfterMarker(values_.parse_number_after, text);
}

std::string TMapAttachmentsInfo::GetLocalUrl(int index, std::string_view name) const {
  return Format("zav://MapAttachmentData/%s/8/%d/%s%s", GUIDToString(values_.guid), index, name, GetExt(index));
}

std::string TMapAttachmentsInfo::GetDownloadUrl(int index, std::string_view name) const {
  return GetDefURLBase(index) + std::string(name) + GetExt(index);
}

Ref<IMapAttachmentsStorage> TMapAttachmentsInfo::GetStorage(int index) const {
  // Storages start at sub-index 1, so sub-index 1 is at place 0.
  return index >= 1 && index <= values_.max_sub_index ? storages_[index - 1] : nullptr;
}

SubAttachment TMapAttachmentsInfo::Item(int index) const {
  return index >= 0 && index < std::ssize(values_.items) ? values_.items[index] : SubAttachment{};
}

}  // namespace zav
