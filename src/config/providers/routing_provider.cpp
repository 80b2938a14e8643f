#include "config/providers/routing_provider.h"

namespace zav {

TConfigDataProviderWithGlobal::TConfigDataProviderWithGlobal(const Ref<IConfigDataProvider>& local, std::string prefix,
                                                             Ref<IConfigDataProvider> global)
    : prefix_(std::move(prefix)),
      global_(std::move(global)),
      local_(local ? local : Ref<IConfigDataProvider>(MakeRef<EmptyProvider>())) {}

Ref<IConfigDataProvider> TConfigDataProviderWithGlobal::GetSubItem(std::string_view name) const {
  Ref<IConfigDataProvider> node = Route(&IConfigDataProvider::GetSubItem, name);
  if (name.starts_with(prefix_)) return node;
  return MakeRef<TConfigDataProviderWithGlobal>(node, prefix_, global_);
}

TConfigDataWriteProviderWithGlobal::TConfigDataWriteProviderWithGlobal(const Ref<IConfigDataWriteProvider>& local,
                                                                       std::string prefix,
                                                                       Ref<IConfigDataProvider> global)
    : TConfigDataProviderWithGlobal(local, std::move(prefix), std::move(global)), writer_(local) {}

Ref<IConfigDataWriteProvider> TConfigDataWriteProviderWithGlobal::GetOrCreateSubItem(std::string_view name) {
  if (!CanWrite(name)) return nullptr;
  return MakeRef<TConfigDataWriteProviderWithGlobal>(writer_->GetOrCreateSubItem(name), prefix_, global_);
}

void TConfigDataWriteProviderWithGlobal::DeleteSubItem(std::string_view name) {
  if (CanWrite(name)) writer_->DeleteSubItem(name);
}

void TConfigDataWriteProviderWithGlobal::DeleteValue(std::string_view name) {
  if (CanWrite(name)) writer_->DeleteValue(name);
}

void TConfigDataWriteProviderWithGlobal::DeleteValues() {
  if (writer_) writer_->DeleteValues();
}

void TConfigDataWriteProviderWithGlobal::WriteString(std::string_view name, std::string_view value) {
  if (CanWrite(name)) writer_->WriteString(name, value);
}

bool TConfigDataWriteProviderWithGlobal::CanWrite(std::string_view name) const {
  if (name.starts_with(prefix_)) RaiseNotExpected();
  return writer_ != nullptr;
}

}  // namespace zav
