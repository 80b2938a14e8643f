/*
 * Holds what the outcomes of a download have to say: whether a body is compressed, and how an
 * error reads. Messages are kept as a pattern with arguments and become text only on request, so
 * they follow the language in use at that time.
 */
#include "maps/download/download_result.h"

#include "config/languages/translation.h"
#include "core/exception.h"
#include "core/text/format.h"
#include "core/text/text.h"

namespace zav {

// The pattern is translated before the arguments go in, because the translation is looked up by
// the unfilled pattern, such as "Unexpected content type %s".
std::string DownloadMessage::TranslateAndFormat() const {
  std::vector<FormatArg> list;
  for (const Argument& argument : arguments) {
    std::visit([&](const auto& value) { list.emplace_back(value); }, argument);
  }
  return FormatList(Translate(pattern), list);
}

TDownloadResultOk::TDownloadResultOk(Ref<IDownloadRequest> request, ServerRespond respond, std::string content_type,
                                     Ref<IBinaryData> data)
    : TDownloadResult(std::move(request)),
      IDownloadResultWithServerRespond(std::move(respond)),
      content_type_(std::move(content_type)),
      data_(std::move(data)) {}

bool TDownloadResultOk::GetIsGzip() const {
  constexpr std::string_view kName = "Content-Encoding";
  constexpr std::string_view kSeparators = "\r\n\t :\xA0";
  const std::string_view header = GetRawResponseHeader();
  // Each pass looks at the start of one line, and TakeLine moves `rest` to the next.
  for (std::string_view rest = header; !rest.empty(); TakeLine(rest)) {
    if (!SameText(rest.substr(0, kName.size()), kName)) continue;
    // In "Content-Encoding: gzip" the name takes 16 characters, so the search skips the colon and
    // the space and `start` is 18.
    const size_t start = rest.find_first_not_of(kSeparators, kName.size());
    if (start == std::string_view::npos) return false;
    if (start == kName.size()) continue;  // Another header, whose name only begins alike.
    // If no separator follows, npos - start is still a huge count, and substr stops at the end of
    // the text. The first header of this name decides.
    return SameText(rest.substr(start, rest.find_first_of(kSeparators, start) - start), "gzip");
  }
  return false;
}

// A pattern without arguments is returned as it stands. Otherwise it is the fallback: if
// translating or formatting throws, `text` still holds the bare pattern.
std::string TDownloadResultError::GetErrorText() const {
  std::string text = message_.pattern;
  if (!message_.arguments.empty()) IgnoreErrors([&] { text = message_.TranslateAndFormat(); });
  return text;
}

TDownloadResultBanned::TDownloadResultBanned(Ref<IDownloadRequest> request, ServerRespond respond)
    : TDownloadResultError(std::move(request), {"Most likely you've been banned by the server!"}),
      IDownloadResultWithServerRespond(std::move(respond)) {}

// The message copies content_type before the member takes it by move, since bases are initialised
// before members.
TDownloadResultBadContentType::TDownloadResultBadContentType(Ref<IDownloadRequest> request, ServerRespond respond,
                                                             std::string content_type)
    : TDownloadResultError(std::move(request), {"Unexpected content type %s", {content_type}}),
      IDownloadResultWithServerRespond(std::move(respond)),
      content_type_(std::move(content_type)) {}

DownloadResultWithReason::DownloadResultWithReason(Ref<IDownloadRequest> request, DownloadMessage reason,
                                                   ServerRespond respond)
    : TDownloadResult(std::move(request)),
      IDownloadResultWithServerRespond(std::move(respond)),
      reason_(std::move(reason)) {}

}  // namespace zav
