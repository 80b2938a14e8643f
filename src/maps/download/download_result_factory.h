// Makes the result for each way in which a download can end. Stateless, so safe from any thread.
#pragma once

#include <string>

#include "maps/download/download_result.h"

namespace zav {

// Without fields of its own, one object can serve a map for its whole life: TMapType makes it at
// construction and hands it out. Strings and data are taken by value, so a caller that is done
// with them should move them in.
class TDownloadResultFactory final : public IInterface {
 public:
  using Request = Ref<IDownloadRequest>;
  using Result = Ref<IDownloadResult>;

  Result BuildCanceled(const Request& request) const;
  Result BuildOk(const Request& request, int32_t status_code, std::string raw_header, std::string content_type,
                 Ref<IBinaryData> data) const;
  Result BuildUnexpectedProxyAuth(const Request& request) const;
  Result BuildBadProxyAuth(const Request& request) const;
  Result BuildNoConnetctToServerByErrorCode(const Request& request, uint32_t error_code) const;
  Result BuildLoadErrorByStatusCode(const Request& request, int32_t status_code) const;
  Result BuildLoadErrorByUnknownStatusCode(const Request& request, int32_t status_code) const;
  Result BuildLoadErrorByErrorCode(const Request& request, uint32_t error_code) const;
  // If the arguments do not fit the message's pattern, GetErrorText falls back to the message as
  // stored.
  Result BuildLoadErrorByUnknownReason(const Request& request, DownloadMessage message) const;
  Result BuildBadContentType(const Request& request, std::string content_type, int32_t status_code,
                             std::string raw_header) const;
  Result BuildBanned(const Request& request, int32_t status_code, std::string raw_header) const;
  // A reason whose arguments do not fit its pattern is accepted here and raises EConvertError only
  // later, when GetReasonText is called.
  Result BuildDataNotExists(const Request& request, DownloadMessage reason, int32_t status_code,
                            std::string raw_header) const;
  // The header comes before the status code here, the reverse of the neighbouring methods.
  Result BuildDataNotExistsByStatusCode(const Request& request, std::string raw_header, int32_t status_code) const;
  Result BuildDataNotExistsZeroSize(const Request& request, int32_t status_code, std::string raw_header) const;
  Result BuildNotNecessary(const Request& request, DownloadMessage reason, int32_t status_code,
                           std::string raw_header) const;
};

using IDownloadResultFactory = TDownloadResultFactory;

}  // namespace zav
