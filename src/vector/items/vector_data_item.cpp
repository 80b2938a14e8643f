#include "vector/items/vector_data_item.h"

namespace zav {

std::string TVectorDataItemBase::GetHintText() const {
  const std::string text = info_.hint_converter->Convert(info_.name, {});
  return text.empty() ? info_.hint_converter->Convert(info_.name, info_.description) : text;
}

std::string TVectorDataItemBase::GetInfoUrl() const {
  return info_.url_prefix ? info_.url_prefix->GetValue() + std::to_string(info_.index) + "/" : "";
}

std::string TVectorDataItemBase::GetInfoHTML() const {
  return info_.description.empty() ? "" : "<HTML><BODY>" + info_.description + "</BODY></HTML>";
}

TVectorDataItemPoint::TVectorDataItemPoint(Info info, TDoublePoint point)
    : TVectorDataItemBase(std::move(info), MakeRef<TLonLatRectByPoint>(point)) {}

}  // namespace zav
