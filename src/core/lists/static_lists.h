// Lists that never change once they are made, and so are safe from any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/guid.h"
#include "core/io/binary_data.h"
#include "core/lists/list_rules.h"
#include "core/ref.h"

namespace zav {

template <class Value, class Error = EListError>
class StaticList : public IInterface {
 public:
  explicit StaticList(std::vector<Value> items = {}) : items_(std::move(items)) {}

  int GetCount() const { return static_cast<int>(items_.size()); }
  const Value& GetItem(int index) const {
    list_rules::CheckIndex<Error>(index, items_.size());
    return items_[index];
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  const std::vector<Value> items_;
};

class TStringListStatic final : public StaticList<std::string> {
 public:
  using StaticList::StaticList;

  static Ref<TStringListStatic> CreateByStrings(std::vector<std::string> items);
  static Ref<TStringListStatic> CreateByCommaText(std::string_view text);
  // One item a line.
  static Ref<TStringListStatic> CreateByText(std::string_view text);
  // The same of a text file; one that cannot be read gives an empty list.
  static Ref<TStringListStatic> CreateByFile(const std::string& file_name);

  int Count() const { return GetCount(); }
  const std::string& Items(int index) const { return GetItem(index); }
  // The first match ignoring case, or -1.
  int IndexOf(std::string_view text) const;
  // For a list sorted by CompareText. Sets `index` to the match, or to where the text would go.
  bool Find(std::string_view text, int& index) const;
};

class TBinaryDataListStatic final : public StaticList<Ref<IBinaryData>, ESimpleInterfaceListError> {
 public:
  using StaticList::StaticList;

  int Count() const { return GetCount(); }
  const Ref<IBinaryData>& Item(int index) const { return GetItem(index); }
};

using TGUIDListStatic = StaticList<TGUID>;

using IStringListStatic = TStringListStatic;
using IBinaryDataListStatic = TBinaryDataListStatic;
using IGUIDListStatic = TGUIDListStatic;

}  // namespace zav
