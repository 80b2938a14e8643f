// The framing of NMEA 0183: checksums, and sentences in a stream of bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zav {

// "$" + body + "*" + checksum + CR LF.
std::string BuildSentence(std::string_view body);
// The body of a request to `talker` for one kind of sentence.
std::string BuildQueryBody(std::string_view sender, std::string_view talker, std::string_view sentence_id);

// The body of a sentence that comes without its "$", or nothing when the checksum is wrong. An empty checksum passes,
// and a proprietary sentence needs none.
std::optional<std::string_view> CheckSentence(std::string_view sentence);

// Cuts a stream into sentences, wherever the reads happened to split it. A sentence ends at a line end or at the
// next "$".
class SentenceCutter {
 public:
  // Calls `take` with each sentence that `bytes` complete, without "$" and line end.
  void Feed(std::string_view bytes, const std::function<void(std::string_view)>& take);

 private:
  static constexpr size_t kLongestSentence = 4096;  // The standard allows 82 characters.

  std::string pending_;
};

}  // namespace zav
