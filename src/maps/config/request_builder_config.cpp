/*
 * Starts the two editable settings from the package's snapshot, which is kept for the values that
 * stay fixed.
 */
#include "maps/config/request_builder_config.h"

namespace zav {

TTileDownloadRequestBuilderConfig::TTileDownloadRequestBuilderConfig(
    const Ref<ITileDownloadRequestBuilderConfigStatic>& package)
    : UrlBase(*this, "URLBase", package->GetUrlBase()),
      RequestHead(*this, "RequestHead", package->GetRequestHead()),
      package_(package) {}

}  // namespace zav
