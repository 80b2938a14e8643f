// The resampling methods that a user can choose from. Immutable, and so safe from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ref.h"
#include "imaging/resampling/resampler.h"

namespace zav {

class TImageResamplerFactory final : public IInterface {
 public:
  using Maker = std::function<std::unique_ptr<TCustomResampler>()>;

  explicit TImageResamplerFactory(Maker make) : make_(std::move(make)) {}

  std::unique_ptr<TCustomResampler> CreateResampler() const { return make_(); }

 private:
  const Maker make_;
};

using IImageResamplerFactory = TImageResamplerFactory;

// Settings store an index into this list, so its order must stay. A bad index raises EListError.
class TImageResamplerFactoryListStaticSimple final : public IInterface {
 public:
  TImageResamplerFactoryListStaticSimple();

  int Count() const { return static_cast<int>(methods_.size()); }
  const Ref<IImageResamplerFactory>& Get(int index) const { return At(index).factory; }
  const std::string& GetCaption(int index) const { return At(index).caption; }

 private:
  struct Method {
    std::string caption;
    Ref<IImageResamplerFactory> factory;
  };

  const Method& At(int index) const;

  const std::vector<Method> methods_;
};

using IImageResamplerFactoryList = TImageResamplerFactoryListStaticSimple;

}  // namespace zav
