// Reads a selection: an INI file with one section of numbered coordinate pairs, which becomes one polygon.
#pragma once

#include "config/config_data_provider.h"
#include "formats/text/text_loader.h"

namespace zav {

inline constexpr char kHighlightingSection[] = "HIGHLIGHTING";

// Pairs are numbered from 0 or 1 and end at the first gap; "NAN" separates rings. A section without known keys gives
// the empty polygon.
Ref<ILonLatPolygon> ReadSelectionPolygon(const IConfigDataProvider& section, const IVectorItemsFactory& items_factory);

// A file without the section gives nil.
class SelectionParser : public TextLoader {
 protected:
  SelectionParser(Ref<IVectorItemsFactory> items_factory, const char* section)
      : TextLoader(std::move(items_factory)), section_(section) {}

 private:
  Ref<IVectorDataItemList> Read(const Ref<IBinaryData>& data, const Makers& makers) const override;

  const char* const section_;
};

class TSlsParser final : public SelectionParser {
 public:
  explicit TSlsParser(Ref<IVectorItemsFactory> items_factory) : SelectionParser(std::move(items_factory), "Session") {}
};

class THlgParser final : public SelectionParser {
 public:
  explicit THlgParser(Ref<IVectorItemsFactory> items_factory)
      : SelectionParser(std::move(items_factory), kHighlightingSection) {}
};

}  // namespace zav
