// Reads an OziExplorer track (".plt") as one path named after the track.
#pragma once

#include "core/performance_counter.h"
#include "formats/text/text_loader.h"

namespace zav {

// Lines whose coordinates do not read are passed over. Fewer than two lines after the header give nil.
class TPLTSimpleParser final : public TextLoader {
 public:
  TPLTSimpleParser(Ref<IVectorItemsFactory> items_factory, const Ref<IInternalPerformanceCounterList>& counters)
      : TextLoader(std::move(items_factory)), counter_(counters->CreateAndAddNewCounter("LoadPltStream")) {}

 private:
  Ref<IVectorDataItemList> Read(const Ref<IBinaryData>& data, const Makers& makers) const override;

  const Ref<IInternalPerformanceCounter> counter_;
};

}  // namespace zav
