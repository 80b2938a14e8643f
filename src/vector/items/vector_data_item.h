// Named geometries, as read from a vector file or tile. Immutable, and so safe from any thread. They are made by
// IVectorDataFactory; RefCast tells the three kinds apart.
#pragma once

#include <string>

#include "vector/items/html_to_hint_text.h"
#include "vector/lines/line_set.h"

namespace zav {

class IStringProvider : public virtual IInterface {
 public:
  virtual std::string GetValue() const = 0;
};

class TVectorDataItemBase : public IInterface {
 public:
  struct Info {
    Ref<IHtmlToHintTextConverter> hint_converter;
    THashValue hash = 0;
    std::string name;
    std::string description;
    // Only items of a map have these.
    Ref<IStringProvider> url_prefix = nullptr;
    int32_t index = 0;
  };

  THashValue GetHash() const { return info_.hash; }
  const std::string& GetName() const { return info_.name; }
  const std::string& GetDesc() const { return info_.description; }
  // Nil for an empty geometry.
  const Ref<ILonLatRect>& GetLLRect() const { return bounds_; }
  // The plain text of the name; when that is empty, of the description.
  std::string GetHintText() const;
  // Empty unless the item belongs to a map.
  std::string GetInfoUrl() const;
  // The description, which is HTML already, as a page; empty without one.
  std::string GetInfoHTML() const;
  const std::string& GetInfoCaption() const { return info_.name; }

 protected:
  TVectorDataItemBase(Info info, Ref<ILonLatRect> bounds) : info_(std::move(info)), bounds_(std::move(bounds)) {}

 private:
  const Info info_;
  const Ref<ILonLatRect> bounds_;
};

class TVectorDataItemPoint final : public TVectorDataItemBase {
 public:
  TVectorDataItemPoint(Info info, TDoublePoint point);

  TDoublePoint GetPoint() const { return GetLLRect()->GetTopLeft(); }
};

template <class Geometry>
class VectorDataItemWithLines final : public TVectorDataItemBase {
 public:
  VectorDataItemWithLines(Info info, Ref<Geometry> geometry)
      : TVectorDataItemBase(std::move(info), geometry->GetBounds()), geometry_(std::move(geometry)) {}

  const Ref<Geometry>& GetLine() const { return geometry_; }

 private:
  const Ref<Geometry> geometry_;
};

using TVectorDataItemPath = VectorDataItemWithLines<ILonLatPath>;
using TVectorDataItemPolygon = VectorDataItemWithLines<ILonLatPolygon>;

using IVectorDataItemSimple = TVectorDataItemBase;
using IVectorDataItemPoint = TVectorDataItemPoint;
using IVectorDataItemLine = TVectorDataItemPath;
using IVectorDataItemPoly = TVectorDataItemPolygon;

}  // namespace zav
