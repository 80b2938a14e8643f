// The outcomes of a tile download. Results are immutable, and a receiver tells them apart with RefCast.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/io/binary_data.h"
#include "core/ref.h"

namespace zav {

// What a request holds is the downloader's business.
class IDownloadRequest : public virtual IInterface {};

// A pattern of core/text/format.h, not yet translated, with its own copy of the arguments.
struct DownloadMessage {
  using Argument = std::variant<int64_t, double, std::string>;

  // Raises EConvertError when the translated pattern does not fit the arguments.
  std::string TranslateAndFormat() const;

  std::string pattern;
  // The empty default lets a fixed text be built from its pattern alone. Status and error codes
  // land in the int64_t alternative, since turning an integer into a double would narrow, so the
  // uint32_t 4294967295 stays positive.
  std::vector<Argument> arguments = {};
};

// The common base of the outcomes, with a protected constructor so that only derived types can be
// made. IInterface is a virtual base because TDownloadResultOk, among others, also inherits it
// through IDownloadResultWithServerRespond; otherwise such a result would hold two of it, and a
// conversion to IInterface would be ambiguous.
class TDownloadResult : public virtual IInterface {
 public:
  // Refers into the result, so a caller that needs the request for longer must copy the Ref.
  const Ref<IDownloadRequest>& GetRequest() const { return request_; }
  // Whether the server answered at all.
  virtual bool GetIsServerExists() const { return true; }

 protected:
  explicit TDownloadResult(Ref<IDownloadRequest> request) : request_(std::move(request)) {}

 private:
  const Ref<IDownloadRequest> request_;
};

struct ServerRespond {
  int32_t status_code = 0;
  std::string raw_header;
};

// A second face of the results that keep the server's answer. It is no TDownloadResult itself, so
// a receiver gets here from a result with RefCast. TDownloadResultLoadErrorByStatusCode does not
// have it: its code is in the message alone.
class IDownloadResultWithServerRespond : public virtual IInterface {
 public:
  int32_t GetStatusCode() const { return respond_.status_code; }
  const std::string& GetRawResponseHeader() const { return respond_.raw_header; }

 protected:
  explicit IDownloadResultWithServerRespond(ServerRespond respond) : respond_(std::move(respond)) {}

 private:
  const ServerRespond respond_;
};

class TDownloadResultCanceled final : public TDownloadResult {
 public:
  explicit TDownloadResultCanceled(Ref<IDownloadRequest> request) : TDownloadResult(std::move(request)) {}

  // Connection failures say false too, so this flag alone does not tell a cancel from an error.
  bool GetIsServerExists() const override { return false; }
};

// Shares no base for GetContentType with TDownloadResultBadContentType, so a receiver has to cast
// to each type to read it.
class TDownloadResultOk final : public TDownloadResult, public IDownloadResultWithServerRespond {
 public:
  TDownloadResultOk(Ref<IDownloadRequest> request, ServerRespond respond, std::string content_type,
                    Ref<IBinaryData> data);

  const std::string& GetContentType() const { return content_type_; }
  const Ref<IBinaryData>& GetData() const { return data_; }
  bool GetIsGzip() const;

 private:
  const std::string content_type_;
  const Ref<IBinaryData> data_;
};

// RefCast to a base also matches what derives from it, so narrower types must be tested first: a
// TDownloadResultNoConnetctToServerByErrorCode is also a TDownloadResultNoConnetctToServer and a
// TDownloadResultError.
class TDownloadResultError : public TDownloadResult {
 public:
  // DownloadOutcome inherits this constructor, so a change of its parameters reaches the error
  // aliases and the factory methods that build them.
  TDownloadResultError(Ref<IDownloadRequest> request, DownloadMessage message)
      : TDownloadResult(std::move(request)), message_(std::move(message)) {}

  // A message without arguments, or one that cannot be formatted, comes back as it was stored.
  std::string GetErrorText() const;

 private:
  const DownloadMessage message_;
};

class TDownloadResultBanned final : public TDownloadResultError, public IDownloadResultWithServerRespond {
 public:
  // Takes no message although the base needs one, so the definition has to supply the text itself.
  TDownloadResultBanned(Ref<IDownloadRequest> request, ServerRespond respond);
};

class TDownloadResultBadContentType final : public TDownloadResultError, public IDownloadResultWithServerRespond {
 public:
  TDownloadResultBadContentType(Ref<IDownloadRequest> request, ServerRespond respond, std::string content_type);

  const std::string& GetContentType() const { return content_type_; }

 private:
  const std::string content_type_;
};

// An answer that brings no tile and is no error.
class DownloadResultWithReason : public TDownloadResult, public IDownloadResultWithServerRespond {
 public:
  DownloadResultWithReason(Ref<IDownloadRequest> request, DownloadMessage reason, ServerRespond respond);

  // Unlike GetErrorText, this has no fallback: the EConvertError of a reason whose arguments do
  // not fit reaches the caller.
  std::string GetReasonText() const { return reason_.TranslateAndFormat(); }

 private:
  const DownloadMessage reason_;
};

// An outcome that differs from `Base` only by its type, which `Tag` makes distinct.
template <class Base, class Tag, bool kServerExists = true>
class DownloadOutcome : public Base {
 public:
  using Base::Base;

  // Replaces the base's answer at each level, so an outcome derived from one with false must pass
  // false again. TDownloadResultNoConnetctToServerByErrorCode does so; with the default it would
  // report true while its base reports false.
  bool GetIsServerExists() const override { return kServerExists; }
};

using TDownloadResultProxyError = DownloadOutcome<TDownloadResultError, struct ProxyTag, false>;
using TDownloadResultUnknownError = DownloadOutcome<TDownloadResultError, struct UnknownTag, false>;
using TDownloadResultNoConnetctToServer = DownloadOutcome<TDownloadResultError, struct NoConnectionTag, false>;
using TDownloadResultNoConnetctToServerByErrorCode =
    DownloadOutcome<TDownloadResultNoConnetctToServer, struct ErrorCodeTag, false>;
using TDownloadResultLoadError = DownloadOutcome<TDownloadResultError, struct LoadTag>;
using TDownloadResultLoadErrorByStatusCode = DownloadOutcome<TDownloadResultLoadError, struct StatusCodeTag>;
using TDownloadResultLoadErrorByUnknownStatusCode = DownloadOutcome<TDownloadResultLoadError, UnknownTag>;
using TDownloadResultLoadErrorByErrorCode = DownloadOutcome<TDownloadResultLoadError, ErrorCodeTag>;
using TDownloadResultDataNotExists = DownloadOutcome<DownloadResultWithReason, struct NotExistsTag>;
using TDownloadResultDataNotExistsByStatusCode = DownloadOutcome<TDownloadResultDataNotExists, StatusCodeTag>;
using TDownloadResultDataNotExistsZeroSize = DownloadOutcome<TDownloadResultDataNotExists, struct ZeroSizeTag>;
using TDownloadResultNotNecessary = DownloadOutcome<DownloadResultWithReason, struct NotNecessaryTag>;

using IDownloadResult = TDownloadResult;
using IDownloadResultCanceled = TDownloadResultCanceled;
using IDownloadResultOk = TDownloadResultOk;
using IDownloadResultError = TDownloadResultError;
using IDownloadResultProxyError = TDownloadResultProxyError;
using IDownloadResultNoConnetctToServer = TDownloadResultNoConnetctToServer;
using IDownloadResultUnknownError = TDownloadResultUnknownError;
using IDownloadResultBanned = TDownloadResultBanned;
using IDownloadResultBadContentType = TDownloadResultBadContentType;
using IDownloadResultDataNotExists = TDownloadResultDataNotExists;
using IDownloadResultNotNecessary = TDownloadResultNotNecessary;

}  // namespace zav
