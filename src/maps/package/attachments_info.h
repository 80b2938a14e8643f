// The files (pictures, descriptions) that belong to the objects of a map. Immutable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/guid.h"
#include "core/ref.h"
#include "maps/package/attachments_storage.h"

namespace zav {

// The digits right after the first `marker` in `text`.
std::string GetDigitsAfterMarker(std::string_view marker, std::string_view text);

struct SubAttachment {
  std::string name_in_cache;
  bool enabled = false;
  std::string ext;
  std::string def_url_base;
  std::string content_type;
};

// An index that names no sub-attachment reads as an empty one.
class TMapAttachmentsInfo final : public IInterface {
 public:
  struct Values {
    TGUID guid;
    std::vector<std::string> names;  // One for each language.
    int max_sub_index = 0;
    std::string parse_number_after;
    bool use_dwn = false;
    bool use_del = false;
    std::vector<SubAttachment> items = {};  // None, or 0 to `max_sub_index`.
  };

  // Raises for a MaxSubIndex that is negative, or so large that only a mistake can explain it.
  static void CheckMaxSubIndex(int max_sub_index);

  explicit TMapAttachmentsInfo(Values values);

  const std::string& GetNameByLangIndex(int index) const;
  const std::string& GetDefName() const { return GetNameByLangIndex(0); }
  TGUID GetGUID() const { return values_.guid; }
  int GetMaxSubIndex() const { return values_.max_sub_index; }
  const std::string& GetParseNumberAfter() const { return values_.parse_number_after; }
  std::string GetNameInCache(int index) const { return Item(index).name_in_cache; }
  std::string GetExt(int index) const { return Item(index).ext; }
  bool GetEnabled(int index) const { return Item(index).enabled; }
  std::string GetDefURLBase(int index) const { return Item(index).def_url_base; }
  std::string GetContentType(int index) const { return Item(index).content_type; }
  bool GetUseDwn() const { return values_.use_dwn; }
  bool GetUseDel() const { return values_.use_del; }

  std::string GetNumberFromText(std::string_view text) const;
  std::string GetLocalUrl(int index, std::string_view name) const;
  std::string GetDownloadUrl(int index, std::string_view name) const;
  // Nil outside 1 to MaxSubIndex.
  Ref<IMapAttachmentsStorage> GetStorage(int index) const;

 private:
  SubAttachment Item(int index) const;

  const Values values_;
  std::vector<Ref<IMapAttachmentsStorage>> storages_;
};

using IMapAttachmentsInfo = TMapAttachmentsInfo;

}  // namespace zav
