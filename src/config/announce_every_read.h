// The base of an element that announces one change after every read, whether or not a value has changed.
#pragma once

#include "config/config_data_element.h"

namespace zav {

template <class Base = TConfigDataElementBase>
class AnnounceEveryRead : public Base {
 protected:
  void DoReadConfig(const Ref<IConfigDataProvider>& provider) override {
    Base::DoReadConfig(provider);
    if (provider) this->SetChanged();
  }
};

}  // namespace zav
