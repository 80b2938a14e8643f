// Providers that send names with a prefix (matched exactly) to a global provider, from any depth of a local tree.
#pragma once

#include <string>

#include "config/providers/provider_base.h"

namespace zav {

// A local sub node is never nil: a missing one answers with defaults. Global names are not listed.
class TConfigDataProviderWithGlobal : public virtual IConfigDataProvider {
 public:
  // `local` may be nil.
  TConfigDataProviderWithGlobal(const Ref<IConfigDataProvider>& local, std::string prefix,
                                Ref<IConfigDataProvider> global);

  Ref<IConfigDataProvider> GetSubItem(std::string_view name) const override;
  Ref<IBinaryData> ReadBinary(std::string_view name) const override {
    return Route(&IConfigDataProvider::ReadBinary, name);
  }
  std::string ReadString(std::string_view name, std::string_view fallback) const override {
    return Route(&IConfigDataProvider::ReadString, name, fallback);
  }
  int32_t ReadInteger(std::string_view name, int32_t fallback) const override {
    return Route(&IConfigDataProvider::ReadInteger, name, fallback);
  }
  bool ReadBool(std::string_view name, bool fallback) const override {
    return Route(&IConfigDataProvider::ReadBool, name, fallback);
  }
  TDateTime ReadDate(std::string_view name, TDateTime fallback) const override {
    return Route(&IConfigDataProvider::ReadDate, name, fallback);
  }
  TDateTime ReadDateTime(std::string_view name, TDateTime fallback) const override {
    return Route(&IConfigDataProvider::ReadDateTime, name, fallback);
  }
  double ReadFloat(std::string_view name, double fallback) const override {
    return Route(&IConfigDataProvider::ReadFloat, name, fallback);
  }
  TDateTime ReadTime(std::string_view name, TDateTime fallback) const override {
    return Route(&IConfigDataProvider::ReadTime, name, fallback);
  }
  Ref<IStringListStatic> ReadSubItemsList() const override { return local_->ReadSubItemsList(); }
  Ref<IStringListStatic> ReadValuesList() const override { return local_->ReadValuesList(); }

 protected:
  const std::string prefix_;
  const Ref<IConfigDataProvider> global_;

 private:
  template <class Result, class... Fallback>
  Result Route(Result (IConfigDataProvider::*read)(std::string_view, Fallback...) const, std::string_view name,
               Fallback... fallback) const {
    return name.starts_with(prefix_) ? (*global_.*read)(name.substr(prefix_.size()), fallback...)
                                     : (*local_.*read)(name, fallback...);
  }

  const Ref<IConfigDataProvider> local_;
};

// Writing to a global name raises "Not expected". Without a local provider nothing is written.
class TConfigDataWriteProviderWithGlobal : public TConfigDataProviderWithGlobal, public TextWriteProvider {
 public:
  TConfigDataWriteProviderWithGlobal(const Ref<IConfigDataWriteProvider>& local, std::string prefix,
                                     Ref<IConfigDataProvider> global);

  Ref<IConfigDataWriteProvider> GetOrCreateSubItem(std::string_view name) override;
  void DeleteSubItem(std::string_view name) override;
  void DeleteValue(std::string_view name) override;
  void DeleteValues() override;
  void WriteString(std::string_view name, std::string_view value) override;

 private:
  bool CanWrite(std::string_view name) const;

  const Ref<IConfigDataWriteProvider> writer_;
};

}  // namespace zav
