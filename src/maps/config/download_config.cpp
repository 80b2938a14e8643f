/*
 * Starts one map's download settings from its package and gathers them, with the Internet settings
 * of the moment, into immutable snapshots.
 */
#include "maps/config/download_config.h"

namespace zav {
namespace {

// A negative count means "many".
int32_t BoundConnections(int32_t count) { return static_cast<int32_t>(std::clamp<uint32_t>(count, 1, 64)); }

}  // namespace

// `package` is needed only during construction: the rule of Enabled holds a copy of the flag.
// BoundConnections turns 0 into 1, and -1, which is 4294967295 as unsigned, into 64. The Internet
// settings are added without a provider, since they do not belong to this map's section.
TTileDownloaderConfig::TTileDownloaderConfig(Ref<IInetConfig> inet, const ITileDownloaderConfigStatic& package)
    : Enabled(*this, kNotStored, package.GetEnabled(),
              [allowed = package.GetEnabled()](bool wanted) { return wanted && allowed; }),
      AllowUseCookie(*this, NeverWritten("AllowUseCookie"), package.GetAllowUseCookie()),
      IgnoreContentType(*this, NeverWritten("IgnoreContentType"), package.GetIgnoreContentType()),
      DefaultContentType(*this, NeverWritten("DefaultContentType"), package.GetDefaultContentType()),
      ContentType(*this, NeverWritten("ContentType"), package.GetContentType()),
      Sleep(*this, "Sleep", package.GetSleep()),
      MaxConnectToServerCount(*this, "MaxConnectToServerCount", package.GetMaxConnectToServerCount(), BoundConnections),
      IteratorSubRectAlign(*this, kNotStored, package.GetIteratorSubRectAlign()),
      IteratorSubRectSize(*this, kNotStored, package.GetIteratorSubRectSize()),
      inet_(AddItem(std::move(inet), nullptr, {.lock_read = false, .lock_write = false, .stop_notify = false})) {}

Ref<ITileDownloaderConfigStatic> TTileDownloaderConfig::CreateStatic() const {
  // The designated initialisers must keep the field order of DownloaderValues. A field added there
  // but left out here would silently take its default.
  return MakeRef<TTileDownloaderConfigStatic>(DownloaderValues{
      .inet = GetInetConfigStatic(),
      .enabled = Enabled.Get(),
      .allow_use_cookie = AllowUseCookie.Get(),
      .sleep = Sleep.Get(),
      .max_connect_to_server_count = MaxConnectToServerCount.Get(),
      .ignore_content_type = IgnoreContentType.Get(),
      .content_type = ContentType.Get(),
      .default_content_type = DefaultContentType.Get(),
      .iterator_sub_rect_align = IteratorSubRectAlign.Get(),
      .iterator_sub_rect_size = IteratorSubRectSize.Get(),
  });
}

}  // namespace zav
