/*
 * Turns the way a download ended into one immutable result object: each method picks the result
 * type, passes the caller's request to it and hands it back as the common base. The caller has
 * already judged the answer; nothing here compares a status code or looks at the data. Messages
 * are either worded here, some with a code as argument, or brought by the caller, and they are
 * passed on untranslated. Headers, content types and data are moved on rather than copied.
 */
#include "maps/download/download_result_factory.h"

namespace zav {

using Result = TDownloadResultFactory::Result;

Result TDownloadResultFactory::BuildCanceled(const Request& request) const {
  return MakeRef<TDownloadResultCanceled>(request);
}

Result TDownloadResultFactory::BuildOk(const Request& request, int32_t status_code, std::string raw_header,
                                       std::string content_type, Ref<IBinaryData> data) const {
  return MakeRef<TDownloadResultOk>(request, ServerRespond{status_code, std::move(raw_header)}, std::move(content_type),
                                    std::move(data));
}

Result TDownloadResultFactory::BuildUnexpectedProxyAuth(const Request& request) const {
  // The same type as BuildBadProxyAuth makes, so only the text tells the two apart. Both report
  // that no server answered.
  return MakeRef<TDownloadResultProxyError>(request, DownloadMessage{"Unexpected proxy authorization"});
}

Result TDownloadResultFactory::BuildBadProxyAuth(const Request& request) const {
  return MakeRef<TDownloadResultProxyError>(request, DownloadMessage{"Proxy authorization error"});
}

Result TDownloadResultFactory::BuildNoConnetctToServerByErrorCode(const Request& request, uint32_t error_code) const {
  return MakeRef<TDownloadResultNoConnetctToServerByErrorCode>(
      request, DownloadMessage{"Connect to server error. Error code %d", {error_code}});
}

Result TDownloadResultFactory::BuildLoadErrorByStatusCode(const Request& request, int32_t status_code) const {
  return MakeRef<TDownloadResultLoadErrorByStatusCode>(
      request, DownloadMessage{"Download error. Status code %d", {status_code}});
}

// The result's type is a sibling of the one from BuildLoadErrorByStatusCode, so a cast to that one
// misses it, while a cast to TDownloadResultLoadError finds both.
Result TDownloadResultFactory::BuildLoadErrorByUnknownStatusCode(const Request& request, int32_t status_code) const {
  return MakeRef<TDownloadResultLoadErrorByUnknownStatusCode>(request,
                                                              DownloadMessage{"Unknown status code %d", {status_code}});
}

// Takes an error code as BuildNoConnetctToServerByErrorCode does, but GetIsServerExists gives true
// for this result and false for that one.
Result TDownloadResultFactory::BuildLoadErrorByErrorCode(const Request& request, uint32_t error_code) const {
  return MakeRef<TDownloadResultLoadErrorByErrorCode>(request,
                                                      DownloadMessage{"Download error. Error code %d", {error_code}});
}

// Despite the method's name, the result is no TDownloadResultLoadError, and its GetIsServerExists
// gives false.
Result TDownloadResultFactory::BuildLoadErrorByUnknownReason(const Request& request, DownloadMessage message) const {
  return MakeRef<TDownloadResultUnknownError>(request, std::move(message));
}

Result TDownloadResultFactory::BuildBadContentType(const Request& request, std::string content_type,
                                                   int32_t status_code, std::string raw_header) const {
  return MakeRef<TDownloadResultBadContentType>(request, ServerRespond{status_code, std::move(raw_header)},
                                                std::move(content_type));
}

Result TDownloadResultFactory::BuildBanned(const Request& request, int32_t status_code, std::string raw_header) const {
  return MakeRef<TDownloadResultBanned>(request, ServerRespond{status_code, std::move(raw_header)});
}

// Makes the type from which the results of the next two methods derive, so a receiver that casts
// to TDownloadResultDataNotExists catches all three.
Result TDownloadResultFactory::BuildDataNotExists(const Request& request, DownloadMessage reason, int32_t status_code,
                                                  std::string raw_header) const {
  return MakeRef<TDownloadResultDataNotExists>(request, std::move(reason),
                                               ServerRespond{status_code, std::move(raw_header)});
}

Result TDownloadResultFactory::BuildDataNotExistsByStatusCode(const Request& request, std::string raw_header,
                                                              int32_t status_code) const {
  // The status code goes to two places: 404 gives the untranslated text "Data does not found!
  // Status code 404" and a GetStatusCode of 404.
  return MakeRef<TDownloadResultDataNotExistsByStatusCode>(
      request, DownloadMessage{"Data does not found! Status code %d", {status_code}},
      ServerRespond{status_code, std::move(raw_header)});
}

Result TDownloadResultFactory::BuildDataNotExistsZeroSize(const Request& request, int32_t status_code,
                                                          std::string raw_header) const {
  return MakeRef<TDownloadResultDataNotExistsZeroSize>(request, DownloadMessage{"Size of answer is zero"},
                                                       ServerRespond{status_code, std::move(raw_header)});
}

Result TDownloadResultFactory::BuildNotNecessary(const Request& request, DownloadMessage reason, int32_t status_code,
                                                 std::string raw_header) const {
  // Has a reason and a respond as the missing-data results do, but a cast to
  // TDownloadResultDataNotExists does not match it.
  return MakeRef<TDownloadResultNotNecessary>(request, std::move(reason),
                                              ServerRespond{status_code, std::move(raw_header)});
}

}  // namespace zav
