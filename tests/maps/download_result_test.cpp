/*
 * Builds download results with the factory and checks their kind, text and request, and whether
 * they say that a server exists. The kind is found by casting: a result gives null for a kind that
 * it is not, and that is how outcomes are told apart. No network takes part; status codes and raw
 * headers are passed in as plain values.
 */
#include "maps/download/download_result_factory.h"
#include "support/expect.h"

namespace zav {
namespace {

class DownloadResults : public testing::Test {
 protected:
  const Ref<IDownloadResultFactory> factory_ = MakeRef<TDownloadResultFactory>();
  const Ref<IDownloadRequest> request_ = MakeRef<IDownloadRequest>();

  // ASSERT_TRUE leaves only this helper and not the test. It keeps a failed cast from being
  // dereferenced, and the trace names the text of the result concerned.
  template <class Kind>
  void ExpectError(const Ref<IDownloadResult>& result, const char* text, bool server_exists) {
    SCOPED_TRACE(text);
    const Ref<Kind> error = RefCast<Kind>(result);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetErrorText(), text);
    EXPECT_EQ(error->GetIsServerExists(), server_exists);
    EXPECT_EQ(error->GetRequest(), request_);
  }
};

TEST_F(DownloadResults, ErrorsAreToldApartAndSayWhatHappened) {
  ExpectError<IDownloadResultProxyError>(factory_->BuildBadProxyAuth(request_), "Proxy authorization error", false);
  ExpectError<IDownloadResultNoConnetctToServer>(factory_->BuildNoConnetctToServerByErrorCode(request_, 12029),
                                                 "Connect to server error. Error code 12029", false);
  ExpectError<TDownloadResultLoadError>(factory_->BuildLoadErrorByStatusCode(request_, 404),
                                        "Download error. Status code 404", true);
  ExpectError<IDownloadResultBadContentType>(factory_->BuildBadContentType(request_, "text/html", 200, ""),
                                             "Unexpected content type text/html", true);
  ExpectError<IDownloadResultBanned>(factory_->BuildBanned(request_, 403, ""),
                                     "Most likely you've been banned by the server!", true);
  // Neighbouring kinds must not pass for each other: a proxy error is no unknown error, and a
  // download that was not necessary is no missing data.
  EXPECT_FALSE(RefCast<IDownloadResultUnknownError>(factory_->BuildBadProxyAuth(request_)));
  EXPECT_FALSE(RefCast<IDownloadResultDataNotExists>(factory_->BuildNotNecessary(request_, {"cached"}, 304, "")));
  EXPECT_FALSE(factory_->BuildCanceled(request_)->GetIsServerExists());
}

TEST_F(DownloadResults, APatternThatDoesNotFitIsShownForAnErrorAndRaisesForAReason) {
  // Three placeholders get a single argument, so the text falls back to the raw pattern and the
  // error can still be shown.
  ExpectError<IDownloadResultUnknownError>(factory_->BuildLoadErrorByUnknownReason(request_, {"%s %d %n", {7}}),
                                           "%s %d %n", false);
  // Building succeeds although %d has no argument; the exception comes only when the reason's text
  // is asked for.
  const auto missing = RefCast<IDownloadResultDataNotExists>(factory_->BuildDataNotExists(request_, {"%d"}, 204, ""));
  EXPECT_THROW(missing->GetReasonText(), EConvertError);
}

TEST_F(DownloadResults, MissingDataKeepsTheServersAnswer) {
  const auto result = factory_->BuildDataNotExistsByStatusCode(request_, "Server: x", 410);
  // One object answers to both casts, with the reason on one side and the status code and raw
  // header on the other.
  EXPECT_EQ(RefCast<IDownloadResultDataNotExists>(result)->GetReasonText(), "Data does not found! Status code 410");
  EXPECT_EQ(RefCast<IDownloadResultWithServerRespond>(result)->GetStatusCode(), 410);
  EXPECT_EQ(RefCast<IDownloadResultWithServerRespond>(result)->GetRawResponseHeader(), "Server: x");
}

TEST_F(DownloadResults, GzipIsFoundOnlyInItsOwnHeaderInAnyCase) {
  // The name must fill its line up to the colon and the value must be gzip as a whole, with or
  // without a space before it. The third header puts two lookalikes ahead of the real line, so a
  // search must not give up at the first near match.
  const std::pair<const char*, bool> cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nVary: *\r\n", true},
      {"content-encoding:GZIP", true},
      {"X-Content-Encoding: br\r\nContent-Encoding-Id: 1\r\nContent-Encoding: gzip\r\n", true},
      {"X-Content-Encoding: gzip\r\n", false},
      {"Content-Encoding: gzipped\r\n", false},
      {"Content-Encoding", false},
      {"", false},
  };
  for (const auto& [header, expected] : cases) {
    const auto result = RefCast<IDownloadResultOk>(factory_->BuildOk(request_, 200, header, "image/png", nullptr));
    EXPECT_EQ(result->GetIsGzip(), expected) << header;
  }
}

}  // namespace
}  // namespace zav
